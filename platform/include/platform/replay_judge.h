#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// What the verifier said of a replay: its one line, and the score the
// replay reached when it played through (a journal the game never closed:
// as far as it went).
struct ReplayVerdict {
    enum class Kind { Ok, Mismatch, Unfinished, Error };
    Kind kind = Kind::Error;
    std::int32_t score = 0;
    std::string line;
};

// A claim judged: finished with the score its replay reached when that is
// the score claimed; refused with why otherwise. A journal that reaches the
// score claimed proves it too: the game was stopped after the claim and
// before its replay was closed, which loses only the claim's own frame.
struct JudgedClaim {
    std::string status;
    std::int32_t score = 0;
    std::string verdict;
};
JudgedClaim JudgeClaim(std::int32_t claimed, const ReplayVerdict& verdict);

// Plays a finished match's replay again away from the game's frames, one at
// a time, and gives its verdict.
class ReplayJudge {
public:
    virtual ~ReplayJudge() = default;
    // False when it cannot be started (the claim then waits for the next start).
    virtual bool Start(const std::filesystem::path& replay) = 0;
    // The verdict on the replay started, once there is one. A judge that
    // failed (rather than the replay) gives nothing and is idle again.
    virtual std::optional<ReplayVerdict> Poll() = 0;
    virtual bool Busy() const = 0;
    // Polls until there is a verdict, for at most `seconds`.
    virtual std::optional<ReplayVerdict> Wait(double seconds) = 0;
};

}  // namespace platform
