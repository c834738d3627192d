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

const LevelData& LevelsData::GetRandomLevelData(Data::LevelDifficulty difficulty) const {
    engine::Log::Info("levels", std::string("Level Difficulty: ") + ToString(difficulty));
    const std::vector<LevelData>* list = &veryEasyLevels;
    switch (difficulty) {
        case Data::LevelDifficulty::VeryEasy: list = &veryEasyLevels; break;
        case Data::LevelDifficulty::Easy: list = &easyLevels; break;
        case Data::LevelDifficulty::Medium: list = &mediumLevels; break;
        case Data::LevelDifficulty::Hard: list = &hardLevels; break;
    }
    const std::int32_t index = Data::GetRandomNumber(0, static_cast<std::int32_t>(list->size()));
    return (*list)[static_cast<std::size_t>(index)];
}

Data::LevelDifficulty LevelsData::DrawDifficulty() {
    // Drawn for every level, the first two included, so that later shared draws line up.
    const std::int32_t r = Data::GetRandomNumber(0, GameParam::totalLevelChanceValue());
    const std::int32_t destroyed = Data::GameOverData() ? Data::GameOverData()->MonstersCount : 0;
    if (destroyed == 0) return Data::LevelDifficulty::VeryEasy;
    if (destroyed == 1) return Data::LevelDifficulty::Easy;
    const std::int32_t easy = GameParam::easyLevelChanceValue();
    const std::int32_t medium = GameParam::mediumLevelChanceValue();
    if (r <= easy) return Data::LevelDifficulty::Easy;
    if (r <= easy + medium) return Data::LevelDifficulty::Medium;
    return Data::LevelDifficulty::Hard;
}

LevelsData LevelsData::FromJson(engine::JsonReader& reader) {
    LevelsData levels;
    const auto read = [&](std::string_view key, std::vector<LevelData>& list) {
        reader.List(
            key, [&](engine::JsonReader& element) { list.push_back(LevelData::FromJson(element)); },
            true);
    };
    read("veryEasyLevels", levels.veryEasyLevels);
    read("easyLevels", levels.easyLevels);
    read("mediumLevels", levels.mediumLevels);
    read("hardLevels", levels.hardLevels);
    return levels;
}

}  // namespace tessaro
