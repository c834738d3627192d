#include "platform/replay_judge.h"

#include "platform/match_record.h"

namespace platform {

JudgedClaim JudgeClaim(std::int32_t claimed, const ReplayVerdict& verdict) {
    if (verdict.kind != ReplayVerdict::Kind::Ok)
        return {MatchRecord::Refused, claimed, verdict.line};
    if (verdict.score != claimed) {
        return {MatchRecord::Refused, claimed,
                verdict.line + " (the claim was " + std::to_string(claimed) + ")"};
    }
    return {MatchRecord::Finished, verdict.score, verdict.line};
}

}  // namespace platform
