/*
 * Runs the local social and analytics sinks over a temporary folder and checks the JSON-lines
 * files they leave there. ReadLines turns a file back into objects, Keys gives the order of their
 * fields, and ParseTime with ExpectStampedSince holds each timestamp between a moment taken before
 * the events and the moment of the check. Later tests cover appending across runs, a folder that
 * cannot be made, and the SDK's readiness callbacks, which AfterFrame runs and Init does not.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/local_analytics_service.h"
#include "platform/local_social_sdk.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using namespace std::chrono;
using Json = nlohmann::ordered_json;

// Parsing is strict: a torn or blank line makes Json::parse throw and fails the test, so the size
// of the result also shows that each line is a whole document. A file that cannot be opened gives
// an empty vector.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// The order is that of the file only because Json is ordered_json; plain nlohmann::json sorts its
// keys and would give "event" before "t".
std::vector<std::string> Keys(const Json& line) {
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    return keys;
}

// "2025-01-31T12:34:56.789Z", or nothing when the text is not of that form.
std::optional<sys_time<milliseconds>> ParseTime(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millis = 0;
    char zone = 0;
    // The length is checked as well because the widths in the pattern are upper limits:
    // "2025-1-31T..." would scan, yet is shorter than 24 characters. All eight conversions must
    // succeed, the zone letter being the last.
    if (text.size() != 24 ||
        std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d.%3d%c", &year, &month, &day, &hour,
                    &minute, &second, &millis, &zone) != 8 ||
        zone != 'Z') {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                              std::chrono::day{day}};
    // The scan lets month 13 or 30 February through; they are refused here, before the date
    // becomes a count of days.
    if (!date.ok()) return std::nullopt;
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millis};
}

// Every line was stamped between `before` and now.
void ExpectStampedSince(const std::vector<Json>& lines, sys_time<milliseconds> before) {
    const auto after = floor<milliseconds>(system_clock::now());
    for (const Json& line : lines) {
        const auto time = ParseTime(line.at("t").get<std::string>());
        // This ASSERT leaves only the helper, not the calling test, and keeps an empty optional
        // from being dereferenced below.
        ASSERT_TRUE(time.has_value()) << line.dump();
        EXPECT_GE(*time, before) << line.dump();
        EXPECT_LE(*time, after) << line.dump();
    }
}

// googletest builds a new fixture for each test, so each has a folder_ of its own.
class LocalSinksTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder_;
};

TEST_F(LocalSinksTest, SocialEventsAreAppendedOneJsonLineEachInOrder) {
    // Floored because the stamps hold no finer part: with a start at .7892 and a stamp taken at
    // .7894 but written as .789, an unfloored bound would refuse a good line.
    const auto before = floor<milliseconds>(system_clock::now());
    {
        LocalSocialSdk sdk(folder_.Path());
        ASSERT_TRUE(sdk.IsOpen());
        EXPECT_EQ(sdk.Path(), folder_.Path() / "social_events.jsonl");
        sdk.LogAppEvent("OnPlayClick", 1.0f);
        sdk.LogAppEvent("fb_mobile_rate", std::nullopt);
        sdk.LogAppEvent("fb_mobile_spent_credits", 0.1f);
        sdk.LogAppEvent("match_Caf\xc3\xa9 \"Noon\"\n", 1.0f);
        sdk.LogAppEvent("match_\xff", 1.0f);  // not UTF-8: still one readable line
        sdk.ActivateApp();
        sdk.SetUserId("device-42");
        EXPECT_EQ(sdk.UserId(), "device-42");
        // Flushed line by line: all there while the SDK still lives.
        EXPECT_EQ(ReadLines(sdk.Path()).size(), 6u);
    }
    const auto lines = ReadLines(folder_.Path() / "social_events.jsonl");
    // Must stop the test on a mismatch: the loop below indexes `expected` by line number and would
    // run past its six entries.
    ASSERT_EQ(lines.size(), 6u);
    // The values are Json, so nullptr means null: an event without a value still has all three
    // keys. The stray byte 0xFF comes back as EF BF BD, the UTF-8 form of the replacement
    // character U+FFFD.
    const struct {
        const char* event;
        Json value;
    } expected[] = {
        {"OnPlayClick", 1.0},
        {"fb_mobile_rate", nullptr},
        {"fb_mobile_spent_credits", 0.1},  // the float's digits, not its binary widening
        {"match_Caf\xc3\xa9 \"Noon\"\n", 1.0},
        {"match_\xef\xbf\xbd", 1.0},
        {LocalSocialSdk::ActivationEvent, nullptr},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Keys(lines[i]), (std::vector<std::string>{"t", "event", "value"}));
        EXPECT_EQ(lines[i].at("event"), expected[i].event) << i;
        EXPECT_EQ(lines[i].at("value"), expected[i].value) << i;
    }
    ExpectStampedSince(lines, before);
}

TEST_F(LocalSinksTest, AnalyticsEventsAreAppendedOneJsonLineEachInOrder) {
    const auto before = floor<milliseconds>(system_clock::now());
    LocalAnalyticsService analytics(folder_.Path());
    ASSERT_TRUE(analytics.IsOpen());
    EXPECT_EQ(analytics.Path(), folder_.Path() / "analytics_events.jsonl");
    for (const char* name : {"Game", "Pro Game", "FIRST_PRO_4", "Exception"}) {
        analytics.CustomEvent(name);
    }
    // Read while the service is still open, so events left in a buffer would be missing here.
    const auto lines = ReadLines(analytics.Path());
    ASSERT_EQ(lines.size(), 4u);
    const char* names[] = {"Game", "Pro Game", "FIRST_PRO_4", "Exception"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Keys(lines[i]), (std::vector<std::string>{"t", "event"}));
        EXPECT_EQ(lines[i].at("event"), names[i]);
    }
    ExpectStampedSince(lines, before);
}

TEST_F(LocalSinksTest, ALaterRunAppendsToWhatEarlierRunsWroteInAFolderMadeForIt) {
    const auto folder = folder_.Path() / "user" / "data";
    // Each pass builds and destroys both sinks, as one run of the program would. The second finds
    // the files there already; truncating them would leave one line instead of two.
    for (const char* run : {"first", "second"}) {
        LocalSocialSdk sdk(folder);
        LocalAnalyticsService analytics(folder);
        sdk.LogAppEvent(run, 1.0f);
        analytics.CustomEvent(run);
    }
    for (const char* file : {"social_events.jsonl", "analytics_events.jsonl"}) {
        const auto lines = ReadLines(folder / file);
        ASSERT_EQ(lines.size(), 2u) << file;
        EXPECT_EQ(lines[0].at("event"), "first") << file;
        EXPECT_EQ(lines[1].at("event"), "second") << file;
    }
}

TEST_F(LocalSinksTest, AFileThatCannotBeOpenedIsLoggedOnceAndItsEventsDropped) {
    // A folder below a plain file cannot be made, whoever runs the test.
    const auto blocker = folder_.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    engine::LogCapture log;
    LocalSocialSdk sdk(blocker / "data");
    LocalAnalyticsService analytics(blocker / "data");
    EXPECT_FALSE(sdk.IsOpen());
    EXPECT_FALSE(analytics.IsOpen());
    for (int i = 0; i < 3; ++i) {
        sdk.LogAppEvent("OnPlayClick", 1.0f);
        sdk.ActivateApp();
        analytics.CustomEvent("Game");
    }
    // Nine events are dropped, three in each of three passes, yet the errors stay at two: none is
    // logged per event.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one line for each file";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "social_events.jsonl"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "analytics_events.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(blocker / "data"));
}

TEST_F(LocalSinksTest, TheSocialSdkIsInitialisedAfterItsFirstFrame) {
    LocalSocialSdk sdk(folder_.Path());
    int calls = 0;
    bool initialisedInCallback = false;
    // Asking from inside the callback checks an order: the SDK must count as initialised before
    // its callbacks run.
    sdk.Init([&] {
        ++calls;
        initialisedInCallback = sdk.IsInitialized();
    });
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(calls, 0) << "not before the first frame";

    sdk.AfterFrame();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(initialisedInCallback);

    sdk.AfterFrame();
    EXPECT_EQ(calls, 1) << "each callback once";

    // Asked again once ready: the answer comes after the next frame, as before.
    sdk.Init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    sdk.AfterFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(sdk.IsInitialized());
}

TEST_F(LocalSinksTest, ACallbackThatAsksAgainIsAnsweredAfterTheNextFrame) {
    LocalSocialSdk sdk(folder_.Path());
    int calls = 0;
    // The inner Init is called while AfterFrame is running callbacks. The new one must wait for
    // the next frame, so the count goes 1, then 2, and not straight to 2.
    sdk.Init([&] {
        ++calls;
        sdk.Init([&] { ++calls; });
    });
    sdk.AfterFrame();
    EXPECT_EQ(calls, 1);
    sdk.AfterFrame();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace platform
