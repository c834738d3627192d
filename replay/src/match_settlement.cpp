/*
 * Settles what earlier runs left open in the match history by playing the kept replays again. The
 * work has two halves: ReplayUnsettledMatches computes the outcomes, for matches that did not end
 * and for claims still to be judged, and WriteSettlements opens the history anew and enters them
 * by row. SettleUnfinishedMatches runs one after the other. The replays use the game's
 * process-wide state, which is restored before the outcomes are returned.
 */
#include "replay/match_settlement.h"

#include "engine/core/log.h"
#include "engine/replay/replay.h"
#include "platform/match_history.h"
#include "platform/replay_judge.h"
#include "platform/utc_time.h"
#include "replay/replay_verifier.h"
#include "replay/verdict_from_line.h"

namespace tessaro::replay {
namespace {

constexpr const char* Module = "history";

platform::MatchRecord Replayed(const std::filesystem::path& dataFolder,
                               platform::MatchRecord record, const GameDataFolders& data) {
    // The outcome if nothing better can be shown: each early return through `fail` leaves the
    // match abandoned with a score of 0 and the reason in its breakdown.
    record.status = platform::MatchRecord::Abandoned;
    record.playedAt = platform::UtcTimeNow();
    record.score = 0;
    nlohmann::json breakdown = nlohmann::json::object();
    const auto fail = [&](const std::string& why) {
        breakdown["settled"] = "without its replay: " + why;
        record.breakdown = breakdown;
        return record;
    };
    if (record.replay.empty()) return fail("none was kept");
    std::string error;
    auto session = ReplaySession::Open(dataFolder / record.replay, data, nullptr, error);
    if (!session) return fail(error);
    session->RunToEnd();
    // The session gives an ordered_json and the record holds a plain json, so the breakdown
    // crosses over as text. This replaces the whole object, so the notes must be added after it.
    breakdown = nlohmann::json::parse(session->Breakdown().dump());
    breakdown["settled"] = "from its replay";
    breakdown["frames"] = session->Frame() + 1;
    breakdown["seconds"] = session->MatchSeconds();
    // A difference is noted but does not void the match: the score reached up to that frame is
    // still the one entered.
    if (const auto& mismatch = session->Diverged()) {
        breakdown["mismatch"] = "frame " + std::to_string(mismatch->frame) + ", " + mismatch->what +
                                " recorded " + mismatch->recorded + ", replayed " +
                                mismatch->replayed;
    }
    record.score = static_cast<std::int32_t>(session->Score());
    // Finished only if the match reported a final score while it was replayed; the claim in the
    // replay's header is not consulted. A replay that stops earlier keeps its running score as
    // abandoned.
    if (session->FinalScore()) record.status = platform::MatchRecord::Finished;
    record.breakdown = breakdown;
    return record;
}

}  // namespace

std::vector<Settlement> ReplayUnsettledMatches(const std::filesystem::path& dataFolder,
                                               const GameDataFolders& data) {
    // The platform opens it next and tells what is wrong with it.
    const platform::MatchHistory history(dataFolder / platform::MatchHistory::FileName,
                                         platform::MatchHistory::Opening::Quiet);
    std::vector<Settlement> out;
    for (auto& [row, record] : history.Unsettled())
        out.push_back({row, Replayed(dataFolder, record, data), false, {}});
    // Claims the last run could not see judged: each from its replay now.
    const ReplayVerifier verifier(data);
    for (const auto& [row, record] : history.Claimed()) {
        platform::ReplayVerdict verdict;
        if (record.replay.empty()) {
            verdict.line = "error: no replay was kept";
        } else {
            const std::string line = verifier.Verify(dataFolder / record.replay).line;
            // A line that cannot be read as a verdict becomes an error verdict carrying that line,
            // so the claim still goes through JudgeClaim.
            verdict = VerdictFromLine(line).value_or(
                platform::ReplayVerdict{platform::ReplayVerdict::Kind::Error, 0, line});
        }
        const platform::JudgedClaim judged = platform::JudgeClaim(record.score, verdict);
        // Row, tournament and the rest stay as claimed; just the score and status are replaced by
        // the judged ones.
        platform::MatchRecord result = record;
        result.score = judged.score;
        result.status = judged.status;
        out.push_back({row, std::move(result), true, judged.verdict});
    }
    // The replays ran on an engine of their own; the game starts afresh.
    if (!out.empty()) RestoreGameStatics();
    return out;
}

int WriteSettlements(const std::filesystem::path& dataFolder,
                     const std::vector<Settlement>& settlements) {
    platform::MatchHistory history(dataFolder / platform::MatchHistory::FileName,
                                   platform::MatchHistory::Opening::Quiet);
    int settled = 0;
    for (const Settlement& s : settlements) {
        const platform::MatchRecord& r = s.record;
        if (s.claim) {
            // A row the history does not accept is skipped, neither logged nor counted in the
            // result.
            if (!history.Judge(s.row, r.score, r.status, s.verdict)) continue;
            engine::Log::Info(
                Module, "a claim of " + std::to_string(r.score) + " in " + r.tournament +
                            " was judged from its replay: " + r.status + " (" + s.verdict + ")");
        } else {
            if (!history.Settle(s.row, r)) continue;
            engine::Log::Info(Module, "a match of " + r.tournament +
                                          " that did not end was settled as " + r.status +
                                          " with " + std::to_string(r.score) + " (" +
                                          r.breakdown.value("settled", "") + ")");
        }
        ++settled;
    }
    return settled;
}

int SettleUnfinishedMatches(const std::filesystem::path& dataFolder, const GameDataFolders& data) {
    return WriteSettlements(dataFolder, ReplayUnsettledMatches(dataFolder, data));
}

}  // namespace tessaro::replay
