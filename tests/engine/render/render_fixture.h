#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"
#include "support/rgba.h"

namespace render_testing {

using namespace testing_support::rgba;
inline constexpr std::uint32_t Grey = 0x404040ff;  // the test camera's background

// A 90 × 160 frame of a camera 20 units tall: 8 pixels a unit, world (0, 0)
// at pixel (45, 80).
class RenderTest : public testing_support::EngineTest {
protected:
    static constexpr int FrameWidth = 90;
    static constexpr int FrameHeight = 160;
    static constexpr float PixelsPerWorldUnit = 8.0f;

    engine::Camera& AddCamera(engine::Vector3 position = {}) {
        engine::SceneObject& object = engine::CreateObject("camera");
        object.SetTag(engine::Camera::MainCameraTag);
        object.transform().SetPosition(position);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetBackgroundColor({0.25f, 0.25f, 0.25f, 1.0f});
        return camera;
    }

    // Quarters of 8 × 8 texels, top-left red, top-right green, bottom-left
    // blue, bottom-right white, drawn 4 units (32 pixels) square. Not 2 × 2:
    // SDL's software triangles sample at u × (width - 1), which smears tiny
    // textures.
    static std::shared_ptr<engine::Sprite> QuadrantSprite() {
        constexpr int Side = 16;
        std::vector<std::uint32_t> pixels(Side * Side);
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const bool top = y < Side / 2, left = x < Side / 2;
                pixels[y * Side + x] = top ? (left ? Red : Green) : (left ? Blue : White);
            }
        }
        return engine::Sprite::Create(engine::Texture::FromPixels(Side, Side, std::move(pixels)),
                                      {}, {0.5f, 0.5f}, Side / 4.0f);
    }
    // One colour, `units` world units square.
    static std::shared_ptr<engine::Sprite> SolidSprite(std::uint32_t rgba, float units = 2.0f) {
        return engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {rgba}), {}, {0.5f, 0.5f},
                                      1.0f / units);
    }

    engine::SpriteRenderer& AddSprite(const std::string& name,
                                      std::shared_ptr<engine::Sprite> sprite,
                                      engine::Vector3 position = {}) {
        engine::SceneObject& object = engine::CreateObject(name);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    const engine::SoftwareCanvas& Render(int width = FrameWidth, int height = FrameHeight) {
        EXPECT_TRUE(canvas_.Render(width, height));
        return canvas_;
    }
    // The pixel under a world point, in the last frame.
    std::uint32_t PixelAtWorld(float x, float y) const {
        const int column = static_cast<int>(FrameWidth / 2 + x * PixelsPerWorldUnit);
        const int row = static_cast<int>(FrameHeight / 2 - y * PixelsPerWorldUnit);
        return canvas_.PixelAt(column, row);
    }

private:
    engine::SoftwareCanvas canvas_;
};

}  // namespace render_testing
