#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"

using tessaro::app::ParseCommandLine;
using tessaro::app::ParsedCommandLine;
using Outcome = ParsedCommandLine::Outcome;

namespace {

ParsedCommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tessaro");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

// Every refusal is a result with its reason, never an exit: the process
// stays to say it (or, in a browser, to go on).
TEST(CommandLineTest, EveryRefusalIsAResultWithItsReason) {
    const auto rules = std::filesystem::temp_directory_path() / "tessaro-cli-rules.json";
    std::ofstream(rules) << "[1, 2]";
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--matches", "0"}, "--matches wants 1 or more"},
        {{"--matches", "-3"}, "--matches wants 1 or more"},
        {{"--matches", "two"}, "--matches wants a number, not \"two\""},
        {{"--matches", "3x"}, "--matches wants a number, not \"3x\""},
        {{"--max-seconds", "0"}, "--max-seconds wants a positive number"},
        {{"--max-seconds", "-1"}, "--max-seconds wants a positive number"},
        {{"--max-seconds", "nan"}, "--max-seconds wants"},
        {{"--at", "-1"}, "--at wants seconds, zero or more"},
        {{"--bot-seed", "-1"}, "--bot-seed wants a number, not \"-1\""},
        {{"--shared-seed", "18446744073709551616"}, "--shared-seed wants a number"},
        {{"--bot", "lucky"}, "--bot is perfect, random, quitter or skilled:S"},
        {{"--bot", "skilled:2"}, "--bot is perfect, random, quitter or skilled:S"},
        {{"--log"}, "--log needs a value"},
        {{"--headless", "--data-dir"}, "--data-dir needs a value"},
        {{"--no-such-option"}, "unknown option \"--no-such-option\""},
        {{"--no-platform", "--matches", "2"}, "--no-platform plays without the platform"},
        {{"--no-platform", "--shared-seed", "4"}, "--no-platform plays without the platform"},
        {{"--tournament", "Pro Cup", "--no-platform"}, "--no-platform plays without the platform"},
        {{"--rules", "/no/such/rules.json"}, "/no/such/rules.json"},
        {{"--rules", rules.string()},
         "the rules file " + rules.string() + " must hold a JSON object"},
        // The first refusal is the one said.
        {{"--matches", "0", "--at", "-1"}, "--matches wants 1 or more"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = Parse(c.args);
        std::string given;
        for (const std::string& arg : c.args) given += arg + " ";
        EXPECT_EQ(parsed.outcome, Outcome::Refused) << given;
        EXPECT_NE(parsed.refusal.find(c.reason), std::string::npos)
            << given << "said: " << parsed.refusal;
    }
    std::filesystem::remove(rules);
}

TEST(CommandLineTest, ARunCarriesItsOptionsAndHelpOrVersionComeFirst) {
    const ParsedCommandLine run =
        Parse({"--headless", "--bot", "skilled:0.5", "--matches", "3", "--max-seconds", "2.5",
               "--at", "0", "--shared-seed", "18446744073709551615", "--data-dir", "here"});
    ASSERT_EQ(run.outcome, Outcome::Run) << run.refusal;
    EXPECT_TRUE(run.options.headless);
    EXPECT_EQ(run.options.bot, "skilled:0.5");
    EXPECT_EQ(run.options.matches, 3);
    EXPECT_EQ(run.options.maxSeconds, 2.5);
    EXPECT_EQ(run.options.screenshotAt, 0.0);
    EXPECT_EQ(run.options.sharedSeed, 18446744073709551615ull);
    EXPECT_EQ(run.options.dataDir, std::filesystem::path("here"));

    EXPECT_EQ(Parse({"--help", "--matches", "0"}).outcome, Outcome::Help);
    EXPECT_EQ(Parse({"--version"}).outcome, Outcome::Version);
    EXPECT_EQ(Parse({"--matches", "0", "--help"}).outcome, Outcome::Refused);
}
