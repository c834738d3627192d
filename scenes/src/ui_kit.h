#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_kit.h"
#include "engine/ui/ui_palette.h"
#include "engine/ui/ui_place.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace tessaro::scenes {

// Small helpers for laying out screens in reference pixels.
using Place = engine::UiPlace;
using Anchor = engine::UiAnchor;
using engine::CreateWidget;

// The screens' colours, and the game's own: the night behind them.
struct Palette : engine::UiPalette {
    static constexpr engine::Color Night{0.06f, 0.07f, 0.16f, 1.0f};
};

using UiKit = engine::UiKit<engine::RichText>;
// The game's widgets: its generated pictures, rich text, and a click on
// every button.
const UiKit& Kit();

// The canvas every screen draws on, at the given drawing order.
engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder);
// The camera alone, for screens that bring their own backdrop.
void MakeCamera();

}  // namespace tessaro::scenes
