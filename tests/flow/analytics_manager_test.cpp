/*
 * Checks what the analytics manager reports to the social and analytics services at a launch, at
 * the beginning of a match and on clicks. A launch is a manager component that lives for
 * LaunchFrames frames, with its date supplied through utcToday. The date last counted, the day
 * count and the mark of the first cash match are kept in the stored settings, so within a test
 * they carry over from one launch or match to the next. The services record events, and the Take
 * helpers empty those records, so an expectation sees what happened since the last take. One test
 * swaps in the local SDK and reads the file it writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "flow/analytics_manager.h"
#include "flow/initialize_social_sdk.h"
#include "flow/social_fixture.h"
#include "platform/local_social_sdk.h"
#include "platform/social_sdk.h"

namespace tessaro {
namespace {

using namespace std::chrono;
using Names = std::vector<std::string>;

// Month and day differ and both have one digit, so the stored "03/07/2025" shows that the month
// comes first and that both are padded.
constexpr year_month_day FirstDay = 2025y / March / 7d;
// The first frame and the second the launch waits, with room to spare.
constexpr int LaunchFrames = 70;

class AnalyticsManagerTest : public testing_support::SocialTest {
protected:
    // One start of the game on the given date: the manager's first frame and
    // the second after it, then the manager goes.
    void Launch(year_month_day date) {
        // Set before the component exists, so the manager cannot see another date on its first
        // frame.
        AnalyticsManager::utcToday = [date] { return date; };
        engine::SceneObject& object = engine::CreateObject("Analytics");
        object.AddComponent<AnalyticsManager>();
        Frames(LaunchFrames);
        // The manager must be gone before the next launch, or two of them would report side by
        // side.
        engine::Destroy(object);
        Frames(1);
    }

    // Returns the names and drops the events with their values. A test that needs the values has
    // to copy social_->events first.
    Names TakeSocial() {
        Names names = social_->EventNames();
        social_->events.clear();
        return names;
    }
    Names TakeAnalytics() { return std::exchange(analytics_->events, {}); }

    // Asked of the engine at each call, so no reference is held across RestartEngine.
    engine::StoredSettings& Settings() { return Engine().Settings(); }
};

TEST_F(AnalyticsManagerTest, TheFirstLaunchOfADateCountsItAndEveryLaunchIsCounted) {
    AnalyticsManager::utcToday = [] { return FirstDay; };
    engine::SceneObject& object = engine::CreateObject("Analytics");
    object.AddComponent<AnalyticsManager>();
    // Short of the second's wait: the user id must be there already, the launch events not yet.
    Frames(30);
    EXPECT_EQ(social_->userIds, Names{engine::Application::DeviceUniqueIdentifier()})
        << "the user is set as soon as the SDK is ready";
    EXPECT_TRUE(social_->events.empty()) << "the launch events wait a second";
    Frames(LaunchFrames - 30);
    engine::Destroy(object);

    EXPECT_EQ(TakeSocial(), (Names{"uniq_day_launches", "uniq_day_launches_at_1", "all_launches"}));
    EXPECT_EQ(Settings().GetString(AnalyticsManager::dateKey), "03/07/2025");
    EXPECT_EQ(AnalyticsManager::GetPlayedDays(), 1);
    EXPECT_TRUE(analytics_->events.empty());

    // The stored date equals today's, so the day count stays at 1 and just the launch itself is
    // reported.
    Launch(FirstDay);
    EXPECT_EQ(TakeSocial(), Names{"all_launches"}) << "same date, not counted again";
    EXPECT_EQ(AnalyticsManager::GetPlayedDays(), 1);
}

// Entry n is the bucket of the nth distinct date. Day 5 still belongs to "3+" and "5+" begins with
// day 6, while "10+" begins with day 10 itself.
TEST_F(AnalyticsManagerTest, DistinctDatesFallIntoTheirBuckets) {
    const char* buckets[] = {
        "uniq_day_launches_at_1",   "uniq_day_launches_at_2",   "uniq_day_launches_at_3+",
        "uniq_day_launches_at_3+",  "uniq_day_launches_at_3+",  "uniq_day_launches_at_5+",
        "uniq_day_launches_at_5+",  "uniq_day_launches_at_5+",  "uniq_day_launches_at_5+",
        "uniq_day_launches_at_10+", "uniq_day_launches_at_10+",
    };
    // Kept as a count of days, so adding to it carries over the ends of months.
    sys_days date = FirstDay;
    int day = 0;
    for (const char* bucket : buckets) {
        ++day;
        // The gaps grow by a day each time: the first launch is on 8 March, the second on the
        // 10th, the third on the 13th.
        date += days{day};  // dates need not follow each other
        Launch(year_month_day{date});
        EXPECT_EQ(TakeSocial(), (Names{"uniq_day_launches", bucket, "all_launches"}))
            << "day " << day;
        EXPECT_EQ(AnalyticsManager::GetPlayedDays(), day);
    }
}

TEST_F(AnalyticsManagerTest, NothingIsCountedUntilTheSocialSdkIsReady) {
    social_->initialized = false;
    engine::CreateObject("Analytics").AddComponent<AnalyticsManager>();
    // Far more than a launch needs, so it is the SDK that holds the events back and not the wait.
    Frames(300);
    EXPECT_TRUE(social_->events.empty());
    EXPECT_TRUE(social_->userIds.empty());
    // A date stored this early would make the day look counted, and its events would be missing
    // once the SDK is ready.
    EXPECT_FALSE(Settings().HasKey(AnalyticsManager::dateKey));

    // The same manager goes on from here; it has to notice the SDK by itself and then report the
    // whole launch.
    social_->initialized = true;
    Frames(LaunchFrames);
    EXPECT_EQ(TakeSocial(), (Names{"uniq_day_launches", "uniq_day_launches_at_1", "all_launches"}));
}

// A negative count is warned about and starts again at 1. The largest count stays where it is,
// without a warning, since adding one to it would overflow a signed integer.
TEST_F(AnalyticsManagerTest, ADamagedDayCountIsLoggedAndDoesNotOverflow) {
    const struct {
        std::int32_t stored;
        std::int32_t counted;
        const char* bucket;
        bool warned;
    } cases[] = {
        {-3, 1, "uniq_day_launches_at_1", true},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
         "uniq_day_launches_at_10+", false},
    };
    sys_days date = FirstDay;
    for (const auto& c : cases) {
        // A fresh capture for each row, so the first row's warning cannot answer for the second.
        engine::LogCapture log;
        Settings().SetInt(AnalyticsManager::dateCountKey, c.stored);
        // Needs a new date each time, because a date already stored would leave the damaged count
        // untouched.
        date += days{1};
        Launch(year_month_day{date});
        EXPECT_EQ(TakeSocial(), (Names{"uniq_day_launches", c.bucket, "all_launches"})) << c.stored;
        EXPECT_EQ(AnalyticsManager::GetPlayedDays(), c.counted);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "days counts"), c.warned) << c.stored;
    }
}

TEST_F(AnalyticsManagerTest, WithTheLocalSdkALaunchLandsInItsFile) {
    auto local = std::make_shared<platform::LocalSocialSdk>(Folder());
    platform::SetSocial(local);
    AnalyticsManager::utcToday = [] { return FirstDay; };
    engine::SceneObject& object = engine::CreateObject("Start");
    object.AddComponent<InitializeSocialSdk>();
    object.AddComponent<AnalyticsManager>();
    for (int frame = 0; frame < LaunchFrames; ++frame) {
        Frames(1);
        local->AfterFrame();  // as the main loop does
    }
    platform::SetSocial(social_);  // the fixture puts the one it found back

    Names events;
    std::ifstream file(local->Path());
    // The file holds one JSON object a line. A line without an "event" throws in at(), which fails
    // the test.
    for (std::string line; std::getline(file, line);) {
        events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
    }
    EXPECT_EQ(events, (Names{platform::LocalSocialSdk::ActivationEvent, "uniq_day_launches",
                             "uniq_day_launches_at_1", "all_launches"}));
    EXPECT_EQ(local->UserId(), engine::Application::DeviceUniqueIdentifier());
}

// The last social event carries the fee that suits the kind of match: the cash fee for cash, the
// points fee for practice. With 3.0 in cash and 7 in points, a practice match reports 7. A missing
// fee leaves the end of the name empty.
TEST_F(AnalyticsManagerTest, MatchBeginningsReportTheirKindAndFee) {
    struct Case {
        const char* what;
        platform::MatchDescription match;
        Names analytics;
        Names social;
    };
    const std::vector<Case> cases = {
        {"practice",
         {"Duel", false, std::nullopt, 100},
         {"Game"},
         {"match_Duel", "match_NoCash", "match_False_100"}},
        {"practice without a fee",
         {"Open", false, std::nullopt, std::nullopt},
         {"Game"},
         {"match_Open", "match_NoCash", "match_False_"}},
        {"practice with a cash fee too",
         {"Mixed", false, 3.0f, 7},
         {"Game"},
         {"match_Mixed", "match_NoCash", "match_False_7"}},
        {"first cash match",
         {"Big Pot", true, 2.5f, 40},
         {"Pro Game", "FIRST_PRO_4"},
         {"match_Big Pot", "fb_mobile_spent_credits", "match_Cash", "match_True_2.5"}},
        {"cash without a cash fee",
         {"Free Roll", true, std::nullopt, 40},
         {"Pro Game", "FIRST_PRO_4"},
         {"match_Free Roll", "fb_mobile_spent_credits", "match_Cash", "match_True_"}},
        {"no cash flag", {"Odd", std::nullopt, 1.0f, 5}, {"Game", "Exception"}, {"match_Odd"}},
    };
    for (const auto& c : cases) {
        // Without this, the second cash row would no longer be the first cash match and
        // "FIRST_PRO_4" would be missing. The 4 is the day count set next.
        Settings().DeleteKey(AnalyticsManager::ProGameKey);
        Settings().SetInt(AnalyticsManager::dateCountKey, 4);
        engine::LogCapture log;
        AnalyticsManager::OnMatchBegin(c.match);
        EXPECT_EQ(TakeAnalytics(), c.analytics) << c.what;
        // Copied before TakeSocial clears them, for the values checked below.
        const auto events = social_->events;
        EXPECT_EQ(TakeSocial(), c.social) << c.what;
        for (const auto& event : events) {
            if (event.name == "fb_mobile_spent_credits") {
                // Both sides are optional, so a cash match without a cash fee must send no value
                // at all, not zero.
                EXPECT_EQ(event.valueToSum, c.match.cashEntryFee)
                    << c.what << ": the fee is summed";
            } else {
                EXPECT_EQ(event.valueToSum, 1.0f) << c.what << ": " << event.name;
            }
        }
        // This asks whether the flag is present, not whether it is true. A practice match has the
        // flag, set to false, and logs no error; a match without the flag logs one.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.match.isCash ? 0u : 1u) << c.what;
    }
}

TEST_F(AnalyticsManagerTest, OnlyTheFirstCashMatchOfTheInstallationIsAnnounced) {
    Settings().SetInt(AnalyticsManager::dateCountKey, 4);
    const platform::MatchDescription cash{"Big Pot", true, 2.5f, std::nullopt};
    // A practice match must not use up the announcement.
    AnalyticsManager::OnMatchBegin({"Warm-up", false, std::nullopt, 0});
    AnalyticsManager::OnMatchBegin(cash);
    EXPECT_EQ(TakeAnalytics(), (Names{"Game", "Pro Game", "FIRST_PRO_4"}));
    EXPECT_EQ(Settings().GetString(AnalyticsManager::ProGameKey), "Pro Game");

    AnalyticsManager::OnMatchBegin(cash);
    // The mark has to come back from the stored settings, so the match after the restart is no
    // first one either.
    RestartEngine();
    AnalyticsManager::OnMatchBegin(cash);
    EXPECT_EQ(TakeAnalytics(), (Names{"Pro Game", "Pro Game"}));
}

// The fee is written as a float with the fewest digits that read back the same. Small and large
// values change to an exponent of at least two digits: 0.0001 stays plain, 0.00001 becomes 1E-05.
// Near 123456789 floats are 8 apart; the nearest is 123456792, and its shortest digits give
// 123456790.
TEST_F(AnalyticsManagerTest, FeesAreWrittenInTheirGeneralNumericForm) {
    const struct {
        bool isCash;
        std::optional<float> cashFee;
        std::optional<int> pointsFee;
        const char* event;
    } cases[] = {
        {true, 2.5f, std::nullopt, "match_True_2.5"},
        {true, 0.1f, std::nullopt, "match_True_0.1"},
        {true, 0.99f, std::nullopt, "match_True_0.99"},
        {true, 10.0f, std::nullopt, "match_True_10"},
        {true, 0.0001f, std::nullopt, "match_True_0.0001"},
        {true, 0.00001f, std::nullopt, "match_True_1E-05"},
        {true, 1e10f, std::nullopt, "match_True_1E+10"},
        {true, -0.5f, std::nullopt, "match_True_-0.5"},
        {false, std::nullopt, 0, "match_False_0"},
        {false, std::nullopt, 100, "match_False_100"},
        {false, std::nullopt, 16777216, "match_False_16777216"},
        {false, std::nullopt, 123456789, "match_False_123456790"},  // the nearest float
    };
    for (const auto& c : cases) {
        AnalyticsManager::OnMatchBegin({"Fee", c.isCash, c.cashFee, c.pointsFee});
        const Names social = TakeSocial();
        ASSERT_FALSE(social.empty());
        // The event with the fee is the last one a match sends, after its name and its kind.
        EXPECT_EQ(social.back(), c.event);
    }
}

TEST_F(AnalyticsManagerTest, ClicksAreReportedWithTheirValues) {
    const struct {
        // A std::function, so plain static methods and the lambdas that supply an argument fit in
        // one table.
        std::function<void()> click;
        const char* event;
        // Empty where the event must go out without a value, which is not the same as a value of
        // zero.
        std::optional<float> value;
    } cases[] = {
        {AnalyticsManager::OnPlayClick, "OnPlayClick", 1.0f},
        {AnalyticsManager::OnTryPellmorClick, "OnTryPellmorClick", 1.0f},
        {AnalyticsManager::OnTryQuillanClick, "OnTryQuillanClick", 1.0f},
        {[] { AnalyticsManager::OnSoundClick(true); }, "OnSoundClick_True", 1.0f},
        {[] { AnalyticsManager::OnSoundClick(false); }, "OnSoundClick_False", 1.0f},
        {AnalyticsManager::OnRateUs, "fb_mobile_rate", std::nullopt},
    };
    for (const auto& c : cases) {
        c.click();
        // Fatal on failure, because the next lines read the first event.
        ASSERT_EQ(social_->events.size(), 1u) << c.event;
        EXPECT_EQ(social_->events[0].name, c.event);
        EXPECT_EQ(social_->events[0].valueToSum, c.value) << c.event;
        social_->events.clear();
    }
    EXPECT_TRUE(analytics_->events.empty());
}

}  // namespace
}  // namespace tessaro
