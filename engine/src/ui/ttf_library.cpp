/*
 * Provides the SDL_ttf functions as one table of pointers shared by the whole program. Under
 * Emscripten the table is filled from the linked functions; elsewhere the shared library is loaded
 * at run time and each function is bound by name.
 */
#include "ttf_library.h"

#include <string>

#ifndef __EMSCRIPTEN__
#include "engine/core/shared_library.h"
#endif

namespace engine {
namespace {

TtfLibrary& Functions() {
    static TtfLibrary functions;
    return functions;
}

}  // namespace

const TtfLibrary* TtfLibrary::Get(std::string& error) {
    TtfLibrary& f = Functions();
#ifdef __EMSCRIPTEN__
    (void)error;
    // A null Init means the table has not been filled yet.
    if (!f.Init) {
        f = {&TTF_Init,
             &TTF_Quit,
             &TTF_OpenFont,
             &TTF_CloseFont,
             &TTF_SetFontHinting,
             &TTF_SetFontSize,
             &TTF_FontAscent,
             &TTF_FontLineSkip,
             &TTF_GetFontKerningSizeGlyphs32,
             &TTF_GlyphMetrics32,
             &TTF_RenderGlyph32_Blended};
    }
    return &f;
#else
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    return library.Load(
        f,
        [&f](SharedLibrary& l) {
            // The chain stops at the first name that cannot be bound, and the whole bind then
            // reports failure.
            return l.Bind(f.Init, "TTF_Init") && l.Bind(f.Quit, "TTF_Quit") &&
                   l.Bind(f.OpenFont, "TTF_OpenFont") && l.Bind(f.CloseFont, "TTF_CloseFont") &&
                   l.Bind(f.SetFontHinting, "TTF_SetFontHinting") &&
                   l.Bind(f.SetFontSize, "TTF_SetFontSize") &&
                   l.Bind(f.FontAscent, "TTF_FontAscent") &&
                   l.Bind(f.FontLineSkip, "TTF_FontLineSkip") &&
                   l.Bind(f.KerningSizeGlyphs32, "TTF_GetFontKerningSizeGlyphs32") &&
                   l.Bind(f.GlyphMetrics32, "TTF_GlyphMetrics32") &&
                   l.Bind(f.RenderGlyph32Blended, "TTF_RenderGlyph32_Blended");
        },
        error);
#endif
}

// Loads nothing itself, so a successful Get must come before any call through this table.
const TtfLibrary& TtfLibrary::Loaded() { return Functions(); }

}  // namespace engine
