/*
 * Loads the levels in four difficulty lists, draws the difficulty for the next target and picks a
 * random level of it. FromJson drops levels with problems and accepts the file as long as one
 * level is left in some list. GetRandomLevelData relies on that: when the wanted list is empty, it
 * borrows from the nearest one that is not. The draws go through Data::GetRandomNumber, so their
 * number and order matter wherever the random sequence is shared.
 */
#include "core/levels_data.h"

#include <string>

#include "core/game_param.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace tessaro {

const char* ToString(Data::LevelDifficulty difficulty) {
    switch (difficulty) {
        case Data::LevelDifficulty::VeryEasy: return "VeryEasy";
        case Data::LevelDifficulty::Easy: return "Easy";
        case Data::LevelDifficulty::Medium: return "Medium";
        case Data::LevelDifficulty::Hard: return "Hard";
    }
    return "VeryEasy";
}

std::shared_ptr<const LevelsData> LevelsData::GetFile() {
    return engine::Resources::Load<LevelsData>("Data/LevelsData");
}

// Needs at least one level in some list; FromJson reports a file that has none. The reference
// points into this object, so keep the pointer from GetFile while using it.
const LevelData& LevelsData::GetRandomLevelData(Data::LevelDifficulty difficulty) const {
    engine::Log::Info("levels", std::string("Level Difficulty: ") + ToString(difficulty));
    const std::vector<LevelData>* list = &ListOf(difficulty);
    // A difficulty left with no level takes the nearest one's, the easier first.
    const int wanted = static_cast<int>(difficulty);
    // For an empty Hard list (3) this tries Medium (2), then Easy (1), then VeryEasy (0). Three
    // steps reach from one end to the other. It depends on the enum values running from 0 to 3 in
    // order of difficulty.
    for (int step = 1; list->empty() && step <= 3; ++step) {
        for (const int other : {wanted - step, wanted + step}) {
            // Skips places off either end, and keeps the harder neighbour from replacing an easier
            // one just found at the same distance.
            if (other < 0 || other > 3 || !list->empty()) continue;
            list = &ListOf(static_cast<Data::LevelDifficulty>(other));
        }
    }
    const std::int32_t index = Data::GetRandomNumber(0, static_cast<std::int32_t>(list->size()));
    return (*list)[static_cast<std::size_t>(index)];
}

// The first two targets have fixed difficulties; from the third on, the number drawn is compared
// with the chances set by the match rules.
Data::LevelDifficulty LevelsData::DrawDifficulty() {
    // Drawn for every level, the first two included, so that later shared draws line up.
    const std::int32_t r = Data::GetRandomNumber(0, GameParam::totalLevelChanceValue());
    // Without game-over data, no monster counts as destroyed yet.
    const std::int32_t destroyed = Data::GameOverData() ? Data::GameOverData()->MonstersCount : 0;
    if (destroyed == 0) return Data::LevelDifficulty::VeryEasy;
    if (destroyed == 1) return Data::LevelDifficulty::Easy;
    const std::int32_t easy = GameParam::easyLevelChanceValue();
    const std::int32_t medium = GameParam::mediumLevelChanceValue();
    // The limits are inclusive: with easy 50 and medium 30, 0 to 50 gives Easy, 51 to 80 Medium
    // and anything above Hard.
    if (r <= easy) return Data::LevelDifficulty::Easy;
    if (r <= easy + medium) return Data::LevelDifficulty::Medium;
    return Data::LevelDifficulty::Hard;
}

LevelsData LevelsData::FromJson(engine::JsonReader& reader) {
    LevelsData levels;
    // A bad level is left out with its reasons; the others still play.
    const auto read = [&](std::string_view key, std::vector<LevelData>& list) {
        reader.List(
            key,
            [&](engine::JsonReader& element) {
                std::vector<std::string> problems;
                // A separate reader with its own problem list lets one level be judged alone,
                // without its faults counting against the whole file. It keeps the element's file
                // and path for the messages.
                engine::JsonReader own(element.Value(), element.File(), problems, element.Path());
                LevelData level = LevelData::FromJson(own);
                if (problems.empty()) {
                    list.push_back(std::move(level));
                    return;
                }
                // One warning for each problem, so a level with three faults logs three lines.
                for (const std::string& problem : problems) {
                    engine::Log::Warning("resources", problem + "; that level is left out");
                }
            },
            false);
    };
    read("veryEasyLevels", levels.veryEasyLevels);
    read("easyLevels", levels.easyLevels);
    read("mediumLevels", levels.mediumLevels);
    read("hardLevels", levels.hardLevels);
    if (levels.veryEasyLevels.empty() && levels.easyLevels.empty() && levels.mediumLevels.empty() &&
        levels.hardLevels.empty()) {
        reader.Fail("holds no usable level");
        return levels;
    }
    // Warns once at load for each empty list, since GetRandomLevelData borrows from another list
    // without logging it.
    for (const Data::LevelDifficulty difficulty :
         {Data::LevelDifficulty::VeryEasy, Data::LevelDifficulty::Easy,
          Data::LevelDifficulty::Medium, Data::LevelDifficulty::Hard}) {
        if (!levels.ListOf(difficulty).empty()) continue;
        engine::Log::Warning("resources", reader.File() + ": no usable " + ToString(difficulty) +
                                              " level; " + ToString(difficulty) +
                                              " targets take the nearest difficulty's levels");
    }
    return levels;
}

const std::vector<LevelData>& LevelsData::ListOf(Data::LevelDifficulty difficulty) const {
    switch (difficulty) {
        case Data::LevelDifficulty::VeryEasy: return veryEasyLevels;
        case Data::LevelDifficulty::Easy: return easyLevels;
        case Data::LevelDifficulty::Medium: return mediumLevels;
        case Data::LevelDifficulty::Hard: return hardLevels;
    }
    return veryEasyLevels;
}

}  // namespace tessaro
