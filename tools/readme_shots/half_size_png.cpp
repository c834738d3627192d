/*
 * Shrinks a frame by averaging blocks of pixels into an SDL surface, then hands that surface to
 * SDL_image to write. Each failure is logged and ends the call early, and the owning pointer holds
 * the surface until return.
 */
#include "readme_shots/half_size_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/render/sdl_surface_deleter.h"
#include "engine/render/software_canvas.h"

namespace readme_shots {
namespace {

constexpr const char* Module = "readme_shots";

// One channel of 0xRRGGBBAA: 0 red, 1 green, 2 blue, 3 alpha.
std::uint32_t Channel(std::uint32_t rgba, int channel) {
    // Channel 0 is shifted down by 24 bits and channel 3 by none: channel 1 of 0x11223344 is 0x22.
    return (rgba >> (24 - 8 * channel)) & 0xFFu;
}

}  // namespace

bool SaveHalfSizePng(const engine::SoftwareCanvas& frame, const std::filesystem::path& path) {
    // Halving rounds down, so an odd last column or row is dropped and 2 * x + 1 stays inside the
    // frame: width 5 gives 2, reading columns 0 to 3.
    const int width = frame.Width() / 2;
    const int height = frame.Height() / 2;
    if (width <= 0 || height <= 0) {
        engine::Log::Error(Module, "no frame has been drawn to write to " + path.string());
        return false;
    }
    // Bytes R, G, B, A in memory, as the PNG holds them.
    const engine::SdlSurfacePtr half(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!half) {
        engine::Log::Error(Module, std::string("cannot make a surface: ") + SDL_GetError());
        return false;
    }
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them beyond 4 * width.
        auto* row =
            static_cast<std::uint8_t*>(half->pixels) + static_cast<std::ptrdiff_t>(y) * half->pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t quad[4] = {
                frame.PixelAt(2 * x, 2 * y), frame.PixelAt(2 * x + 1, 2 * y),
                frame.PixelAt(2 * x, 2 * y + 1), frame.PixelAt(2 * x + 1, 2 * y + 1)};
            for (int channel = 0; channel < 4; ++channel) {
                // Values 1, 2, 2, 2 give 9 / 4 = 2, where plain division would give 1. Four times
                // 255 gives 1022 / 4 = 255, so the byte can't overflow.
                std::uint32_t sum = 2;  // rounds to nearest
                for (const std::uint32_t pixel : quad) sum += Channel(pixel, channel);
                row[4 * x + channel] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    if (IMG_SavePNG(half.get(), path.c_str()) != 0) {
        engine::Log::Error(Module, "cannot write " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace readme_shots
