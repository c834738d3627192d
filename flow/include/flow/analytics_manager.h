#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "platform/tournament_platform.h"

namespace tessaro {

// Every usage event the game sends to the outside services goes through here.
// On its first frame it counts the launch: once the social SDK is ready, the
// distinct UTC dates the game was started on, and every start. Meant to start
// once per run (kept across scene loads).
class AnalyticsManager : public engine::Behaviour {
public:
    static inline const std::string dateKey = "last date launch";
    static inline const std::string dateCountKey = "days counts";

    // Present once the first match for cash has begun on this device.
    static constexpr const char* ProGameKey = "Pro Game";
    // Between the SDK's readiness and the launch events.
    static constexpr float LaunchDelay = 1.0f;

    // Today's UTC date. Empty means the system clock; tests set their own.
    static inline std::function<std::chrono::year_month_day()> utcToday;

    static void OnPlayClick();
    static void OnTryPellmorClick();
    static void OnTryQuillanClick();
    // `state` is the muted value the click left.
    static void OnSoundClick(bool state);
    static void OnRateUs();
    // The beginning of a tournament match. Never fails: what cannot be sent
    // is logged and reported as "Exception".
    static void OnMatchBegin(const platform::MatchDescription& match);
    // The distinct launch dates counted so far.
    static std::int32_t GetPlayedDays();
    static void UpdateUserId();

    // The launch date as stored, MM/dd/yyyy: the short date form of the
    // invariant culture, so the text is the same whatever the device's locale.
    static std::string ShortDateText(std::chrono::year_month_day date);

    static void RestoreInitialState();

protected:
    void Start() override;

private:
    engine::Routine CountLaunch();
    static void CountLaunchDate();
};

}  // namespace tessaro
