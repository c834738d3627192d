#pragma once

#include "engine/core/color.h"

namespace engine {
class JsonReader;
}

namespace tessaro {

// One colour pair a target may be painted with.
struct MonsterColorData {
    engine::Color bodyColor;
    engine::Color faceColor;

    static MonsterColorData FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
