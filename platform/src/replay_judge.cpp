/*
 * Settles a claimed score against its replay's verdict: it stands only if the replay came out Ok
 * or Unfinished and reached the very same score.
 */
#include "platform/replay_judge.h"

#include "platform/match_record.h"

namespace platform {

JudgedClaim JudgeClaim(std::int32_t claimed, const ReplayVerdict& verdict) {
    using Kind = ReplayVerdict::Kind;
    if (verdict.kind != Kind::Ok && verdict.kind != Kind::Unfinished)
        return {MatchRecord::Refused, claimed, verdict.line};
    if (verdict.score != claimed) {
        // The record keeps the claimed score; the replayed one is not put here.
        return {MatchRecord::Refused, claimed,
                verdict.line + " (the claim was " + std::to_string(claimed) + ")"};
    }
    if (verdict.kind == Kind::Unfinished)
        return {MatchRecord::Finished, verdict.score,
                verdict.line + " (stopped after the claim, before its replay was closed)"};
    return {MatchRecord::Finished, verdict.score, verdict.line};
}

}  // namespace platform
