/*
 * Puts a match's standing with the tournament service into one line for the player. VerdictWords
 * picks the line by stage, and for a refused match RefusalWords searches the reason for known
 * phrases and answers with the first that fits. Those phrases have to follow the wording of the
 * reasons: one that no longer matches falls through to a later line.
 */
#include "platform/verdict_words.h"

#include <string_view>

#include "engine/core/number_format.h"

namespace platform {
namespace {

bool Says(const std::string& why, std::string_view words) {
    return why.find(words) != std::string::npos;
}

std::string RankWords(const MatchStanding& s) {
    // VerdictWords drops the separator as well when this comes back empty.
    if (!s.rank) return "";
    return "rank " + engine::FormatN0(*s.rank) +
           (s.ranked > 0 ? " of " + engine::FormatN0(s.ranked) : "");
}

}  // namespace

std::string RefusalWords(const std::string& why) {
    // The service's reasons, from the most particular.
    if (Says(why, "built-in player")) return "cash tournaments take matches played by people only";
    if (Says(why, "another simulation") || Says(why, "recorded by build"))
        return "this copy of the game is not the service's version; update the game";
    if (Says(why, "after its deadline")) return "it reached the service after its deadline";
    if (Says(why, "another deal") || Says(why, "seed is not") || Says(why, "was played in") ||
        Says(why, "other rules"))
        return "it is not the match the service dealt";
    if (Says(why, "never reached its final score")) return "its recording stops before the end";
    if (Says(why, "more than the")) return "it claims more play than the time that passed";
    if (Says(why, "not a replay") || Says(why, "header cannot be read"))
        return "its recording is damaged";
    // Also the answer for any reason that none of the phrases above fit.
    return "its recording does not play back to the score it claims";
}

std::string VerdictWords(const MatchStanding& s) {
    using Stage = MatchStanding::Stage;
    switch (s.stage) {
        case Stage::Sending: return "Handing in your match\u2026";
        case Stage::Waiting: return "Saved here; handed in when the service is back";
        case Stage::Verifying: return "verifying\u2026";
        case Stage::Verified: {
            const std::string score = s.score ? engine::FormatN0(*s.score) : "";
            // A score of 900 with a best of 1200, ranked 3 of 40, reads "Verified 900 · best 1,200
            // · rank 3 of 40".
            const std::string rank = RankWords(s);
            // The rank is the player's best's: said so when this match is not it.
            if (s.best && s.score && *s.best > *s.score)
                return "Verified " + score + " \u00b7 best " + engine::FormatN0(*s.best) +
                       (rank.empty() ? "" : " \u00b7 " + rank);
            // Reached when this match equals the best, or when the best or the score is not known.
            return "Verified \u2713 " + score + (rank.empty() ? "" : " \u00b7 " + rank);
        }
        case Stage::Refused: return "Not counted: " + RefusalWords(s.why);
        case Stage::Abandoned: return "Counted as unfinished";
        // Here the reason is shown as it came, without going through RefusalWords.
        case Stage::Lost: return "Not handed in: " + s.why;
    }
    return "";
}

}  // namespace platform
