/*
 * Loads tables of match rules through InitWith and reads them back through the static getters. A
 * table replaces the whole set: keys it omits, cannot parse or gives out of range end at their
 * defaults, and the remaining keys still apply. Rules are logged as they are taken, with warnings
 * for those refused or unknown. The first getter call loads the defaults and logs as well, so a
 * test that counts log lines must either expect that line or trigger it before capturing.
 */
#include <gtest/gtest.h>

#include "core/game_param.h"
#include "engine/core/log.h"
#include "support/game_fixture.h"

using engine::LogCapture;
using engine::LogLevel;
using tessaro::GameParam;

namespace {

class GameParamTest : public testing_support::GameTest {};

// Shared by the tests of first use and of an empty table, which must end in the same state.
void ExpectDefaults() {
    EXPECT_EQ(GameParam::duration(), 120);
    EXPECT_FALSE(GameParam::isCash());
    EXPECT_EQ(GameParam::moves(), 50);
    EXPECT_EQ(GameParam::lives(), 5);
    EXPECT_EQ(GameParam::scoreDestroyedEnemyValue(), 300);
    EXPECT_EQ(GameParam::scoreDestroyedEnemyClearValue(), 500);
    EXPECT_EQ(GameParam::scoreHitEnemyValue(), 100);
    EXPECT_EQ(GameParam::scoreHitEnemyBonusValue(), 150);
    EXPECT_EQ(GameParam::movesHitEnemyBonusValue(), 2);
    EXPECT_EQ(GameParam::scorePerSecondLeftValue(), 10);
    EXPECT_EQ(GameParam::scorePerLifeLeftValue(), 100);
    EXPECT_EQ(GameParam::countOfKnivesForCleanMonsterValue(), 3);
    EXPECT_EQ(GameParam::easyLevelChanceValue(), 10);
    EXPECT_EQ(GameParam::mediumLevelChanceValue(), 60);
    EXPECT_EQ(GameParam::hardLevelChanceValue(), 40);
    // The three chances are weights, not percentages: 10 + 60 + 40 = 110, and nothing requires
    // them to add up to 100.
    EXPECT_EQ(GameParam::totalLevelChanceValue(), 110);
}

TEST_F(GameParamTest, FirstUseGivesTheDefaultsAndLogsItsOneRule) {
    // The capture has to exist before the first getter runs, because that call loads the defaults
    // and writes the line checked below.
    LogCapture log;
    ExpectDefaults();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].message, "!TQ time 120");
}

TEST_F(GameParamTest, EveryKeySetsItsFieldAndEmptyRulesGiveTheDefaults) {
    // The values all differ from the defaults, so a key that is ignored or wired to another field
    // shows up in the checks. Chances of zero are accepted, even when their total is zero.
    GameParam::InitWith({{"time", 90},
                         {"isCash", true},
                         {"moves", 20},
                         {"lives", 3},
                         {"score_destroyed_enemy", 310},
                         {"score_destroyed_enemy_clear", 510},
                         {"score_hit_enemy", 110},
                         {"score_hit_enemy_bonus", 160},
                         {"moves_hit_enemy_bonus", 4},
                         {"score_per_second_left", 11},
                         {"score_per_life_left", 101},
                         {"count_of_knives_for_clean_monster", 6},
                         {"easy_level_chance", 0},
                         {"medium_level_chance", 0},
                         {"hard_level_chance", 0}});
    EXPECT_EQ(GameParam::duration(), 90);
    EXPECT_TRUE(GameParam::isCash());
    EXPECT_EQ(GameParam::moves(), 20);
    EXPECT_EQ(GameParam::lives(), 3);
    EXPECT_EQ(GameParam::scoreDestroyedEnemyValue(), 310);
    EXPECT_EQ(GameParam::scoreDestroyedEnemyClearValue(), 510);
    EXPECT_EQ(GameParam::scoreHitEnemyValue(), 110);
    EXPECT_EQ(GameParam::scoreHitEnemyBonusValue(), 160);
    EXPECT_EQ(GameParam::movesHitEnemyBonusValue(), 4);
    EXPECT_EQ(GameParam::scorePerSecondLeftValue(), 11);
    EXPECT_EQ(GameParam::scorePerLifeLeftValue(), 101);
    EXPECT_EQ(GameParam::countOfKnivesForCleanMonsterValue(), 6);
    EXPECT_EQ(GameParam::totalLevelChanceValue(), 0);

    // A later match's rules that omit a key reset it, not keep the last value.
    GameParam::InitWith({});
    ExpectDefaults();
}

