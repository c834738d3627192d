/*
 * Turns a tournament's measured balance into a verdict and the reasons for it. Flags come first,
 * and one is enough to return before anything else is weighed. Without flags, neighbouring bots'
 * wins and the simulated payouts may each add reasons; any reason makes it points only, and none
 * makes it safe for cash.
 */
#include "balance/recommendation.h"

namespace tessaro::balance {

std::string Recommendation::Words() const {
    switch (verdict) {
        case Verdict::SafeForCash: return "safe for cash";
        case Verdict::PointsOnly: return "points only";
        case Verdict::NotYet: return "not yet";
    }
    return "";
}

Recommendation Recommendation::For(const TournamentBalance& balance) {
    Recommendation r;
    for (const BalanceFlag& flag : balance.flags)
        r.reasons.push_back(flag.name + ": " + flag.detail);
    // Leaves with the verdict the recommendation was constructed with, as none is set before this.
    if (!r.reasons.empty()) return r;

    for (const PairBalance& pair : balance.pairs) {
        // The low end of the interval decides, not the measured share: 58% with a low end of 49%
        // is a reason, 55% with 51% is not.
        if (!balance.Neighbours(pair) || pair.otherDeals.low > 0.5) continue;
        r.reasons.push_back(balance.bots[pair.better].bot + " beats " +
                            balance.bots[pair.worse].bot + " on " + Percent(pair.otherDeals.value) +
                            " of different deals (" + Percent(pair.otherDeals.low) +
                            " at the low end): chance may decide");
    }
    // The field's players, most skilled first, must expect less and less back.
    const BotPayout* above = nullptr;
    // Relies on balance.bots being listed most skilled first; the payouts are looked up by name,
    // so their own order doesn't matter.
    for (const BotBalance& bot : balance.bots) {
        for (const BotPayout& payout : balance.payouts) {
            if (payout.bot != bot.bot) continue;
            if (above && payout.expectedReturn >= above->expectedReturn)
                r.reasons.push_back(payout.bot + " expects as much back as " + above->bot +
                                    ", who plays better");
            // Moves on even after a reason, so each payout is compared with the one just before:
            // returns of 0.3, 0.1 and 0.2 give one reason, for the third.
            above = &payout;
        }
    }
    r.verdict = r.reasons.empty() ? Verdict::SafeForCash : Verdict::PointsOnly;
    if (r.verdict == Verdict::SafeForCash) {
        r.reasons.push_back("no flag; every better neighbour wins most deals, beyond chance" +
                            std::string(balance.payouts.empty()
                                            ? ""
                                            : "; the more skilled expect more of the prizes"));
    }
    return r;
}

}  // namespace tessaro::balance
