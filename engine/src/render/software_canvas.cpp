/*
 * Draws frames without a window, into an SDL surface in memory that can be saved as a PNG or read
 * pixel by pixel. Render gets a surface and software renderer of the right size from Resize, then
 * runs RenderFrame on them. The surface keeps the last frame until the next Render, and saving or
 * reading works on that.
 */
#include "engine/render/software_canvas.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/render_frame.h"
#include "image_library.h"

namespace engine {
namespace {
constexpr const char* Module = "render";
}

SoftwareCanvas::SoftwareCanvas() = default;

SoftwareCanvas::~SoftwareCanvas() = default;

// A refused size leaves the previous surface and picture in place, while a failure to create
// either object leaves the canvas with neither.
bool SoftwareCanvas::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        Log::Error(Module, "cannot draw a frame of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels");
        return false;
    }
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // The renderer draws into the surface's memory, so it has to go before the surface is
    // replaced.
    renderer_.reset();
    // Bytes R, G, B, A in memory: what a PNG holds.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    if (!surface_) {
        Log::Error(Module, std::string("cannot make a frame surface: ") + SDL_GetError());
        return false;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        Log::Error(Module, std::string("cannot make a software renderer: ") + SDL_GetError());
        // A surface is never kept without its renderer; otherwise the next call with this size
        // would pass the check above and succeed with nothing to draw on.
        surface_.reset();
        return false;
    }
    return true;
}

bool SoftwareCanvas::Render(int width, int height) {
    if (!Resize(width, height)) return false;
    RenderFrame(renderer_.get(), width, height);
    // SDL may queue drawing commands, and the pixels are complete only once these have been
    // flushed.
    SDL_RenderFlush(renderer_.get());
    return true;
}

bool SoftwareCanvas::SavePng(const std::filesystem::path& path) const {
    if (!surface_) {
        Log::Error(Module, "no frame has been drawn to write to " + path.string());
        return false;
    }
    std::string error;
    const ImageLibrary* image = ImageLibrary::Get(error);
    if (!image || image->SavePng(surface_.get(), path.c_str()) != 0) {
        Log::Error(Module, "cannot write the frame to " + path.string() + ": " +
                               (image ? SDL_GetError() : error));
        return false;
    }
    return true;
}

int SoftwareCanvas::Width() const { return surface_ ? surface_->w : 0; }

int SoftwareCanvas::Height() const { return surface_ ? surface_->h : 0; }

std::uint32_t SoftwareCanvas::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    // Packed as 0xRRGGBBAA, so opaque red reads 0xff0000ff. The 0 returned outside the frame looks
    // the same as a fully transparent black pixel.
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

}  // namespace engine
