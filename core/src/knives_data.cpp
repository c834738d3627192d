/*
 * Reads the knives from the JSON data file and decides which of them the player has unlocked.
 * KnivesData::GetFile loads the file through Resources, and KnivesData::FromJson builds each knife
 * with KnifeData::FromJson and numbers it by its place in the list. Problems go to the reader's
 * Fail, after which the helpers still return a value. IsUnlocked compares a knife's two thresholds
 * with the game counts that Data keeps.
 */
#include "core/knives_data.h"

#include "core/data.h"
#include "engine/resources/json_reader.h"
#include "engine/resources/resources.h"

namespace tessaro {
namespace {

// The message in ReadThreshold spells this limit out as 50, so the two must change together.
constexpr std::int32_t MaxGamesToUnlock = 50;

std::int32_t ReadThreshold(engine::JsonReader& reader, std::string_view key) {
    const std::int32_t games = reader.Int(key);
    if (games < 0 || games > MaxGamesToUnlock) {
        reader.Fail(key, "is " + std::to_string(games) + ", not 0 to 50");
    }
    return games;
}

// A required key is read without a fallback; an optional one that is missing or empty gives null
// without a complaint. A name whose picture cannot be loaded is reported and also gives null.
std::shared_ptr<engine::Sprite> ReadSprite(engine::JsonReader& reader, std::string_view key,
                                           bool required) {
    const std::string name = required ? reader.Text(key) : reader.Text(key, std::string());
    if (name.empty()) return nullptr;
    auto sprite = engine::Resources::LoadSprite("Sprites/" + name);
    if (!sprite) reader.Fail(key, "names the picture \"" + name + "\", which does not exist");
    return sprite;
}

}  // namespace

// Both thresholds must be reached: with 5 pro and 10 practice games asked for, 5 pro and 9
// practice games leave the knife locked. A threshold of 0 asks for nothing.
bool KnifeData::IsUnlocked() const {
    if (Data::CountOfProGamesPlayed() < proGamesToUnlock) return false;
    return Data::CountOfPracticeGamesPlayed() >= practiceGamesToUnlock;
}

KnifeData KnifeData::FromJson(engine::JsonReader& reader) {
    KnifeData knife;
    knife.name = reader.Text("name", std::string());
    knife.proGamesToUnlock = ReadThreshold(reader, "proGamesToUnlock");
    knife.practiceGamesToUnlock = ReadThreshold(reader, "practiceGamesToUnlock");
    knife.knifeSprite = ReadSprite(reader, "knifeSprite", true);
    knife.flareSprite = ReadSprite(reader, "flareSprite", false);
    return knife;
}

std::shared_ptr<const KnivesData> KnivesData::GetFile() {
    return engine::Resources::Load<KnivesData>("Data/KnivesData");
}

KnivesData KnivesData::FromJson(engine::JsonReader& reader) {
    KnivesData knives;
    reader.List(
        "data",
        [&](engine::JsonReader& element) {
            knives.data.push_back(KnifeData::FromJson(element));
            // Taken after the push, so the first knife gets 0. The index follows file order, and
            // reordering the file renumbers the knives.
            knives.data.back().index = static_cast<std::int32_t>(knives.data.size()) - 1;
        },
        true);
    // The stored choice defaults to the second knife.
    if (knives.data.size() < 2) reader.Fail("data", "needs at least two knives");
    return knives;
}

}  // namespace tessaro
