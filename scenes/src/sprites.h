#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace tessaro::scenes {

// A picture of the generated set, by its name ("knife_3").
inline std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
    return engine::Resources::LoadSprite("Sprites/" + name);
}

}  // namespace tessaro::scenes
