/*
 * Moves a Canvas to and from a PNG through an SDL surface of four bytes per pixel. Saving copies
 * the canvas's 8-bit rows into a surface; loading converts whatever the file holds to the same
 * layout and multiplies colour by alpha. Surfaces are freed by SurfacePtr on every path, including
 * when Failure's exception is thrown.
 */
#include "assetgen/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Reads SDL_GetError, so call it straight after the failing call, before another SDL call can
// replace the message.
std::runtime_error Failure(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error("cannot " + what + " " + path.string() + ": " + SDL_GetError());
}

}  // namespace

void SavePng(const Canvas& canvas, const std::filesystem::path& path, bool dither) {
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, canvas.width(), canvas.height(), 32,
                                                            SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw Failure("make a picture for", path);
    const std::vector<std::uint8_t> bytes = canvas.ToRgba8(dither);
    const std::size_t row = static_cast<std::size_t>(canvas.width()) * 4;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < canvas.height(); ++y) {
        // Rows are copied one at a time because the surface's pitch may exceed width * 4.
        std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    bytes.data() + static_cast<std::size_t>(y) * row, row);
    }
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) throw Failure("write", path);
}

Canvas LoadPng(const std::filesystem::path& path) {
    const SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) throw Failure("read", path);
    // Files may be paletted or lack alpha; after this each pixel is R, G, B, A in memory on any
    // byte order.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw Failure("convert", path);
    Canvas canvas(rgba->w, rgba->h);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* p =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x, p += 4) {
            // A red byte of 200 with alpha 128 becomes 0.784 * 0.502 = 0.394.
            const float a = static_cast<float>(p[3]) / 255.0f;
            canvas.SetPremultiplied(
                x, y,
                {static_cast<float>(p[0]) / 255.0f * a, static_cast<float>(p[1]) / 255.0f * a,
                 static_cast<float>(p[2]) / 255.0f * a, a});
        }
    }
    return canvas;
}

}  // namespace assetgen
