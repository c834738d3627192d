#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

// The SDL_ttf functions texts need. In the browser build the library is
// linked in; elsewhere it is loaded when the first font opens, so that a run
// that lays out no text (a replay check) loads neither it nor FreeType,
// HarfBuzz and the libraries they bring.
struct TtfLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_GetFontKerningSizeGlyphs32) KerningSizeGlyphs32 = nullptr;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32Blended = nullptr;

    // Nothing (and the reason in `error`) when it cannot be loaded.
    static const TtfLibrary* Get(std::string& error);
    // Once a font is open.
    static const TtfLibrary& Loaded();
};

}  // namespace engine
