#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/rule_value.h"
#include "replay/replay_session.h"

namespace tessaro::balance {

// One match of a balance run: a tournament's rules, a built-in player and
// the shared seed that deals the levels.
struct BalanceJob {
    std::string tournament;
    platform::MatchRules rules;
    std::string bot;
    std::uint64_t seed = 0;
};

// How it went. `reason` is the match's own ("Out of Time", "Out of Knives",
// "Out of Lives", "End game"), or NeverEnded when it was still playing at
// MaxSeconds, or Crashed when the process playing it died.
struct BalanceResult {
    static constexpr const char* NeverEnded = "Never ended";
    static constexpr const char* Crashed = "Crashed";

    std::string tournament;
    std::string bot;
    std::uint64_t seed = 0;
    std::int64_t score = 0;
    std::string reason;
    // Game seconds from the match's start to its end.
    double gameSeconds = 0.0;
    // The summary's breakdown (Score, TimeScore, ..., TotalScore).
    nlohmann::ordered_json breakdown = nlohmann::ordered_json::object();

    nlohmann::ordered_json Json() const;
    // Nothing when a field is missing or of the wrong kind.
    static std::optional<BalanceResult> FromJson(const nlohmann::ordered_json& json);
};

// Plays the job on a fresh headless engine, as a returning player who has
// seen the tutorial, with the platform's shared draws from the seed (as
// the local platform deals them) and the bot's own draws from it too. The
// summary is submitted on its first frame. A match still playing after
// the rules' time and a half minute more (an hour at most) is stopped.
class BalanceMatch {
public:
    static constexpr double GraceSeconds = 30.0;
    static constexpr double LongestSeconds = 3600.0;

    explicit BalanceMatch(replay::GameDataFolders data) : data_(std::move(data)) {}
    BalanceResult Play(const BalanceJob& job) const;

private:
    replay::GameDataFolders data_;
};

}  // namespace tessaro::balance
