/*
 * Checks how the level, knife and colour catalogues load, refuse bad data and are drawn from.
 * Draws are made predictable by setting matchInProgress and queueing fractions in
 * Platform().sharedValues, which the draws then take in order. Tests of bad data write their own
 * catalogue, restart the engine and read the captured log, where a dropped level shows as a
 * warning and a refused catalogue as an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/game_param.h"
#include "core/knives_data.h"
#include "core/levels_data.h"
#include "core/monster_colors_data.h"
#include "engine/core/log.h"
#include "support/game_fixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace tessaro {
namespace {

class CatalogueTest : public testing_support::GameTest {
protected:
    // A resources folder of the test's own with one catalogue in it.
    void WriteCatalogue(const std::string& name, const std::string& json) {
        const auto folder = Folder() / "resources";
        std::filesystem::create_directories(folder / "Data");
        // The stream is a temporary, closed by the end of the statement, so the file is complete
        // before the engine restarts.
        std::ofstream(folder / "Data" / (name + ".json")) << json;
        UseResources(folder);
        // A catalogue is kept once loaded, and a failed load is remembered too, so without the
        // restart the next GetFile could answer from the file before. The restart comes after
        // UseResources so that the engine starts on the new folder.
        RestartEngine();
    }
};

TEST_F(CatalogueTest, TheShippedCataloguesLoadAndHoldEnough) {
    // Capturing starts before the first GetFile, so that errors logged during loading are counted
    // at the end.
    LogCapture log;
    const auto levels = LevelsData::GetFile();
    ASSERT_NE(levels, nullptr);
    for (const auto* list : {&levels->veryEasyLevels, &levels->easyLevels, &levels->mediumLevels,
                             &levels->hardLevels}) {
        EXPECT_GE(list->size(), 3u);
    }
    const auto colors = MonsterColorsData::GetFile();
    ASSERT_NE(colors, nullptr);
    EXPECT_GE(colors->data.size(), 8u);
    const auto knives = KnivesData::GetFile();
    ASSERT_NE(knives, nullptr);
    EXPECT_GE(knives->data.size(), 8u);
    EXPECT_TRUE(knives->data[1].IsUnlocked()) << "the knife chosen on a fresh install";
    for (const KnifeData& knife : knives->data) EXPECT_NE(knife.knifeSprite, nullptr) << knife.name;
    EXPECT_EQ(LevelsData::GetFile(), levels) << "kept once loaded";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CatalogueTest, DifficultyFollowsTheTargetsDestroyedThenTheWeights) {
    Platform().matchInProgress = true;
    Data::Init();
    // The draw is made for every level: the first two ignore it.
    Platform().sharedValues = {0.99f, 0.99f};
    // By the weights a draw of 0.99 would give Hard, so VeryEasy here and Easy after one destroyed
    // target come from the count alone.
    EXPECT_EQ(LevelsData::DrawDifficulty(), Data::LevelDifficulty::VeryEasy);
    Data::GameOverData()->MonstersCount = 1;
    EXPECT_EQ(LevelsData::DrawDifficulty(), Data::LevelDifficulty::Easy);
    EXPECT_EQ(Platform().sharedDraws, 2);

    Data::GameOverData()->MonstersCount = 2;
    // Defaults 10, 60, 40: r in 0..109; Easy up to 10, Medium up to 70, Hard above.
    const struct {
        // The fraction is scaled by the weights' sum, 110, and rounded down: 10.5 / 110 gives r =
        // 10, still Easy because the limit is inclusive, and 11.5 / 110 gives 11, the first
        // Medium. In the same way 70 is the last Medium and 71 the first Hard. The added half
        // keeps each value clear of floating-point rounding at the whole number.
        float f;
        Data::LevelDifficulty expected;
    } cases[] = {
        {0.0f, Data::LevelDifficulty::Easy},          {10.5f / 110, Data::LevelDifficulty::Easy},
        {11.5f / 110, Data::LevelDifficulty::Medium}, {70.5f / 110, Data::LevelDifficulty::Medium},
        {71.5f / 110, Data::LevelDifficulty::Hard},   {0.999f, Data::LevelDifficulty::Hard}};
    for (const auto& c : cases) {
        Platform().sharedValues = {c.f};
        EXPECT_EQ(LevelsData::DrawDifficulty(), c.expected) << c.f;
    }

    GameParam::InitWith(
        {{"easy_level_chance", 0}, {"medium_level_chance", 100}, {"hard_level_chance", 0}});
    // The sum is now 100 and the Easy limit 0. Fractions 0.0 and 0.005 both give r = 0, which the
    // inclusive limit still counts as Easy; 0.5 gives 50 and 0.999 gives 99, both within the
    // Medium limit of 100.
    Platform().sharedValues = {0.0f, 0.005f, 0.5f, 0.999f};
    EXPECT_EQ(LevelsData::DrawDifficulty(), Data::LevelDifficulty::Easy);
    EXPECT_EQ(LevelsData::DrawDifficulty(), Data::LevelDifficulty::Easy);
    EXPECT_EQ(LevelsData::DrawDifficulty(), Data::LevelDifficulty::Medium);
    EXPECT_EQ(LevelsData::DrawDifficulty(), Data::LevelDifficulty::Medium);

    GameParam::InitWith(
        {{"easy_level_chance", 0}, {"medium_level_chance", 0}, {"hard_level_chance", 0}});
    // With weights that sum to zero there is nothing to share out, and Easy is the result even for
    // a draw of 0.7.
    Platform().sharedValues = {0.7f};
    EXPECT_EQ(LevelsData::DrawDifficulty(), Data::LevelDifficulty::Easy);
}

TEST_F(CatalogueTest, LevelChoiceLogsItsDifficultyAndDrawsUniformly) {
    const auto levels = LevelsData::GetFile();
    ASSERT_NE(levels, nullptr);
    LogCapture log;
    Platform().matchInProgress = true;
    // The lowest fraction must pick the first level and one just under 1 the last, so neither end
    // of the list is out of reach. Comparing addresses shows that the level returned is the
    // catalogue's own entry, not a copy.
    Platform().sharedValues = {0.0f, 0.999f};
    EXPECT_EQ(&levels->GetRandomLevelData(Data::LevelDifficulty::Hard),
              &levels->hardLevels.front());
    EXPECT_EQ(&levels->GetRandomLevelData(Data::LevelDifficulty::Hard), &levels->hardLevels.back());
    const auto lines = log.Find(LogLevel::Info, "Level Difficulty: ");
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "Level Difficulty: Hard");
}

TEST_F(CatalogueTest, InclusiveRanges) {
    std::set<int> seen;
    // With even draws, the chance that 400 of them miss one of four values is negligible, so a
    // missing 1 or 4 means that an end of the range is excluded.
    for (int i = 0; i < 400; ++i) seen.insert(RangedInt(1, 4).GetIntRandomValue());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(RangedInt(3, 3).GetIntRandomValue(), 3);
}

TEST_F(CatalogueTest, ColourPairsAreDrawnThroughTheSharedEntryPoint) {
    const auto colors = MonsterColorsData::GetFile();
    ASSERT_NE(colors, nullptr);
    Platform().matchInProgress = true;
    // A draw from another random source would ignore these two fractions and could return any
    // pair, so hitting the first and then the last shows where the values come from.
    Platform().sharedValues = {0.0f, 0.999f};
    EXPECT_EQ(&colors->GetRandomColorData(), &colors->data.front());
    EXPECT_EQ(&colors->GetRandomColorData(), &colors->data.back());
}

TEST_F(CatalogueTest, KnivesUnlockWhenBothCountersReachTheirThresholds) {
    KnifeData knife;
    knife.proGamesToUnlock = 5;
    knife.practiceGamesToUnlock = 3;
    const struct {
        int pro;
        int practice;
        bool unlocked;
    } cases[] = {{4, 10, false}, {5, 3, true}, {5, 2, false}, {9, 9, true}, {0, 0, false}};
    // The pair 5 and 3 meets both thresholds exactly and unlocks; 4 with 10 and 5 with 2 each miss
    // one, and a surplus in the other counter does not make up for it.
    for (const auto& c : cases) {
        Data::SetCountOfProGamesPlayed(c.pro);
        Data::SetCountOfPracticeGamesPlayed(c.practice);
        EXPECT_EQ(knife.IsUnlocked(), c.unlocked) << c.pro << " pro, " << c.practice << " practice";
    }
    // Both counters go back to zero, so the next check shows that a default KnifeData asks for no
    // games at all.
    Data::SetCountOfProGamesPlayed(0);
    Data::SetCountOfPracticeGamesPlayed(0);
    EXPECT_TRUE(KnifeData{}.IsUnlocked()) << "no thresholds: unlocked from the first launch";
}

// One bad level costs that level, not the catalogue: it is left out with
// its reason, and a difficulty left with none plays the nearest one's.
TEST_F(CatalogueTest, ABadLevelIsLeftOutAndTheOthersPlay) {
    // A complete, valid level, used to fill the lists around the bad one so that the catalogue as
    // a whole stays usable.
    const std::string good = R"({"name": "Good", "enemyHealth": {"min": 2, "max": 2},
        "rotatingSpeed": {"min": 100, "max": 130}, "coinChance": 50, "coinsCount": {"min": 1, "max": 2},
        "staticKnifeChance": 0, "staticKnivesCount": {"min": 0, "max": 0}, "obstacleChance": 0,
        "obstaclesCount": {"min": 0, "max": 0}, "lerpTypes": ["EaseInOutQuad"]})";
    const struct {
        const char* level;
        const char* problem;
    } cases[] = {
        {R"({"name": "Bad", "enemyHealth": {"min": 5, "max": 3}})",
         "Data/LevelsData.json: easyLevels[1].enemyHealth has min 5 greater than max 3; that level "
         "is left out"},
        {R"({"name": "Bad", "enemyHealth": {"min": 1, "max": 3}, "lerpTypes": ["Wobbly"]})",
         "easyLevels[1].lerpTypes[0] is \"Wobbly\", not an easing curve"},
        {R"({"name": "Bad", "coinChance": "often"})", "easyLevels[1].coinChance is \"often\""},
    };
    for (const auto& c : cases) {
        // The bad level goes second in the easy list, hence index 1 in the expected problems. The
        // medium list is left empty on purpose, to force the fallback checked at the end of the
        // loop.
        WriteCatalogue("LevelsData", R"({"veryEasyLevels": [)" + good + R"(], "easyLevels": [)" +
                                         good + ", " + c.level +
                                         R"(], "mediumLevels": [], "hardLevels": [)" + good + "]}");
        LogCapture log;
        const auto levels = LevelsData::GetFile();
        ASSERT_NE(levels, nullptr) << c.level;
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.problem)) << c.problem;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no usable Medium level"));
        ASSERT_EQ(levels->easyLevels.size(), 1u);
        EXPECT_EQ(levels->easyLevels[0].name, "Good");
        // Medium draws go to Easy, the nearest difficulty below.
        EXPECT_EQ(&levels->GetRandomLevelData(Data::LevelDifficulty::Medium),
                  &levels->easyLevels[0]);
    }
}

// A catalogue is refused whole, with a null result and an error, when its text does not parse,
// when a list is of the wrong type or when no usable level remains. The second case gets there
// through its only level, which is dropped for a min of 5 above a max of 3.
TEST_F(CatalogueTest, BadCataloguesAreRefusedNamingTheFileAndTheField) {
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"veryEasyLevels": [], "easyLevels": [], "mediumLevels": [], "hardLevels": []})",
         "Data/LevelsData.json: the document holds no usable level"},
        {R"({"veryEasyLevels": [{"enemyHealth": {"min": 5, "max": 3}}], "easyLevels": [], "mediumLevels": [],
             "hardLevels": []})",
         "Data/LevelsData.json: the document holds no usable level"},
        {R"({"veryEasyLevels": "many", "easyLevels": [], "mediumLevels": [], "hardLevels": []})",
         "Data/LevelsData.json: veryEasyLevels is not a list"},
        {R"({"veryEasy)", "Data/LevelsData.json: is not valid JSON"},
    };
    for (const auto& c : cases) {
        // Each case restarts the engine here, so the failure remembered from the case before
        // cannot hide this one's error.
        WriteCatalogue("LevelsData", c.json);
        LogCapture log;
        EXPECT_EQ(LevelsData::GetFile(), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem)) << c.problem;
        // Logged once, not at every request.
        const std::size_t errors = log.Count(LogLevel::Error);
        // The result is ignored: the call is made only to see that a second request adds no error
        // to the log.
        LevelsData::GetFile();
        EXPECT_EQ(log.Count(LogLevel::Error), errors);
    }
    WriteCatalogue("MonsterColorsData",
                   R"({"data": [{"bodyColor": "#12345", "faceColor": [1, 1, 1]}]})");
    // A new capture, so the errors of the level cases above cannot satisfy the check. The colour
    // is refused for having five hex digits, and the message must name both the entry and the
    // field.
    LogCapture log;
    EXPECT_EQ(MonsterColorsData::GetFile(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data[0].bodyColor is \"#12345\", not a colour"));
}

}  // namespace
}  // namespace tessaro