TEST_F(GameParamTest, EachRuleIsLoggedInTheTablesOrderAndUnknownOnesAreWarnedOf) {
    // Forces the first-use load now, so that its own line does not fall into the capture and shift
    // the indexes below.
    GameParam::duration();
    LogCapture log;
    GameParam::InitWith({{"lives", "3"}, {"isCash", false}, {"unknown", 2.5}, {"empty", {}}});
    // The lines for the four rules come before both warnings, which is why fixed indexes 0 to 3
    // can be used. An unknown rule is logged like the others and then warned of.
    ASSERT_EQ(log.Count(LogLevel::Info), 4u);
    EXPECT_EQ(log.Lines()[0].message, "!TQ lives 3");
    // A boolean is written with a capital letter, and a rule without a value is written as nothing
    // after the space.
    EXPECT_EQ(log.Lines()[1].message, "!TQ isCash False");
    EXPECT_EQ(log.Lines()[2].message, "!TQ unknown 2.5");
    EXPECT_EQ(log.Lines()[3].message, "!TQ empty ");
    ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "\"unknown\" (value \"2.5\") is not one the game knows"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"empty\""));
    EXPECT_EQ(GameParam::lives(), 3);
}

// Every rule keeps a match finite and its sums within reach: a value outside
// its range is warned of and takes the default, the other rules still apply.
TEST_F(GameParamTest, AValueOutsideItsRangeTakesTheDefault) {
    // Each row pairs a bad value with the getter that reads its field and the default it must
    // return.
    const struct {
        const char* key;
        platform::RuleValue value;
        std::int32_t (*read)();
        std::int32_t fallback;
    } cases[] = {
        {"time", 0, GameParam::duration, 120},
        {"time", -5, GameParam::duration, 120},
        {"time", 2147483647, GameParam::duration, 120},
        {"time", 3601, GameParam::duration, 120},
        {"moves", 0, GameParam::moves, 50},
        {"moves", 2147483647, GameParam::moves, 50},
        {"lives", 0, GameParam::lives, 5},
        {"lives", 101, GameParam::lives, 5},
        {"score_hit_enemy", 2147483647, GameParam::scoreHitEnemyValue, 100},
        {"score_per_second_left", -1, GameParam::scorePerSecondLeftValue, 10},
        {"hard_level_chance", -40, GameParam::hardLevelChanceValue, 40},
        {"moves_hit_enemy_bonus", 1001, GameParam::movesHitEnemyBonusValue, 2},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The easy chance of 7 differs from its default of 10, so reading 7 back shows that the
        // refused rule did not discard the rest of the table.
        GameParam::InitWith({{"easy_level_chance", 7}, {c.key, c.value}});
        EXPECT_EQ(c.read(), c.fallback) << c.key << " = " << c.value.Text();
        EXPECT_EQ(GameParam::easyLevelChanceValue(), 7);
        // Searching for the quoted key counts the warnings about this rule and leaves out those
        // about anything else.
        const auto warnings = log.Find(LogLevel::Warning, std::string("\"") + c.key + "\"");
        ASSERT_EQ(warnings.size(), 1u) << c.key << " = " << c.value.Text();
        EXPECT_NE(warnings[0].message.find("\"" + c.value.Text() + "\", outside its range"),
                  std::string::npos)
            << warnings[0].message;
    }
    // The edges are inside.
    GameParam::InitWith({{"time", 3600}, {"lives", 1}, {"score_hit_enemy", 0}});
    // 3600 seconds is taken although 3601 was refused above, and 1 life although 0 was. Zero
    // points for a hit is valid too, so a score rule may be switched off.
    EXPECT_EQ(GameParam::duration(), 3600);
    EXPECT_EQ(GameParam::lives(), 1);
    EXPECT_EQ(GameParam::scoreHitEnemyValue(), 0);
}

