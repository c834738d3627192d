#pragma once

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_place.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

// The few widgets the platform's screens are made of, laid out in reference
// pixels (1080 × 1920, y up, anchors in fractions of the parent).
namespace platform::ui {

using Place = engine::UiPlace;

inline constexpr engine::Vector2 Top{0.5f, 1.0f};
inline constexpr engine::Vector2 TopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 TopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 BottomRight{1.0f, 0.0f};
inline constexpr engine::Vector2 Bottom{0.5f, 0.0f};
inline constexpr engine::Vector2 Middle{0.5f, 0.5f};

namespace colour {
inline constexpr engine::Color Text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color Gold{1.0f, 0.86f, 0.42f, 1.0f};
inline constexpr engine::Color Soft{0.82f, 0.85f, 1.0f, 1.0f};
inline constexpr engine::Color Faint{0.66f, 0.68f, 0.88f, 1.0f};
inline constexpr engine::Color Ink{0.13f, 0.09f, 0.27f, 1.0f};
}  // namespace colour

engine::SceneObject& Widget(const std::string& name, engine::Transform& parent, const Place& place);
// A generated picture ("Sprites/<name>") over the rect; a plain rectangle without one.
engine::Image& AddImage(engine::SceneObject& object, const std::string& sprite,
                        engine::Color color = engine::Color::White());
// A picture cut to stretch (a panel, a pill) drawn sliced, so that its
// corners keep their shape at any size.
engine::Image& AddSlicedImage(engine::SceneObject& object, const std::string& sprite,
                              engine::Color color = engine::Color::White());
// As AddSlicedImage, with the corners shown at `scale` of their own size.
engine::Image& AddFrame(engine::SceneObject& object, const std::string& sprite, float scale,
                        engine::Color color = engine::Color::White());
// Plain text on one line (no tags: names come from data).
engine::Text& AddText(engine::SceneObject& object, const std::string& text, int fontSize,
                      engine::Color color = colour::Text, bool bold = true,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A picture that clicks, with a caption; `onClick` runs on a tap.
engine::Button& AddButton(engine::SceneObject& object, const std::string& sprite,
                          const std::string& caption, int fontSize, std::function<void()> onClick);
// A pill button: as AddButton, its round ends kept at any width.
engine::Button& AddPillButton(engine::SceneObject& object, const std::string& sprite,
                              const std::string& caption, int fontSize,
                              std::function<void()> onClick);

}  // namespace platform::ui
