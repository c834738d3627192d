#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lerp_type.h"
#include "core/ranged_int.h"
#include "core/summary_shown.h"
#include "engine/core/event.h"
#include "platform/match_result.h"

namespace tessaro {

// What one level was built with, for whoever records matches.
struct LevelRecord {
    std::int32_t index = 0;  // 0 for the first target of the match
    Data::LevelDifficulty difficulty = Data::LevelDifficulty::VeryEasy;
    std::string levelName;
    std::int32_t health = 0;
    float speed = 0.0f;
    std::vector<LerpType> lerpTypes;
    std::int32_t coins = 0;
    std::int32_t staticKnives = 0;
    std::int32_t obstacles = 0;
    std::int32_t targetSeed = 0;
    RangedInt rotatingAngle;
    float initialAngle = 0.0f;
    std::int32_t face = 0;
};

// The moments of a match, raised by the match controller as they happen, so
// that a match can be recorded and checked from outside. Nothing in the game
// listens to them.
struct MatchEvents {
    static inline engine::Event<const LevelRecord&> OnLevel;
    // Knives left after the throw.
    static inline engine::Event<std::int32_t> OnThrow;
    // Health after the hit, the points of the hit (bonus included), the bonus consumed.
    static inline engine::Event<std::int32_t, std::int32_t, Data::BonusType> OnHit;
    // Lives after the strike.
    static inline engine::Event<std::int32_t> OnStrike;
    // The destroyed-target points, and whether no life was lost on it.
    static inline engine::Event<std::int32_t, bool> OnLevelDestroyed;
    // "Out of Knives", "Out of Lives", "Out of Time" or "End game".
    static inline engine::Event<const std::string&> OnMatchEnd;
    // The summary's first frame, its points added and its labels filled.
    static inline engine::Event<const SummaryShown&> OnSummary;
    // The match's result as the summary submits it, and whether a platform
    // match took it (false for a match played with no platform).
    static inline engine::Event<const platform::MatchResult&, bool> OnMatchResult;

    // Why the match in play ended, as OnMatchEnd last said; empty before.
    static inline std::string endReason;
    static void EndMatch(const std::string& reason) {
        endReason = reason;
        OnMatchEnd.Raise(reason);
    }
};

}  // namespace tessaro
