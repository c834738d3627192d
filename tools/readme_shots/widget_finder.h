#pragma once

#include <optional>
#include <string>

#include "engine/core/vector2.h"

namespace engine {
class SceneObject;
}

namespace readme_shots {

// A widget by its object's name, as a player would look for it on screen:
// in the objects kept across loads, then in the active scene, the first in
// hierarchy order among those shown. Nothing when none shows.
engine::SceneObject* FindShownWidget(const std::string& name);

// Where the widget shows, in screen pixels (origin at the bottom left).
std::optional<engine::Vector2> ScreenPointOf(const engine::SceneObject& widget);

}  // namespace readme_shots
