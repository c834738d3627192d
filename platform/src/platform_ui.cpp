/*
 * Gives the platform's screens their one shared widget kit, made on the first call, and a way to
 * cut names to a byte limit.
 */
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

std::string Shortened(const std::string& name, std::size_t most) {
    if (name.size() <= most) return name;
    // UTF-8 continuation bytes look like 10xxxxxx; stepping back over them keeps a character
    // whole.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "\u2026";
}

}  // namespace platform::ui
