#pragma once

#include <cstddef>
#include <string>

#include "engine/core/color.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_kit.h"
#include "engine/ui/ui_palette.h"
#include "engine/ui/ui_place.h"

namespace engine {
class Text;
}  // namespace engine

// The platform's screens, laid out in reference pixels (1080 × 1920, y up,
// anchors in fractions of the parent).
namespace platform::ui {

using Place = engine::UiPlace;
using Anchor = engine::UiAnchor;
using engine::CreateWidget;

// The screens' colours, and the platform's own.
struct Palette : engine::UiPalette {
    // What is said in passing, or not there yet.
    static constexpr engine::Color Faint{0.66f, 0.68f, 0.88f, 1.0f};
    // Words on a bright pill.
    static constexpr engine::Color Ink{0.13f, 0.09f, 0.27f, 1.0f};
};

using UiKit = engine::UiKit<engine::Text>;
// The platform's widgets: the generated pictures and plain text on one line
// (no tags: names come from data).
const UiKit& Kit();

// A name from elsewhere cut to `most` bytes (not inside a character) and an
// ellipsis, so that it keeps to its column.
std::string Shortened(const std::string& name, std::size_t most);

}  // namespace platform::ui
