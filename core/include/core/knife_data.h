#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class JsonReader;
class Sprite;
}  // namespace engine

namespace tessaro {

// One knife of the catalogue; its position in the catalogue is its identity.
struct KnifeData {
    // Designer's label; not used by code.
    std::string name;
    // Pro (cash) and practice matches needed, 0 to 50.
    std::int32_t proGamesToUnlock = 0;
    std::int32_t practiceGamesToUnlock = 0;
    // The knife as drawn everywhere, and the glow behind it in the selected-knife view.
    std::shared_ptr<engine::Sprite> knifeSprite;
    std::shared_ptr<engine::Sprite> flareSprite;
    // Its position in the catalogue, written by the selection screen when it binds items.
    mutable std::int32_t index = 0;

    // Both thresholds met by the stored counters, read at each call.
    bool IsUnlocked() const;

    static KnifeData FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
