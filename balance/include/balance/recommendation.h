#pragma once

#include <string>
#include <vector>

#include "balance/balance_stats.h"

namespace tessaro::balance {

// What an operator may do with a tournament's rules, and why.
struct Recommendation {
    enum class Verdict { SafeForCash, PointsOnly, NotYet };
    Verdict verdict = Verdict::NotYet;
    std::vector<std::string> reasons;

    // "safe for cash", "points only", "not yet".
    std::string Words() const;

    // Not yet while a flag stands. Points only unless skill decides beyond
    // chance: for every two neighbours of the chain, the better one wins on
    // different deals more often than not even at the low end of its
    // interval; and, where it pays prizes, each more skilled player of the
    // field expects more back than each less skilled one.
    static Recommendation For(const TournamentBalance& balance);
};

}  // namespace tessaro::balance