TEST_F(GameParamTest, RulesThatLetAScorePassThirtyTwoBitsAreWarnedOf) {
    {
        LogCapture log;
        GameParam::InitWith({});
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        // The bounds are compared as floating point, since the highest possible score may itself
        // be too large for 32 bits.
        EXPECT_LT(GameParam::ScoreBounds().second, 2147483647.0);
    }
    LogCapture log;
    // Both values are within their own ranges, so the excess shows only when they are combined.
    // The rules are kept and warned of, not replaced by defaults.
    GameParam::InitWith({{"time", 3600}, {"score_hit_enemy", 1000000}});
    EXPECT_GT(GameParam::ScoreBounds().second, 2147483647.0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a score stops there"));
}

TEST_F(GameParamTest, ValuesAreParsedFromTheirTextForm) {
    // Numbers may come as integers, as text with spaces around it or a leading plus, or as a
    // floating value that is whole.
    const struct {
        platform::RuleValue value;
        std::int32_t lives;
    } ints[] = {{7, 7}, {"7", 7}, {" 3 ", 3}, {"+4", 4}, {7.0, 7}};
    for (const auto& c : ints) {
        GameParam::InitWith({{"lives", c.value}});
        EXPECT_EQ(GameParam::lives(), c.lives) << c.value.Text();
    }
    // Text for a boolean is trimmed and compared without regard to case.
    const struct {
        platform::RuleValue value;
        bool isCash;
    } bools[] = {{true, true}, {"true", true}, {" TRUE ", true}, {"False", false}, {false, false}};
    for (const auto& c : bools) {
        GameParam::InitWith({{"isCash", c.value}});
        EXPECT_EQ(GameParam::isCash(), c.isCash) << c.value.Text();
    }
}

TEST_F(GameParamTest, AnUnparsableValueFallsBackToItsDefaultAndTheOthersStillApply) {
    // Parsing takes the whole value or nothing: "12x" does not become 12, 2.5 is not cut to 2, and
    // 99999999999 does not fit 32 bits. Types do not stand in for each other either, so true is no
    // number and "1" is no boolean.
    const struct {
        const char* key;
        platform::RuleValue value;
    } bad[] = {{"lives", "abc"},
               {"lives", ""},
               {"lives", 2.5},
               {"lives", "12x"},
               {"lives", "99999999999"},
               {"lives", true},
               {"isCash", "1"},
               {"isCash", "yes"},
               {"isCash", ""}};
    for (const auto& c : bad) {
        // Both values differ from the defaults of 5 and false, so the checks below can tell a fall
        // back to the default from a value left over from the previous table.
        GameParam::InitWith({{"lives", 2}, {"isCash", true}});  // a previous match's values
        LogCapture log;
        // The bad rule sits between two good ones, so the moves value of 9 shows that loading
        // carries on past it.
        GameParam::InitWith({{"time", 60}, {c.key, c.value}, {"moves", 9}});
        EXPECT_EQ(GameParam::duration(), 60);
        EXPECT_EQ(GameParam::moves(), 9);
        EXPECT_EQ(GameParam::lives(), 5) << c.key << " = " << c.value.Text();
        EXPECT_FALSE(GameParam::isCash()) << c.key << " = " << c.value.Text();
        const auto warnings = log.Find(LogLevel::Warning, std::string("\"") + c.key + "\"");
        ASSERT_EQ(warnings.size(), 1u) << c.key << " = " << c.value.Text();
        EXPECT_NE(warnings[0].message.find("\"" + c.value.Text() + "\""), std::string::npos);
    }
}

TEST_F(GameParamTest, LookupsOfTheOtherKinds) {
    // This table goes straight to the lookup and never becomes the current rules.
    const platform::MatchRules table{{"ratio", "0.25"}, {"name", "Practice"}, {"bad", "x"}};
    // The type of the fallback picks the kind of lookup, so the string ones need an explicit
    // std::string and not a bare literal.
    EXPECT_FLOAT_EQ(GameParam::GetValueOrDefault(table, "ratio", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(GameParam::GetValueOrDefault(table, "missing", 1.0f), 1.0f);
    LogCapture log;
    EXPECT_FLOAT_EQ(GameParam::GetValueOrDefault(table, "bad", 1.0f), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(GameParam::GetValueOrDefault(table, "name", std::string("none")), "Practice");
    EXPECT_EQ(GameParam::GetValueOrDefault(table, "missing", std::string("none")), "none");
}

}  // namespace
