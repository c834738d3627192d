// Software-rendered 540 × 960 frames: forty sprites (some turned, some
// tinted) and a 30-particle burst, as a match shows them. The floor is the
// same quads handed to SDL directly, so the engine's own share shows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sdl_surface_deleter.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "scratch.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int SpriteCount = 40;
constexpr int TextureSide = 128;

// An opaque noise picture. The unsigned product wraps, which is well defined, and the low byte,
// alpha in the RGBA8888 format used below, is forced to 255. With seed 7, pixel 0 is 0x000000ff
// and pixel 1 is 0x9e3779ff.
std::vector<std::uint32_t> Picture(std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(TextureSide * TextureSide);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = ((static_cast<std::uint32_t>(i) * 2654435761u + seed) & 0xffffff00u) | 0xff;
    }
    return pixels;
}

// The forty sprites and the burst, built once and then left still unless a benchmark runs frames.
// It owns the runtime that holds them.
class Scene {
public:
    Scene() : folder_(bench::ScratchPath("tessaro-render-bench-" + std::to_string(::getpid()))) {
        engine::HeadlessBackend::Options options;
        options.screenWidth = Width;
        options.screenHeight = Height;
        engine::RuntimeOptions runtimeOptions;
        runtimeOptions.dataFolder = folder_;
        runtimeOptions.randomSeed = 1;
        // Made before any object, since CreateObject is given no runtime and needs a current one.
        runtime_ = std::make_unique<engine::Runtime>(
            std::make_unique<engine::HeadlessBackend>(options), runtimeOptions);

        engine::SceneObject& camera = engine::CreateObject("camera");
        camera.SetTag(engine::Camera::MainCameraTag);
        camera.AddComponent<engine::Camera>();
        // One texture and one sprite serve all forty renderers, as the floor uses one SDL texture.
        const auto texture = engine::Texture::FromPixels(TextureSide, TextureSide, Picture(7));
        const auto sprite = engine::Sprite::Create(texture);
        for (int i = 0; i < SpriteCount; ++i) {
            engine::SceneObject& object = engine::CreateObject("sprite " + std::to_string(i));
            // Five columns 2 units apart and eight rows 2.4 apart, from (-4, -8.5) to (4, 8.3).
            // Sprite 7 is in column 2, row 1, at (0, -6.1). The floor repeats this formula, so
            // change both together.
            object.transform().SetPosition(
                {static_cast<float>(i % 5) * 2.0f - 4.0f, static_cast<float>(i / 5) * 2.4f - 8.5f});
            // Every other one turned, as stuck knives are.
            if (i % 2) object.transform().SetEulerAngles({0, 0, static_cast<float>(i) * 9.0f});
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(sprite);
            // The alpha of 0.8 makes every third sprite translucent as well as tinted.
            if (i % 3 == 0) renderer.SetColor({1, 0.6f, 0.4f, 0.8f});
            // Neighbours get different orders, 0 to 3, so sorting has to rearrange the sprites
            // from the order they were made in.
            renderer.SetSortingOrder(i % 4);
        }
        auto& burst = engine::CreateObject("burst").AddComponent<engine::ParticleSystem>();
        burst.emission.burstCount = 30;
        burst.main.startSizeMin = 0.2f;
        burst.main.startSizeMax = 0.5f;
        burst.Play();
        // Lets the burst get going before anything is drawn.
        runtime_->RunFrames(10);
        burst_ = &burst;
    }
    ~Scene() {
        // The runtime uses the folder, so it goes first; `burst_` dangles from here on.
        runtime_.reset();
        bench::RemoveScratch(folder_);
    }
    engine::ParticleSystem& Burst() { return *burst_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::ParticleSystem* burst_ = nullptr;
};

void BM_SoftwareFrame_FortySpritesAndABurst(benchmark::State& state) {
    Scene scene;
    engine::SoftwareCanvas canvas;
    // One render before the timing, so that whatever the canvas sets up on first use is not
    // measured.
    canvas.Render(Width, Height);
    for (auto _ : state) {
        // No game frame runs in the loop, so every iteration draws the same picture.
        canvas.Render(Width, Height);
        benchmark::DoNotOptimize(canvas.PixelAt(Width / 2, Height / 2));
    }
    // Shows that the burst was still alive in the frames measured.
    state.counters["particles"] = scene.Burst().ParticleCount();
}

// The floor: the same forty quads and thirty dots, straight to SDL.
void BM_SoftwareFrame_BareSdlFloor(benchmark::State& state) {
    // The renderer draws into this surface's pixels, so the surface has to outlive it. Its owner
    // frees it on return, after the renderer is destroyed below.
    engine::SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ABGR8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    const std::vector<std::uint32_t> pixels = Picture(7);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888,
                                             SDL_TEXTUREACCESS_STATIC, TextureSide, TextureSide);
    // The pitch is in bytes: 128 pixels of 4 bytes, 512 a row.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), TextureSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // White at about half opacity, so the dots must be blended.
    std::vector<std::uint32_t> dotPixels(32 * 32, 0xffffff80u);
    SDL_Texture* dot =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    SDL_UpdateTexture(dot, nullptr, dotPixels.data(), 32 * 4);
    SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> quads;
    // Pixels in a world unit: 960 / 20 = 48.
    const float unit = Height / 20.0f;
    for (int i = 0; i < SpriteCount; ++i) {
        const float cx = Width / 2.0f + (static_cast<float>(i % 5) * 2.0f - 4.0f) * unit;
        // Subtracted because SDL's y runs downward. Sprite 7, at (0, -6.1), lands at x = 270, y =
        // 480 + 292.8 = 772.8.
        const float cy = Height / 2.0f - (static_cast<float>(i / 5) * 2.4f - 8.5f) * unit;
        const float angle = i % 2 ? static_cast<float>(i) * 9.0f * 3.14159265f / 180.0f : 0.0f;
        // Half the side, 0.64 × 48 = 30.72 pixels, already multiplied into the cosine and sine, so
        // each corner below is just a sum of the two.
        const float c = std::cos(angle) * 0.64f * unit, s = std::sin(angle) * 0.64f * unit;
        // The scene's tint in bytes: 0.6 × 255 = 153, 0.4 × 255 = 102, 0.8 × 255 = 204.
        const SDL_Color colour =
            i % 3 == 0 ? SDL_Color{255, 153, 102, 204} : SDL_Color{255, 255, 255, 255};
        // Corners go top left, top right, bottom right, bottom left, the order `indices` expects.
        // Unturned, s is 0 and this one is (cx - 30.72, cy - 30.72).
        quads.push_back({{cx - c - s, cy + s - c}, colour, {0, 0}});
        quads.push_back({{cx + c - s, cy - s - c}, colour, {1, 0}});
        quads.push_back({{cx + c + s, cy - s + c}, colour, {1, 1}});
        quads.push_back({{cx - c + s, cy + s + c}, colour, {0, 1}});
    }
    std::vector<SDL_Vertex> dots;
    std::vector<int> dotIndices;
    for (int i = 0; i < 30; ++i) {
        const float cx = Width / 2.0f + static_cast<float>(i % 6) * 6.0f;
        const float cy = Height / 2.0f + static_cast<float>(i / 6) * 6.0f;
        // 0.35 is the middle of the burst's size range of 0.2 to 0.5. It makes a dot 16.8 pixels
        // wide, so dots 6 pixels apart overlap.
        const float h = 0.35f * unit / 2.0f;
        const int first = static_cast<int>(dots.size());
        const SDL_Color white{255, 255, 255, 255};
        dots.push_back({{cx - h, cy - h}, white, {0, 0}});
        dots.push_back({{cx + h, cy - h}, white, {1, 0}});
        dots.push_back({{cx + h, cy + h}, white, {1, 1}});
        dots.push_back({{cx - h, cy + h}, white, {0, 1}});
        // Indices are shifted to the dot's own four vertices: dot 2 starts at 8 and gives 8, 9,
        // 10, 8, 10, 11. That lets all thirty go out in one call.
        for (const int index : indices) dotIndices.push_back(first + index);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 30, 36, 51, 255);
        SDL_RenderFillRect(renderer, nullptr);
        for (int i = 0; i < SpriteCount; ++i) {
            SDL_RenderGeometry(renderer, texture, &quads[static_cast<std::size_t>(i) * 4], 4,
                               indices, 6);
        }
        SDL_RenderGeometry(renderer, dot, dots.data(), static_cast<int>(dots.size()),
                           dotIndices.data(), static_cast<int>(dotIndices.size()));
        // SDL may queue draw commands; flushing makes the pixels be written within the iteration
        // being timed.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    // Textures go before their renderer, because destroying the renderer frees the textures it
    // still has.
    SDL_DestroyTexture(dot);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

// What a screenshot costs on top of the frame: encoding the PNG.
void BM_SoftwareFrame_SavedAsPng(benchmark::State& state) {
    Scene scene;
    engine::SoftwareCanvas canvas;
    // The suffix keeps this file apart from the scene's folder, which has the same name without
    // it.
    const auto path =
        bench::ScratchPath("tessaro-render-bench-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state) {
        // The render is timed along with the save, so the PNG's own cost is the difference from
        // the first benchmark.
        canvas.Render(Width, Height);
        canvas.SavePng(path);
    }
    bench::RemoveScratch(path);
}

// The burst on its own: thirty particles played out over a second of frames.
void BM_ParticleBurst_PlayedOut(benchmark::State& state) {
    Scene scene;
    engine::ParticleSystem& burst = scene.Burst();
    for (auto _ : state) {
        burst.Play();
        // Each iteration covers sixty whole frames of the scene, the forty sprites included, so
        // the time is for all sixty, not for one.
        engine::Runtime::Current().RunFrames(60);
        benchmark::DoNotOptimize(burst.ParticleCount());
    }
}

BENCHMARK(BM_SoftwareFrame_FortySpritesAndABurst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFrame_BareSdlFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFrame_SavedAsPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleBurst_PlayedOut)->Unit(benchmark::kMicrosecond);

}  // namespace
