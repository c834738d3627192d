/*
 * Reads the monsters' body and face colours from the JSON data file and hands out a random pair.
 * GetFile loads the list through Resources, and GetRandomColorData picks from it with Data's
 * random numbers.
 */
#include "core/monster_colors_data.h"

#include "core/data.h"
#include "engine/resources/resources.h"

namespace tessaro {

MonsterColorData MonsterColorData::FromJson(engine::JsonReader& reader) {
    // Values are matched by position, so this order must follow the order of the struct's fields.
    return {reader.ColorValue("bodyColor"), reader.ColorValue("faceColor")};
}

std::shared_ptr<const MonsterColorsData> MonsterColorsData::GetFile() {
    return engine::Resources::Load<MonsterColorsData>("Data/MonsterColorsData");
}

// Requires a non-empty list, as there is no fallback colour. The reference stays good only as long
// as this object.
const MonsterColorData& MonsterColorsData::GetRandomColorData() const {
    const std::int32_t index = Data::GetRandomNumber(0, static_cast<std::int32_t>(data.size()));
    return data[static_cast<std::size_t>(index)];
}

MonsterColorsData MonsterColorsData::FromJson(engine::JsonReader& reader) {
    MonsterColorsData colors;
    reader.List(
        "data",
        [&](engine::JsonReader& element) {
            colors.data.push_back(MonsterColorData::FromJson(element));
        },
        true);
    return colors;
}

}  // namespace tessaro
