#include "glyph_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/render/sdl_surface_deleter.h"
#include "engine/render/texture.h"
#include "ttf_library.h"
#include "ttf_session.h"

namespace engine {
namespace {

// Keeps linear sampling from reaching a neighbour.
constexpr int Padding = 2;

int NextPowerOfTwo(int value) {
    int side = 1;
    while (side < value) side *= 2;
    return side;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const std::filesystem::path& font, int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // Held by the atlases only: the file closes with the last of them.
    static std::map<std::string, std::weak_ptr<SharedFont>> openFonts;
    std::shared_ptr<SharedFont> shared = openFonts[font.string()].lock();
    if (!shared) {
        auto session = TtfSession::Acquire();
        if (!session) return nullptr;
        TtfFontPtr opened(TtfLibrary::Loaded().OpenFont(font.c_str(), pixelSize));
        if (!opened) {
            Log::Error("ui", "cannot open the font " + font.string() + ": " + TTF_GetError());
            return nullptr;
        }
        // Hinted outlines at their own pixel size are the crispest there are.
        TtfLibrary::Loaded().SetFontHinting(opened.get(), TTF_HINTING_NORMAL);
        shared = std::make_shared<SharedFont>(
            SharedFont{std::move(session), std::move(opened), pixelSize});
        openFonts[font.string()] = shared;
    }
    return std::make_unique<GlyphAtlas>(std::move(shared), pixelSize);
}

GlyphAtlas::GlyphAtlas(std::shared_ptr<SharedFont> font, int pixelSize)
    : font_(std::move(font)), pixelSize_(pixelSize) {
    const TtfLibrary& ttf = TtfLibrary::Loaded();
    ascent_ = ttf.FontAscent(Font());
    lineSkip_ = ttf.FontLineSkip(Font());
    // Glyphs are packed as texts first use them: most sizes show a few
    // letters or digits only, so the picture starts at a couple of rows and
    // grows downward when they fill.
    width_ = NextPowerOfTwo(std::clamp(pixelSize_ * 6, 64, MaxSide));
    height_ = NextPowerOfTwo(std::clamp(pixelSize_ * 2, 32, MaxSide));
    coverage_->assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    texture_ = PaintedTexture();
}

// White, the coverage in alpha: painted from the atlas's byte a texel when
// the pixels are wanted, and on the renderers only otherwise.
std::shared_ptr<Texture> GlyphAtlas::PaintedTexture() const {
    return Texture::FromPainter(
        width_, height_, [coverage = coverage_](std::vector<std::uint32_t>& pixels) {
            const std::size_t count = std::min(pixels.size(), coverage->size());
            for (std::size_t i = 0; i < count; ++i) {
                pixels[i] = 0xffffff00u | (*coverage)[i];
            }
        });
}

GlyphAtlas::~GlyphAtlas() = default;

TTF_Font* GlyphAtlas::Font() {
    if (font_->pixelSize != pixelSize_) {
        if (TtfLibrary::Loaded().SetFontSize(font_->font.get(), pixelSize_) != 0) {
            Log::Error("ui", "cannot set the font to " + std::to_string(pixelSize_) +
                                 " pixels: " + TTF_GetError());
        }
        font_->pixelSize = pixelSize_;
    }
    return font_->font.get();
}

const Glyph& GlyphAtlas::Find(char32_t codePoint) {
    if (const auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(codePoint, Render(codePoint)).first->second;
}

int GlyphAtlas::Kerning(char32_t previous, char32_t next) {
    return TtfLibrary::Loaded().KerningSizeGlyphs32(Font(), previous, next);
}

Glyph GlyphAtlas::Render(char32_t codePoint) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    const TtfLibrary& ttf = TtfLibrary::Loaded();
    if (ttf.GlyphMetrics32(Font(), codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    glyph.advance = advance;
    const SdlSurfacePtr rendered(
        ttf.RenderGlyph32Blended(Font(), codePoint, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return glyph;
    const SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) return glyph;
    const auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) +
                          static_cast<std::ptrdiff_t>(y) * argb->pitch;
        return static_cast<std::uint32_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The ink's bounds: metrics round outward, the coverage does not.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0 && y1 >= y0) {
        const int width = x1 - x0 + 1;
        const int height = y1 - y0 + 1;
        int atX = 0, atY = 0;
        if (Reserve(width, height, atX, atY)) {
            std::vector<std::uint8_t>& coverage = *coverage_;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    coverage[static_cast<std::size_t>(atY + y) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(atX + x)] =
                        static_cast<std::uint8_t>(alphaAt(x0 + x, y0 + y));
                }
            }
            // SDL_ttf starts the surface at the pen, or at the ink when it reaches left of it.
            glyph = {atX, atY, width, height, x0 + std::min(0, minX), ascent_ - y0, advance};
            textureStale_ = true;
        }
    }
    SDL_UnlockSurface(argb.get());
    return glyph;
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
    if (width + 2 * Padding > width_) return false;
    if (shelfX_ + width + 2 * Padding > width_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    while (shelfY_ + height + 2 * Padding > height_) {
        if (height_ * 2 > MaxSide) {
            if (!full_) {
                Log::Warning("ui", "the glyph atlas of " + std::to_string(pixelSize_) +
                                       " pixels is full; further glyphs are left out");
                full_ = true;
            }
            return false;
        }
        // Rows are appended: glyphs already packed keep their pixels.
        height_ *= 2;
        coverage_->resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        texture_ = PaintedTexture();
        ++generation_;
    }
    x = shelfX_ + Padding;
    y = shelfY_ + Padding;
    shelfX_ += width + Padding;
    shelfHeight_ = std::max(shelfHeight_, height + Padding);
    return true;
}

const std::shared_ptr<Texture>& GlyphAtlas::GetTexture() {
    if (textureStale_) {
        // Its copies on renderers are updated in place.
        texture_->Repainted();
        textureStale_ = false;
    }
    return texture_;
}

}  // namespace engine
