/*
 * Builds one level description from JSON and checks its numbers as it reads them.
 * LevelData::FromJson hands minimum and maximum pairs to ReadRange and chances to ReadChance, and
 * matches curve names against the table that ToString also uses. Bad values are reported through
 * the reader's Fail while reading goes on, so the caller must look at the collected problems
 * before it uses the level.
 */
#include "core/level_data.h"

#include "engine/resources/json_reader.h"

namespace tessaro {
namespace {

// The one list of curve names, searched by name when reading and by value when printing. The
// spelling here, "Liner" included, is what data files must use, letter case and all.
const std::vector<std::pair<std::string_view, LerpType>>& LerpTypeNames() {
    static const std::vector<std::pair<std::string_view, LerpType>> names = {
        {"Liner", LerpType::Liner},
        {"EaseInQuad", LerpType::EaseInQuad},
        {"EaseOutQuad", LerpType::EaseOutQuad},
        {"EaseInOutQuad", LerpType::EaseInOutQuad},
        {"EaseInCubic", LerpType::EaseInCubic},
        {"EaseOutCubic", LerpType::EaseOutCubic},
        {"EaseInOutCubic", LerpType::EaseInOutCubic},
        {"EaseInQuart", LerpType::EaseInQuart},
        {"EaseOutQuart", LerpType::EaseOutQuart},
        {"EaseInOutQuart", LerpType::EaseInOutQuart},
        {"EaseInQuint", LerpType::EaseInQuint},
        {"EaseOutQuint", LerpType::EaseOutQuint},
        {"EaseInOutQuint", LerpType::EaseInOutQuint},
    };
    return names;
}

// Reads an object with "min" and "max" and reports at most one fault in their order or size. With
// lowest 1, {3, 5} passes, {5, 3} is reported as reversed and {0, 4} as too low; equal ends are
// fine. The range is returned in each case.
RangedInt ReadRange(engine::JsonReader& reader, std::string_view key, std::int32_t lowest) {
    engine::JsonReader range = reader.Object(key);
    const RangedInt value{range.Int("min"), range.Int("max")};
    if (value.min > value.max) {
        reader.Fail(key, "has min " + std::to_string(value.min) + " greater than max " +
                             std::to_string(value.max));
    } else if (value.min < lowest) {
        reader.Fail(key,
                    "has min " + std::to_string(value.min) + " below " + std::to_string(lowest));
    }
    return value;
}

// Both 0 and 100 are allowed. A number outside is reported and returned unchanged, not clamped.
std::int32_t ReadChance(engine::JsonReader& reader, std::string_view key) {
    const std::int32_t chance = reader.Int(key);
    if (chance < 0 || chance > 100)
        reader.Fail(key, "is " + std::to_string(chance) + ", not 0 to 100");
    return chance;
}

}  // namespace

const char* ToString(LerpType type) {
    for (const auto& [name, value] : LerpTypeNames()) {
        // data() may serve as a C string only because the table's views cover whole string
        // literals, which end in a null and live as long as the program.
        if (value == type) return name.data();
    }
    return "Liner";
}

LevelData LevelData::FromJson(engine::JsonReader& reader) {
    LevelData level;
    level.name = reader.Text("name", std::string());
    // Health and speed must start at 1 or more, while the counts further down may be 0.
    level.enemyHealth = ReadRange(reader, "enemyHealth", 1);
    level.rotatingSpeed = ReadRange(reader, "rotatingSpeed", 1);
    level.coinChance = ReadChance(reader, "coinChance");
    level.coinsCount = ReadRange(reader, "coinsCount", 0);
    level.staticKnifeChance = ReadChance(reader, "staticKnifeChance");
    level.staticKnivesCount = ReadRange(reader, "staticKnivesCount", 0);
    level.obstacleChance = ReadChance(reader, "obstacleChance");
    level.obstaclesCount = ReadRange(reader, "obstaclesCount", 0);
    reader.List(
        "lerpTypes",
        [&](engine::JsonReader& element) {
            // Checked first because the conversion below needs a string. A bad element is reported
            // and skipped, and the rest of the list is still read.
            if (!element.Value().is_string()) {
                element.Fail("is not the name of an easing curve");
                return;
            }
            const std::string text = element.Value().get<std::string>();
            for (const auto& [curveName, curve] : LerpTypeNames()) {
                if (curveName == text) {
                    // Curves keep file order, and a name listed twice is stored twice.
                    level.lerpTypes.push_back(curve);
                    return;
                }
            }
            element.Fail("is \"" + text + "\", not an easing curve (Liner, EaseInQuad, ...)");
        },
        true);
    return level;
}

}  // namespace tessaro
