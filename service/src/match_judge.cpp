/*
 * Judges one match from its replay or journal and gives a verdict with a score and a reason. The
 * header is first compared with the deal, then the verifier plays the replay, and last the time
 * played is held against the real time since the deal. The first failed check ends the judging, so
 * later steps rely on earlier ones. A match judged from its journal comes out as abandoned once
 * the verifier has run, but the checks before that can still refuse it.
 */
#include "service/match_judge.h"

#include <cstdio>
#include <memory>

#include "engine/core/time.h"
#include "engine/replay/replay_reader.h"
#include "platform/match_rules_json.h"
#include "replay/replay_header.h"

namespace tessaro::service {
namespace {

// The clocks of the phone and the service, and the hand-in's own trip.
constexpr double SlackSeconds = 2.0;

MatchVerdict Refused(std::string why) { return {"refused", std::nullopt, std::move(why)}; }

}  // namespace

MatchVerdict JudgeMatch(const VerifyJob& job, const replay::ReplayVerifier& verifier) {
    const ServiceMatch& match = job.match;
    // One copy of the bytes serves both the header's reader and the verifier's run.
    const auto bytes = std::make_shared<const std::string>(job.replay);
    std::string error;
    const auto reader = engine::ReplayReader::Open(bytes, error);
    if (!reader) return Refused("it is not a replay this service reads: " + error);
    const auto header = replay::ReplayHeaderFromJson(reader->Header(), error);
    if (!header) return Refused("its header cannot be read: " + error);
    if (header->deal != match.deal) return Refused("it plays another deal than this match's");
    if (header->seed != static_cast<std::uint64_t>(match.seed))
        return Refused("its seed is not the one dealt");
    if (header->tournament != job.tournamentName)
        return Refused("it was played in " + header->tournament + ", not " + job.tournamentName);
    // As sets of rules: the order the client kept them in does not matter.
    const auto dealt = nlohmann::json::parse(match.rules, nullptr, false);
    if (nlohmann::json::parse(platform::MatchRulesToJson(header->rules).dump()) != dealt)
        return Refused("it was played with other rules than the ones dealt");
    if (header->simulation != replay::SimulationId())
        return Refused("it was recorded by another simulation (" + header->simulation + ")");
    if (!header->bot.empty() && job.isCash)
        return Refused("it was played by the built-in player " + header->bot +
                       ", which cash tournaments do not take");
    // A hand-in exactly on the deadline still counts. This check also guarantees that handedInAt
    // holds a value when it is read below.
    if (!match.handedInAt || *match.handedInAt > match.deadline)
        return Refused("it was handed in after its deadline");

    const replay::ReplayVerifier::Result result = verifier.Verify(bytes, "the replay");
    using Verdict = replay::ReplayVerifier::Verdict;
    // A journal may stop anywhere, so Unfinished is accepted here and keeps the score reached. One
    // that fails in another way scores 0.
    if (job.fromJournal) {
        // The match never ended: abandoned, with what its journal reaches when it holds.
        if (result.verdict != Verdict::Unfinished && result.verdict != Verdict::Ok)
            return {"abandoned", 0, "its journal does not hold: " + result.line};
    } else if (result.verdict == Verdict::Unfinished) {
        return Refused("it never reached its final score");
    } else if (result.verdict != Verdict::Ok) {
        return Refused(result.line);
    }
    const double played = engine::TicksToSeconds(result.played);
    const double passed = static_cast<double>(*match.handedInAt - match.issuedAt) / 1000.0;
    // Play cannot last longer than the real time it had. Dealt at 0 ms and handed in at 60000 ms,
    // 60.0 s passed: 61.5 s of play is accepted, 62.5 s is not.
    if (played > passed + SlackSeconds) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "it claims %.1f s of play, more than the %.1f s between its deal and its "
                      "hand-in",
                      played, passed);
        if (job.fromJournal) return {"abandoned", 0, text};
        return Refused(text);
    }
    if (job.fromJournal)
        return {"abandoned", result.score,
                "not handed in by its deadline; settled from its journal"};
    return {"verified", result.score, ""};
}

}  // namespace tessaro::service
