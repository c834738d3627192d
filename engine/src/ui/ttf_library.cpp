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
    if (!f.Init) {
        f = {&TTF_Init,           &TTF_Quit,           &TTF_OpenFont,
             &TTF_CloseFont,      &TTF_SetFontHinting, &TTF_FontAscent,
             &TTF_FontLineSkip,   &TTF_GetFontKerningSizeGlyphs32,
             &TTF_GlyphMetrics32, &TTF_RenderGlyph32_Blended};
    }
    return &f;
#else
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    static bool loaded = false;
    if (loaded) return &f;
    if (!library.Open()) {
        error = library.Error();
        return nullptr;
    }
    if (!library.Bind(f.Init, "TTF_Init") || !library.Bind(f.Quit, "TTF_Quit") ||
        !library.Bind(f.OpenFont, "TTF_OpenFont") || !library.Bind(f.CloseFont, "TTF_CloseFont") ||
        !library.Bind(f.SetFontHinting, "TTF_SetFontHinting") ||
        !library.Bind(f.FontAscent, "TTF_FontAscent") ||
        !library.Bind(f.FontLineSkip, "TTF_FontLineSkip") ||
        !library.Bind(f.KerningSizeGlyphs32, "TTF_GetFontKerningSizeGlyphs32") ||
        !library.Bind(f.GlyphMetrics32, "TTF_GlyphMetrics32") ||
        !library.Bind(f.RenderGlyph32Blended, "TTF_RenderGlyph32_Blended")) {
        error = library.Error();
        return nullptr;
    }
    loaded = true;
    return &f;
#endif
}

const TtfLibrary& TtfLibrary::Loaded() { return Functions(); }

}  // namespace engine
