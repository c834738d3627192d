#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace tessaro::scenes {

// A picture of the generated set, by its name ("knife_3").
inline std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
    // Kept from call to call: a lookup allocates nothing once it has grown.
    thread_local std::string path;
    path.assign("Sprites/").append(name);
    return engine::Resources::LoadSprite(path);
}

}  // namespace tessaro::scenes
