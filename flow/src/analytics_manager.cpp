/*
 * Turns clicks, launches and matches into named events for the social SDK and the analytics
 * service. Start runs a routine that waits for the SDK, sets the user id, pauses, and then counts
 * the launch date and reports the start. The last date, the day count and the first cash match
 * live in the stored settings, so they carry over between runs. Match events are built from
 * optional fields, and an exception among them is caught in OnMatchBegin.
 */
#include "flow/analytics_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/app/application.h"
#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "platform/analytics_service.h"
#include "platform/social_sdk.h"

namespace tessaro {
namespace {

constexpr const char* Module = "analytics";

engine::StoredSettings& Settings() { return engine::Runtime::Current().Settings(); }

void LogSocial(const std::string& name) { platform::Social().LogAppEvent(name, 1.0f); }

// The calendar date is the one thing the frame clock cannot tell, so it
// comes from the system's.
std::chrono::year_month_day Today() {
    if (AnalyticsManager::utcToday) return AnalyticsManager::utcToday();
    return std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

std::string DayBucketEvent(std::int32_t days) {
    if (days >= 10) return "uniq_day_launches_at_10+";
    if (days >= 6) return "uniq_day_launches_at_5+";
    if (days >= 3) return "uniq_day_launches_at_3+";
    return "uniq_day_launches_at_" + std::to_string(days);
}

// A float in its general numeric form, as the invariant culture writes it:
// the shortest digits that read back as the same float, positional unless the
// point would fall far outside them (1E+10, 1E-05).
std::string GeneralText(float value) {
    // Handled first because the parsing below expects digits and an exponent, which these values
    // do not have.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const std::string scientific = engine::ShortestScientificText(value);
    std::string_view text(scientific);  // [-]d[.ddd]e±XX

    std::string result;
    if (text.front() == '-') {
        result = "-";
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    // Keeps the bare digits; where the point goes is worked out again from the exponent. 2.5
    // arrives as 2.5e+00 and leaves the digits 25.
    for (const char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    // Starts past both the e and its sign, because from_chars rejects a leading plus; the sign is
    // applied on the next line.
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') exponent = -exponent;

    const int count = static_cast<int>(digits.size());
    const int point = exponent + 1;  // digits before the decimal point
    // Nine digits always fit a float, so no float with fewer is written
    // with an exponent only because it is short (100 stays 100).
    const int widest = std::max(count, std::numeric_limits<float>::max_digits10);
    // 1e10 has its point after 11 digits, more than 9, and becomes 1E+10. 0.0001 has point -3 and
    // stays positional, while 0.00001 has -4 and becomes 1E-05.
    if (point > widest || point < -3) {
        result += digits[0];
        if (count > 1) result += "." + digits.substr(1);
        char power[16];
        std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return result + power;
    }
    // Zeros fill the gap after the point: 0.05 has the digit 5 and point -1, so one zero goes
    // between, while 0.5 has point 0 and needs none.
    if (point <= 0)
        return result + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    // Whole numbers get their trailing zeros back: 100 has the single digit 1 and point 3, so two
    // are added.
    if (point >= count)
        return result + digits + std::string(static_cast<std::size_t>(point - count), '0');
    return result + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

// A cash match shows what it costs in cash, any other its points, as a float.
std::string FeeText(const platform::MatchDescription& match, bool isCash) {
    // A missing fee gives empty text, so the event name then ends in an underscore.
    if (isCash) return match.cashEntryFee ? GeneralText(*match.cashEntryFee) : std::string();
    return match.pointsEntryFee ? GeneralText(static_cast<float>(*match.pointsEntryFee))
                                : std::string();
}

// The match events that may fail; a failure throws and skips the rest.
void SendMatchEvents(const platform::MatchDescription& match) {
    // The order matters on failure: a match without a cash flag still has its name reported before
    // the throw below skips the rest.
    LogSocial("match_" + match.name);
    if (match.isCash.value_or(false)) {
        platform::Social().LogAppEvent("fb_mobile_spent_credits", match.cashEntryFee);
    }
    if (!match.isCash) {
        throw std::invalid_argument("The match \"" + match.name + "\" has no cash flag");
    }
    // The flag is known to be present from here on, so reading it directly is valid.
    const bool isCash = *match.isCash;
    LogSocial(std::string("match_") + (isCash ? "Cash" : "NoCash"));
    LogSocial(std::string("match_") + (isCash ? "True" : "False") + "_" + FeeText(match, isCash));
}

}  // namespace

void AnalyticsManager::OnPlayClick() { LogSocial("OnPlayClick"); }

void AnalyticsManager::OnTryPellmorClick() { LogSocial("OnTryPellmorClick"); }

void AnalyticsManager::OnTryQuillanClick() { LogSocial("OnTryQuillanClick"); }

void AnalyticsManager::OnSoundClick(bool state) {
    LogSocial(std::string("OnSoundClick_") + (state ? "True" : "False"));
}

void AnalyticsManager::OnRateUs() {
    platform::Social().LogAppEvent("fb_mobile_rate", std::nullopt);
}

void AnalyticsManager::OnMatchBegin(const platform::MatchDescription& match) {
    const bool isCash = match.isCash.value_or(false);
    platform::Analytics().CustomEvent(isCash ? "Pro Game" : "Game");
    // The stored key makes the first-cash event go out once for these settings, with the day count
    // of that moment; later cash matches find the key and skip it.
    if (isCash && !Settings().HasKey(ProGameKey)) {
        Settings().SetString(ProGameKey, "Pro Game");
        platform::Analytics().CustomEvent("FIRST_PRO_" + std::to_string(GetPlayedDays()));
    }
    // The match begins whatever happens to its events.
    try {
        SendMatchEvents(match);
    } catch (const std::exception& failure) {
        engine::Log::Error(Module, failure.what());
        platform::Analytics().CustomEvent("Exception");
    }
}

// Gives 0 until a launch date has been counted.
std::int32_t AnalyticsManager::GetPlayedDays() { return Settings().GetInt(dateCountKey, 0); }

void AnalyticsManager::UpdateUserId() {
    platform::Social().SetUserId(engine::Application::DeviceUniqueIdentifier());
}

std::string AnalyticsManager::ShortDateText(std::chrono::year_month_day date) {
    char text[48];
    // Zero padding gives each date a single spelling, which CountLaunchDate relies on when it
    // compares the texts for equality.
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

// An empty function makes Today read the system clock again.
void AnalyticsManager::RestoreInitialState() { utcToday = nullptr; }

void AnalyticsManager::Start() { StartRoutine(CountLaunch()); }

engine::Routine AnalyticsManager::CountLaunch() {
    // Nothing below runs until the SDK reports itself ready; if it never does, this launch is not
    // counted.
    auto ready = engine::WaitUntil([] { return platform::Social().IsInitialized(); });
    co_await ready;
    // Set before the launch events, so the id is already in place when they are logged.
    UpdateUserId();
    co_await engine::WaitForSeconds(LaunchDelay);
    CountLaunchDate();
    engine::Log::Info(Module, "Sending all_launches");
    LogSocial("all_launches");
}

void AnalyticsManager::CountLaunchDate() {
    const std::string today = ShortDateText(Today());
    // A second start on the same date stops here, and CountLaunch still sends its all_launches
    // event. Only equality is tested, so any different date counts, even an earlier one.
    if (today == Settings().GetString(dateKey, "")) return;
    Settings().SetString(dateKey, today);

    std::int32_t stored = GetPlayedDays();
    if (stored < 0) {
        engine::Log::Warning(Module, "The stored \"" + dateCountKey + "\" was " +
                                         std::to_string(stored) + "; counting from 0");
        stored = 0;
    }
    // Stops at the largest 32-bit value, where adding one would overflow. A stored 4 becomes 5,
    // and a negative value reset above becomes 1.
    const std::int32_t days =
        stored < std::numeric_limits<std::int32_t>::max() ? stored + 1 : stored;
    Settings().SetInt(dateCountKey, days);
    LogSocial("uniq_day_launches");
    LogSocial(DayBucketEvent(days));
}

}  // namespace tessaro
