#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/render/sdl_renderer_deleter.h"
#include "engine/render/sdl_surface_deleter.h"

namespace engine {

// A frame drawn by SDL's software renderer into memory: no window, no video
// driver, and the same scene always gives the same pixels.
class SoftwareCanvas {
public:
    static constexpr int MaxSide = 8192;

    SoftwareCanvas();
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Draws the current scene at this size (see RenderFrame); false, logged,
    // when the size is refused or SDL cannot make the surface.
    bool Render(int width, int height);
    // False, logged, when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    int Width() const;
    int Height() const;
    // 0xRRGGBBAA at column x, row y (row 0 at the top); 0 outside the frame.
    std::uint32_t PixelAt(int x, int y) const;
    SDL_Renderer* Renderer() const { return renderer_.get(); }

private:
    bool Resize(int width, int height);

    // Declared after the surface it draws into, so that it is freed first.
    SdlSurfacePtr surface_;
    SdlRendererPtr renderer_;
};

}  // namespace engine
