#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance_match.h"
#include "platform/rule_value.h"
#include "platform/tournament_data.h"

namespace tessaro::balance {

// What one bot did in one tournament.
struct BotBalance {
    std::string bot;
    std::vector<std::int64_t> scores;  // in seed order, crashed matches left out
    double mean = 0.0;
    double median = 0.0;
    double deviation = 0.0;  // standard deviation
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    // Matches by how they ended, the match's own words.
    std::map<std::string, int> endings;
    double medianSeconds = 0.0;
};

// A share as the page and the console say it: "62%".
std::string Percent(double share);

// A share or a difference with its 95 % interval.
struct Estimate {
    double value = 0.0;
    double low = 0.0;
    double high = 0.0;
};

// How two bots of the chain compare, the more skilled (`better`) first.
struct PairBalance {
    std::size_t better = 0;
    std::size_t worse = 0;
    // On the same deal: the share of seeds the better one scores more on
    // (Wilson's interval), and the paired difference of their scores
    // (better minus worse, a t interval over the seeds).
    Estimate sameDeal;
    Estimate difference;
    // On different deals, as the lobby deals each match its own: the share
    // of pairs of seeds (s, t), s not t, on which the better one's score on
    // s beats the worse one's on t (interval as for as many matches as seeds).
    Estimate otherDeals;
};

// What a bot of the field can expect of a tournament's prizes.
struct BotPayout {
    std::string bot;
    // Its share of the field.
    double share = 0.0;
    // The chance it is paid, and what an entry brings back on average, as a
    // share of the entry (-0.2: a fifth of it lost; +0.5: half as much again).
    Estimate paid;
    double expectedReturn = 0.0;
};

// One warning of a balance run: a short name and the sentence that explains it.
struct BalanceFlag {
    std::string name;
    std::string detail;
};

// A tournament's matches read as evidence that its rules reward skill.
//
// The bots form a chain from most to least skilled: perfect and skilled:1
// together, skilled:S by S down to 0, random, quitter (a bot's place is
// SkillRank). Down the chain the mean score must fall; a less skilled bot
// may beat a more skilled one on the same seed on at most UpsetLimit of the
// seeds; the quitter must score below every other bot on average; no score
// the rules allow may pass a signed 32-bit number; every match must end,
// and the most skilled bot's median match must last a fifth of the rules'
// time or more (played well, a match uses its clock).
struct TournamentBalance {
    // A weaker bot winning more than a third of the deals would make the
    // match a lottery between neighbours.
    static constexpr double UpsetLimit = 1.0 / 3.0;
    // The shortest median match of the most skilled bot, as a share of the time.
    static constexpr double ShortestMatchShare = 0.2;
    // Ending a match at once must not beat a beginner (a person of skill
    // 0.2) on more than this share of the seeds.
    static constexpr double EndingLimit = 0.1;
    static constexpr const char* Beginner = "skilled:0.2";

    std::string tournament;
    platform::MatchRules rules;
    std::int32_t duration = 0;         // the rules' time, seconds
    std::vector<BotBalance> bots;      // down the chain
    std::vector<std::uint64_t> seeds;  // those every bot played to an end
    // Shares of the score's variance (sum of squares) over the matches of
    // `seeds`: explained by the bot, by the seed, and the rest.
    double botShare = 0.0;
    double seedShare = 0.0;
    double restShare = 0.0;
    // For i before j in the chain, the share of seeds on which bots[i]
    // scored more than bots[j] (wins), and on which bots[j] scored more (upsets).
    std::vector<std::vector<double>> wins;
    std::vector<std::vector<double>> upsets;
    // Every pair of bots of different skill, down the chain.
    std::vector<PairBalance> pairs;
    // The lowest and highest scores the rules allow (see ScoreBounds).
    double lowestScore = 0.0;
    double highestScore = 0.0;
    int crashed = 0;
    std::vector<BalanceFlag> flags;
    // What it pays, and what each bot of the field can expect of it
    // (SimulatePayouts); none when it pays no prizes.
    std::optional<platform::PrizeTable> prizes;
    std::vector<BotPayout> payouts;

    // `results` may hold other tournaments' matches: only this one's count.
    static TournamentBalance Of(const std::string& tournament, const platform::MatchRules& rules,
                                const std::vector<BalanceResult>& results);

    // Wilson's 95 % interval for `share` of `n` trials.
    static Estimate ShareInterval(double share, std::size_t n);
    // The mean of `values` with its 95 % t interval.
    static Estimate MeanInterval(const std::vector<double>& values);

    // Whether `pair`'s less skilled bot is the next one down the chain of
    // another skill than the more skilled one.
    bool Neighbours(const PairBalance& pair) const;

    // Where a bot stands in the chain: higher is more skilled.
    static double SkillRank(const std::string& bot);
    // The bots sorted down the chain.
    static std::vector<std::string> Chain(std::vector<std::string> bots);
    // The score's range under the rules, as the game takes them (GameParam::ScoreBounds).
    static std::pair<double, double> ScoreBounds(const platform::MatchRules& rules);
};

}  // namespace tessaro::balance
