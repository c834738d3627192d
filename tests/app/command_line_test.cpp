/*
 * Checks how argument lists become a ParsedCommandLine: an outcome, the options of a run, or the
 * text of a refusal. Each test hands its lists to the Parse helper, which builds the argc and argv
 * that a main function would receive. Tables pair an input with the expected result, and the loops
 * name the failing input in their messages. Bad rules are tested with a real file on disk, written
 * before the table is walked and removed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

using tessaro::app::ParseCommandLine;
using tessaro::app::ParsedCommandLine;
using Outcome = ParsedCommandLine::Outcome;

namespace {

// The arguments are taken by value because argv needs writable characters that outlive the call.
// The program name goes in first, and the pointers are collected only after that insertion, since
// it may move the strings.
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
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is parsed. An array is valid JSON but not an object, which gets past a syntax check and
    // reaches the refusal wanted here.
    std::ofstream(rules) << "[1, 2]";
    const struct {
        std::vector<std::string> args;
        // A part of the refusal, not the whole of it. The seed 18446744073709551616 in the table
        // is 2^64, one more than 64 unsigned bits can hold.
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
        {{"--bot", "lucky"}, "--bot is perfect, random, quitter, ender or skilled:S"},
        {{"--bot", "skilled:2"}, "--bot is perfect, random, quitter, ender or skilled:S"},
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
        // An EXPECT lets the remaining cases run and the rules file be removed even when one
        // fails.
        EXPECT_EQ(parsed.outcome, Outcome::Refused) << given;
        EXPECT_NE(parsed.refusal.find(c.reason), std::string::npos)
            << given << "said: " << parsed.refusal;
    }
    std::filesystem::remove(rules);
}

TEST(CommandLineTest, ARunCarriesItsOptionsAndHelpOrVersionComeFirst) {
    // The values sit on the edges of what is accepted: zero seconds for --at, and 2^64 - 1 for the
    // shared seed, one below the number refused above.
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

    // Arguments count in the order given: help ahead of a bad value wins, while the same bad value
    // ahead of help is refused.
    EXPECT_EQ(Parse({"--help", "--matches", "0"}).outcome, Outcome::Help);
    EXPECT_EQ(Parse({"--version"}).outcome, Outcome::Version);
    EXPECT_EQ(Parse({"--matches", "0", "--help"}).outcome, Outcome::Refused);
}

// The game tells a replay's window where to open; what is not a place on
// the desktop is refused with what was given.
TEST(CommandLineTest, WindowAtTakesAPlaceOnTheDesktop) {
    using tessaro::app::WindowCorner;
    const struct {
        const char* value;
        // Empty means the value must be refused. The limits are those of a 32-bit int: 2147483647
        // is taken and 2147483648 is not.
        std::optional<WindowCorner> place;
    } cases[] = {
        {"600,40", WindowCorner{600, 40}},
        {"0,0", WindowCorner{0, 0}},
        // A display left of or above the first.
        {"-1280,-200", WindowCorner{-1280, -200}},
        {"2147483647,5", WindowCorner{2147483647, 5}},
        {"", std::nullopt},
        {"600", std::nullopt},
        {"600,", std::nullopt},
        {",40", std::nullopt},
        {"600,40,10", std::nullopt},
        {"600;40", std::nullopt},
        {"600.5,40", std::nullopt},
        {" 600,40", std::nullopt},
        {"+600,40", std::nullopt},
        {"x,y", std::nullopt},
        {"2147483648,0", std::nullopt},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = Parse({"--replay", "a.tsr", "--window-at", c.value});
        if (c.place) {
            // The options are worth comparing only after a run was granted, so a refusal here ends
            // the test and prints its reason.
            ASSERT_EQ(parsed.outcome, Outcome::Run) << c.value << ": " << parsed.refusal;
            EXPECT_EQ(parsed.options.replayWindowAt, c.place) << c.value;
        } else {
            EXPECT_EQ(parsed.outcome, Outcome::Refused) << c.value;
            // The whole sentence is compared, so the value must come back exactly as typed,
            // leading space included.
            EXPECT_EQ(parsed.refusal,
                      "--window-at wants the window's top-left corner as X,Y in whole desktop "
                      "pixels (like 600,40), not \"" +
                          std::string(c.value) + "\"");
        }
    }
    EXPECT_EQ(Parse({"--replay", "a.tsr"}).options.replayWindowAt, std::nullopt);
    // A missing value differs from an empty one: the empty string in the table gets the sentence
    // about X,Y instead.
    EXPECT_EQ(Parse({"--replay", "a.tsr", "--window-at"}).refusal, "--window-at needs a value");
    // The place itself is well formed; it is the missing --replay that refuses it.
    EXPECT_EQ(Parse({"--window-at", "10,10"}).refusal,
              "--window-at places a replay's window: it goes with --replay FILE");
}
