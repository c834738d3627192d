#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "glyph.h"
#include "ttf_font_deleter.h"

namespace engine {

class Texture;
class TtfSession;

// The glyphs of one font at one pixel size, rendered by SDL_ttf on first use
// and packed into one picture.
class GlyphAtlas {
public:
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 256;
    static constexpr int MaxSide = 4096;

    // Nothing (logged) when the font cannot be opened.
    static std::unique_ptr<GlyphAtlas> Open(const std::filesystem::path& font, int pixelSize);

    // One open font file, shared by its atlases of every size: each sets its
    // size before it asks the font anything. A face a size costs FreeType
    // and HarfBuzz a tenth of a megabyte, and the game writes in twenty.
    struct SharedFont {
        std::shared_ptr<TtfSession> session;  // declared first: outlives the font
        TtfFontPtr font;
        int pixelSize = 0;  // the size the font is set to now
    };

    GlyphAtlas(std::shared_ptr<SharedFont> font, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int LineSkip() const { return lineSkip_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changes whenever the picture grows, which moves every glyph's uv.
    std::uint32_t Generation() const { return generation_; }

    // Rendered and packed on first use. The reference stays valid.
    const Glyph& Find(char32_t codePoint);
    // Extra advance between two glyphs, in pixels.
    int Kerning(char32_t previous, char32_t next);
    // The picture as it stands; a new texture after glyphs were added.
    const std::shared_ptr<Texture>& GetTexture();

private:
    Glyph Render(char32_t codePoint);
    bool Reserve(int width, int height, int& x, int& y);
    // The shared font, set to this atlas's size.
    TTF_Font* Font();
    std::shared_ptr<Texture> PaintedTexture() const;

    std::shared_ptr<SharedFont> font_;
    int pixelSize_;
    int ascent_ = 0;
    int lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int width_ = 0;
    int height_ = 0;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    std::uint32_t generation_ = 0;
    bool full_ = false;
    bool textureStale_ = true;
    // The glyphs' coverage, a byte a texel, rows from the top; shared with
    // the texture that paints itself from it.
    std::shared_ptr<std::vector<std::uint8_t>> coverage_ =
        std::make_shared<std::vector<std::uint8_t>>();
    // 0xRRGGBBAA: white, coverage in alpha; made again when it grows.
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
