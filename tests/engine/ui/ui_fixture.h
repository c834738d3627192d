#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/rgba.h"

namespace ui_testing {

using namespace testing_support::rgba;
// Colour only: blending leaves the alpha of the frame a step short of opaque.
inline std::string Rgb(std::uint32_t rgba) { return Hex(rgba | 0xff); }

// A camera 20 units tall at the origin with a black background, and a canvas.
// The screen is 270 × 480 unless a test asks for another: a quarter pixel per
// canvas unit, 24 pixels per world unit.
class UITest : public testing_support::EngineTest {
protected:
    void SetUp() override { UseScreen(270, 480); }

    void UseScreen(int width, int height) {
        engine::HeadlessBackend::Options options;
        options.screenWidth = width;
        options.screenHeight = height;
        StartEngine(options);
        engine::SceneObject& camera = engine::CreateObject("camera");
        camera.SetTag(engine::Camera::MainCameraTag);
        camera_ = &camera.AddComponent<engine::Camera>();
        camera_->SetBackgroundColor(engine::Color::Black());
        canvas_ = &engine::CreateObject("canvas").AddComponent<engine::Canvas>();
    }

    engine::Camera& MainCamera() { return *camera_; }
    engine::Canvas& MainCanvas() { return *canvas_; }
    engine::Transform& CanvasTransform() { return canvas_->transform(); }

    // An object with a RectTransform: centred anchors and pivot, at `position`.
    engine::RectTransform& AddRect(const std::string& name, engine::Vector2 position,
                                   engine::Vector2 size, engine::Transform* parent = nullptr) {
        engine::SceneObject& object =
            engine::CreateObject(name, parent ? parent : &canvas_->transform());
        auto& rect = engine::RectTransform::Of(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    engine::Image& AddImage(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                            engine::Color color = engine::Color::White(),
                            engine::Transform* parent = nullptr) {
        auto& image =
            AddRect(name, position, size, parent).sceneObject().AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    // Quarters of 8 × 8 texels: top-left red, top-right green, bottom-left
    // blue, bottom-right white.
    static std::shared_ptr<engine::Sprite> QuadrantSprite() {
        constexpr int Side = 16;
        std::vector<std::uint32_t> pixels(Side * Side);
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const bool top = y < Side / 2, left = x < Side / 2;
                pixels[y * Side + x] = top ? (left ? Red : Green) : (left ? Blue : White);
            }
        }
        return engine::Sprite::Create(engine::Texture::FromPixels(Side, Side, std::move(pixels)));
    }
    static std::shared_ptr<engine::Sprite> SolidSprite(std::uint32_t rgba, int width = 8,
                                                       int height = 8) {
        return engine::Sprite::Create(engine::Texture::FromPixels(
            width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), rgba)));
    }

    const engine::SoftwareCanvas& Render() {
        EXPECT_TRUE(frame_.Render(engine::Screen::Width(), engine::Screen::Height()));
        return frame_;
    }
    // The pixel under a canvas point, in the last frame (row 0 at the top).
    std::uint32_t PixelAtCanvas(engine::Vector2 canvasPoint) const {
        const engine::Vector2 screen = engine::Canvas::CanvasToScreenPoint(canvasPoint);
        return frame_.PixelAt(static_cast<int>(screen.x),
                              frame_.Height() - 1 - static_cast<int>(screen.y));
    }
    // The screen point (origin bottom-left) of a canvas point.
    static engine::Vector2 ScreenOf(engine::Vector2 canvasPoint) {
        return engine::Canvas::CanvasToScreenPoint(canvasPoint);
    }

private:
    engine::Camera* camera_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::SoftwareCanvas frame_;
};

}  // namespace ui_testing
