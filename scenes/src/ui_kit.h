#pragma once

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_place.h"

namespace engine {
class Button;
class Image;
class RichText;
class SceneObject;
class Transform;
}  // namespace engine

namespace tessaro::scenes {

// Small helpers for laying out screens in reference pixels.
using Place = engine::UiPlace;

namespace palette {
inline constexpr engine::Color Text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color Gold{1.0f, 0.86f, 0.42f, 1.0f};
inline constexpr engine::Color Soft{0.82f, 0.85f, 1.0f, 1.0f};
inline constexpr engine::Color Night{0.06f, 0.07f, 0.16f, 1.0f};
}  // namespace palette

engine::SceneObject& UiObject(const std::string& name, engine::Transform* parent, const Place& place);
engine::Image& AddImage(engine::SceneObject& object, const std::string& sprite,
                        engine::Color color = engine::Color::White());
// A picture cut to stretch (a panel, a strip, the banner) drawn sliced, so
// that its corners keep their own size whatever the rect.
engine::Image& AddSlicedImage(engine::SceneObject& object, const std::string& sprite,
                              engine::Color color = engine::Color::White());
engine::RichText& AddText(engine::SceneObject& object, const std::string& text, float fontSize,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                          engine::Color color = palette::Text, bool bold = true);
// A button with a picture and a caption; `onClick` runs on a tap.
engine::Button& AddButton(engine::SceneObject& object, const std::string& sprite,
                          const std::string& caption, float fontSize, std::function<void()> onClick);
// A pill button: as AddButton, its round ends kept at any width.
engine::Button& AddPillButton(engine::SceneObject& object, const std::string& sprite,
                              const std::string& caption, float fontSize,
                              std::function<void()> onClick);
// The canvas every screen draws on, at the given drawing order.
engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder);
// The camera alone, for screens that bring their own backdrop.
void MakeCamera();

}  // namespace tessaro::scenes
