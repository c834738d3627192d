#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A picture in memory. Pixels are packed 0xRRGGBBAA, row by row from the
// top. A texture read from a file or PNG bytes decodes when its pixels are
// first used, so that loading a catalogue, or measuring a picture, costs
// nothing until something is drawn. A texture
// from a file or from encoded bytes lets its decoded pixels go once it is on
// a renderer, and decodes them again only if they are asked for.
class Texture {
    // Only the factories can name it, so only they can construct one.
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // Sampling past an edge repeats the edge: the only mode there is.
    enum class Wrap { Clamp };
    // How a texture drawn larger or smaller than it is reads between texels:
    // the nearest texel, or a blend of the four nearest texel centres.
    enum class Filter { Point, Bilinear };

    // Never fails here; a missing or broken file logs when first used and then
    // reads as an empty (0 × 0) texture that draws nothing.
    static std::shared_ptr<Texture> FromFile(std::filesystem::path path);
    // Nothing (and an error) unless rgba holds width × height pixels.
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint32_t> rgba);
    // PNG or JPEG bytes; nothing (and an error) when they are not a picture.
    // `name` (the file they came from) is what its errors call it.
    static std::shared_ptr<Texture> FromBytes(const std::vector<std::uint8_t>& bytes,
                                              std::string name = {});
    // A picture painted by code, kept more compactly by its owner (a glyph
    // atlas keeps one byte a texel): `paint` fills width × height pixels
    // whenever they are wanted, and they are let go once on the renderers,
    // as a picture read from a file is. Call Repainted when what it paints
    // changes. Nothing (and an error) for a size that cannot be a texture.
    using Painter = std::function<void(std::vector<std::uint32_t>&)>;
    static std::shared_ptr<Texture> FromPainter(int width, int height, Painter paint);
    // The copies on renderers, and the pixels if held, painted again.
    void Repainted();

    Texture(PassKey, std::filesystem::path path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG's size comes from its header, with nothing decoded; any other
    // picture decodes here.
    int Width() const;
    int Height() const;
    const std::vector<std::uint32_t>& Pixels() const;
    // The pixel at column x, row y (row 0 at the top), clamped to the edges.
    std::uint32_t PixelAt(int x, int y) const;

    // Replaces every pixel, rows from the top as FromPixels takes them; the
    // copies on renderers follow. False (and an error) unless rgba holds
    // width × height pixels of a usable texture.
    bool SetPixels(std::vector<std::uint32_t> rgba);

    // Decoded and usable; false before its pixels are first used and after a failure.
    bool IsLoaded() const;
    // Its pixels are in memory here, not only in the renderers' copies.
    bool HoldsPixels() const { return !pixels_.empty(); }
    Wrap WrapMode() const { return wrap_; }
    void SetWrapMode(Wrap wrap) { wrap_ = wrap; }
    // Bilinear unless set otherwise, as every picture has been drawn. A change
    // reaches the copies already on renderers too. The software renderer
    // honours it where it copies a picture (upright quads of one colour, raw
    // images); triangles it samples at the nearest texel whatever the mode.
    Filter FilterMode() const { return filter_; }
    void SetFilterMode(Filter filter);

    // This texture's copy on the renderer, made on first request and kept
    // until the texture or the renderer goes; nullptr when it cannot be made.
    // shownScale: the screen pixels to a texel this draw shows it at. A big
    // picture read from a file or bytes that is shown at half its size or
    // less goes to the renderer at half its size, which still gives every
    // pixel shown a texel of its own; shown larger later, it is made again
    // at full size. Callers that do not know pass 1.
    SDL_Texture* GpuTexture(SDL_Renderer* renderer, float shownScale = 1.0f) const;
    // The least side of a picture made smaller on the renderer.
    static constexpr int HalvedMinSide = 256;
    // Renderers this texture has a copy on.
    std::size_t GpuCopyCount() const;
    // Frees every texture's copy on the renderer (SdlRendererDeleter calls it).
    static void ForgetRenderer(SDL_Renderer* renderer);
    // Pictures not drawn for this many frames leave the renderers, so that a
    // screen left behind does not keep its pictures for the rest of the run.
    static constexpr std::uint64_t IdleFrames = 300;
    static constexpr std::uint64_t IdleSweepInterval = 60;
    // Counts the frames drawn (RenderFrame calls it after each) and now and
    // then frees the copies of pictures idle for IdleFrames.
    static void FrameDrawn();
    // Frees every picture's copies on the renderers: a new scene is being
    // built, and the old one's pictures must not share the renderer with the
    // new one's. Those the new scene draws come back as it draws them.
    static void SceneReplaced();

private:
    enum class State { Pending, Loaded, Failed };
    struct GpuCopies;

    static std::vector<std::weak_ptr<GpuCopies>>& GpuRegistry();
    static std::uint64_t& DrawnFrames();
    void Decode() const;
    void EnsureDecoded() const {
        if (state_ == State::Pending) Decode();
    }
    void EnsureSize() const;
    void EnsurePixels() const;
    // Brings the copies on renderers up to the pixels held here.
    void PixelsEdited();
    // Every copy on a renderer from the pixels, which must be held.
    void UpdateCopies() const;
    // From the encoded bytes when there are any, else from the file.
    bool DecodeSource(int& width, int& height, std::vector<std::uint32_t>& pixels,
                      std::string& error) const;
    std::string Described() const;

    std::filesystem::path path_;
    // What errors call a picture made from bytes.
    std::string name_;
    Wrap wrap_ = Wrap::Clamp;
    Filter filter_ = Filter::Bilinear;
    mutable State state_ = State::Pending;
    mutable int width_ = 0;
    mutable int height_ = 0;
    // width_ and height_ hold the size, from the header or the pixels.
    mutable bool sizeKnown_ = false;
    mutable std::vector<std::uint32_t> pixels_;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    Painter painter_;
    // Decoded from its file or bytes and not changed since, so they can give
    // the pixels again.
    mutable bool rereadable_ = false;
    // pixels_ let go: the renderers' copies are all there is.
    mutable bool pixelsOnRendererOnly_ = false;
    // Shared with a registry that only watches it, so ForgetRenderer can reach it.
    mutable std::shared_ptr<GpuCopies> gpu_;
};

}  // namespace engine
