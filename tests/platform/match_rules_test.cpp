#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "platform/match_rules_json.h"
#include "platform/rule_value.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

TEST(RuleValueTest, TextFormsAreWhatTheGameParses) {
    const struct {
        RuleValue value;
        const char* text;
    } cases[] = {
        {RuleValue(), ""}, {true, "True"},
        {false, "False"},  {7, "7"},
        {-12, "-12"},      {7.0, "7"},
        {2.5, "2.5"},      {0.1, "0.1"},
        {"abc", "abc"},    {std::string(" 3 "), " 3 "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Text(), c.text);
}

TEST(MatchRulesJsonTest, KeepsTheObjectsOrderAndKinds) {
    const auto json = nlohmann::ordered_json::parse(
        R"({"time": 90, "isCash": true, "lives": "3", "ratio": 0.5, "none": null, "list": [1, 2]})");
    const auto rules = MatchRulesFromJson(json);
    ASSERT_TRUE(rules.has_value());
    // The loop below runs to the size of the result and indexes two arrays of six, so a wrong size
    // has to stop the test here.
    ASSERT_EQ(rules->size(), 6u);
    const char* keys[] = {"time", "isCash", "lives", "ratio", "none", "list"};
    // Null gives empty text like a default value, and the array its JSON text without spaces.
    const char* texts[] = {"90", "True", "3", "0.5", "", "[1,2]"};
    for (std::size_t i = 0; i < rules->size(); ++i) {
        EXPECT_EQ((*rules)[i].first, keys[i]);
        EXPECT_EQ((*rules)[i].second.Text(), texts[i]);
    }
    EXPECT_FALSE(MatchRulesFromJson(nlohmann::ordered_json::array()).has_value());
}

}  // namespace
}  // namespace platform

// A rules file nested past the bound is refused by name, before it is read
// into values that the game would walk by recursion.
TEST(MatchRulesJsonTest, ARulesFileNestedDeepIsRefusedByName) {
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "deep.json";
    std::ofstream(file) << "{\"time\": " << std::string(70000, '[') << std::string(70000, ']')
                        << "}";
    std::string error;
    EXPECT_FALSE(platform::ReadMatchRulesFile(file, error));
    EXPECT_EQ(error, "the rules file " + file.string() + " nests deeper than 64 levels");
}

// What a rules file holds that the game does not know, or that no value of a
// rule could be, is left out with a short warning: never copied whole into a
// log or a replay.
TEST(MatchRulesJsonTest, ARulesFileKeepsOnlyWhatTheGameKnowsInAFewWords) {
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "rules.json";
    const std::string huge(1'000'000, 'x');
    std::ofstream(file) << R"({"time": 60, "unknown": 1, "lives": ")" << huge << R"("})";
    engine::LogCapture log;
    std::string error;
    const std::optional<platform::MatchRules> rules = platform::ReadMatchRulesFile(file, error);
    ASSERT_TRUE(rules) << error;
    ASSERT_EQ(rules->size(), 1u);
    EXPECT_EQ(rules->front().first, "time");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "rule \"unknown\" (value \"1\") is not one"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "(1000000 characters)\") is longer"));
    for (const auto& line : log.Find(engine::LogLevel::Warning, ""))
        EXPECT_LT(line.message.size(), 300u) << "a value copied whole";
}
