#include "platform_ui.h"

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace platform::ui {
namespace {

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return engine::Resources::LoadSprite("Sprites/" + name);
}

}  // namespace

const UiKit& Kit() {
    static const UiKit kit({.sprite = Picture, .wrapText = false});
    return kit;
}

}  // namespace platform::ui
