#pragma once

#include <memory>
#include <vector>

#include "core/monster_color_data.h"

namespace tessaro {

// The colour catalogue.
struct MonsterColorsData {
    std::vector<MonsterColorData> data;

    // Loaded from the resources as "Data/MonsterColorsData".
    static std::shared_ptr<const MonsterColorsData> GetFile();
    // One pair, every pair equally likely.
    const MonsterColorData& GetRandomColorData() const;

    static MonsterColorsData FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
