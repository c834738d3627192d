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
    breakdown = nlohmann::json::parse(session->Breakdown().dump());
    breakdown["settled"] = "from its replay";
    breakdown["frames"] = session->Frame() + 1;
    breakdown["seconds"] = session->MatchSeconds();
    if (const auto& mismatch = session->Diverged()) {
        breakdown["mismatch"] = "frame " + std::to_string(mismatch->frame) + ", " + mismatch->what +
                                " recorded " + mismatch->recorded + ", replayed " +
                                mismatch->replayed;
    }
    record.score = static_cast<std::int32_t>(session->Score());
    if (session->FinalScore()) record.status = platform::MatchRecord::Finished;
    record.breakdown = breakdown;
    return record;
}

}  // namespace

int SettleUnfinishedMatches(const std::filesystem::path& dataFolder, const GameDataFolders& data) {
    // The platform opens it next and tells what is wrong with it.
    platform::MatchHistory history(dataFolder / platform::MatchHistory::FileName,
                                   platform::MatchHistory::Opening::Quiet);
    int settled = 0;
    for (auto& [row, record] : history.Unsettled()) {
        const platform::MatchRecord result = Replayed(dataFolder, record, data);
        if (!history.Settle(row, result)) continue;
        ++settled;
        engine::Log::Info(Module, "a match of " + result.tournament +
                                      " that did not end was settled as " + result.status +
                                      " with " + std::to_string(result.score) + " (" +
                                      result.breakdown.value("settled", "") + ")");
    }
    // Claims the last run could not see judged: each from its replay now.
    const ReplayVerifier verifier(data);
    for (const auto& [row, record] : history.Claimed()) {
        platform::ReplayVerdict verdict;
        if (record.replay.empty()) {
            verdict.line = "error: no replay was kept";
        } else {
            const std::string line = verifier.Verify(dataFolder / record.replay).line;
            verdict = VerdictFromLine(line).value_or(
                platform::ReplayVerdict{platform::ReplayVerdict::Kind::Error, 0, line});
        }
        const platform::JudgedClaim judged = platform::JudgeClaim(record.score, verdict);
        if (!history.Judge(row, judged.score, judged.status, judged.verdict)) continue;
        ++settled;
        engine::Log::Info(Module, "a claim of " + std::to_string(record.score) + " in " +
                                      record.tournament + " was judged from its replay: " +
                                      judged.status + " (" + judged.verdict + ")");
    }
    // The replays ran on an engine of their own; the game starts afresh.
    if (settled > 0) RestoreGameStatics();
    return settled;
}

}  // namespace tessaro::replay
