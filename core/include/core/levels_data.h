#pragma once

#include <memory>
#include <vector>

#include "core/data.h"
#include "core/level_data.h"

namespace tessaro {

// The level catalogue: one list of level descriptions per difficulty.
struct LevelsData {
    std::vector<LevelData> veryEasyLevels;
    std::vector<LevelData> easyLevels;
    std::vector<LevelData> mediumLevels;
    std::vector<LevelData> hardLevels;

    // Loaded from the resources as "Data/LevelsData"; nothing (logged) when it
    // cannot be, or when it holds no usable level. A bad level is left out
    // with a warning naming it and why; the others still play.
    static std::shared_ptr<const LevelsData> GetFile();
    // One entry of the difficulty's list, every entry equally likely; logs the
    // difficulty. A list left empty takes the nearest difficulty's, the easier first.
    const LevelData& GetRandomLevelData(Data::LevelDifficulty difficulty) const;
    const std::vector<LevelData>& ListOf(Data::LevelDifficulty difficulty) const;
    // The difficulty of the next level: the first target VeryEasy, the second
    // Easy, then by the match parameters' weights. Always makes its draw.
    static Data::LevelDifficulty DrawDifficulty();

    static LevelsData FromJson(engine::JsonReader& reader);
};

const char* ToString(Data::LevelDifficulty difficulty);

}  // namespace tessaro
