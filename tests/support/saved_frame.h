#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_backend.h"

namespace testing_support {

struct Pixel {
    int r, g, b, a;
};

// A saved frame read back, with questions about regions of the reference
// 1080 × 1920 screen (y from the top, as the picture is stored).
class SavedFrame {
public:
    explicit SavedFrame(const std::filesystem::path& png)
        : surface_(IMG_Load(png.c_str()), SDL_FreeSurface) {
        if (surface_) {
            converted_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
        }
    }
    bool Loaded() const { return converted_ != nullptr; }
    Pixel At(int x, int y) const {
        const auto* row =
            static_cast<const std::uint8_t*>(converted_->pixels) + y * converted_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Share of a region's pixels that pass the test.
    template <class Test>
    float Share(int x0, int y0, int x1, int y1, Test test) const {
        int hits = 0;
        int all = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                hits += test(At(x, y)) ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted_{nullptr, SDL_FreeSurface};
};

// Saves the backend's frame in the folder and reads it back; a copy is
// kept beside the build for a person to look at.
inline SavedFrame SaveAndRead(engine::HeadlessBackend& backend, const std::filesystem::path& folder,
                              const std::filesystem::path& keepIn, const std::string& name) {
    const auto path = folder / (name + ".png");
    if (!backend.SaveFrame(path)) return SavedFrame(folder / "missing.png");
    std::error_code ec;
    std::filesystem::copy_file(path, keepIn / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    return SavedFrame(path);
}

inline bool Whitish(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
inline bool Reddish(Pixel p) { return p.r > 170 && p.g < 120 && p.b < 120; }
inline bool Goldish(Pixel p) { return p.r > 200 && p.g > 140 && p.b < 150; }

}  // namespace testing_support
