/*
 * Writes a balance run as one JSON document. WriteBalanceSummary has TournamentJson turn each
 * tournament's balance into an object, adds the run's figures and the optional comparison of
 * rules, and puts the text into a partial file that is then renamed to the final name. Keys keep
 * the order in which they are listed, since ordered_json preserves it. The recommendation is
 * worked out here, from the finished balance.
 */
#include "balance/balance_summary.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "balance/recommendation.h"
#include "platform/match_rules_json.h"

namespace tessaro::balance {
namespace {

using Json = nlohmann::ordered_json;

Json EstimateJson(const Estimate& e, const char* name) {
    return {{name, e.value}, {"low", e.low}, {"high", e.high}};
}

Json RecommendationJson(const Recommendation& r) {
    return {{"verdict", r.Words()}, {"reasons", r.reasons}};
}

Json TournamentJson(const TournamentBalance& b) {
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    Json bots = Json::array();
    for (const BotBalance& bot : b.bots) {
        bots.push_back({{"bot", bot.bot},
                        {"mean", bot.mean},
                        {"median", bot.median},
                        {"deviation", bot.deviation},
                        {"lowest", bot.lowest},
                        {"highest", bot.highest},
                        {"median_seconds", bot.medianSeconds},
                        {"endings", bot.endings}});
    }
    Json pairs = Json::array();
    for (const PairBalance& p : b.pairs) {
        // Pairs hold indices into the bots; names are written instead, so a reader need not rely
        // on their order. The upsets lookup needs the smaller index first, as better and worse are
        // stored.
        pairs.push_back({{"better", b.bots[p.better].bot},
                         {"worse", b.bots[p.worse].bot},
                         {"same_deal", EstimateJson(p.sameDeal, "wins")},
                         {"upsets", b.upsets[p.better][p.worse]},
                         {"difference", EstimateJson(p.difference, "mean")},
                         {"other_deals", EstimateJson(p.otherDeals, "wins")}});
    }
    // Stays null when the balance has no prizes, so the key is present either way.
    Json payouts = nullptr;
    if (b.prizes) {
        Json entrants = Json::array();
        for (const BotPayout& p : b.payouts) {
            entrants.push_back({{"bot", p.bot},
                                {"share", p.share},
                                {"paid", EstimateJson(p.paid, "share")},
                                {"expected_return", p.expectedReturn}});
        }
        payouts = {{"field", b.prizes->field}, {"paid", b.prizes->paid}, {"bots", entrants}};
    }
    Json flags = Json::array();
    for (const BalanceFlag& f : b.flags) flags.push_back({{"name", f.name}, {"detail", f.detail}});
    return {{"tournament", b.tournament},
            {"rules", platform::MatchRulesToJson(b.rules)},
            {"duration", b.duration},
            {"seeds", b.seeds.size()},
            {"bots", bots},
            {"variance", {{"bot", b.botShare}, {"seed", b.seedShare}, {"rest", b.restShare}}},
            {"pairs", pairs},
            {"score_bounds", {{"lowest", b.lowestScore}, {"highest", b.highestScore}}},
            {"crashed", b.crashed},
            {"payouts", payouts},
            {"recommendation", RecommendationJson(Recommendation::For(b))},
            {"flags", flags}};
}

}  // namespace

bool WriteBalanceSummary(const std::filesystem::path& file, const BalanceRun& run,
                         const std::vector<TournamentBalance>& balances, std::string& error) {
    Json tournaments = Json::array();
    for (const TournamentBalance& b : balances) tournaments.push_back(TournamentJson(b));
    Json comparison = nullptr;
    // Without a comparison the key is still written, as null.
    if (run.comparison) {
        const RulesComparison& c = *run.comparison;
        // Both sides go through one helper, so the two rewards have the same shape.
        const auto reward = [](const SkillReward& r) {
            return Json{{"bot_share", r.botShare}, {"neighbour_wins", r.neighbourWins}};
        };
        comparison = {{"first", c.first},
                      {"second", c.second},
                      {"first_reward", reward(c.firstReward)},
                      {"second_reward", reward(c.secondReward)},
                      {"verdict", c.verdict}};
    }
    const Json summary = {{"version", 1},
                          {"run",
                           {{"matches", run.matches},
                            {"bots", run.bots},
                            {"jobs", run.jobs},
                            {"seconds", run.seconds}}},
                          {"comparison", comparison},
                          {"tournaments", tournaments}};
    // Whole or not at all.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the rename. Truncating clears what an earlier
        // partial file may have held.
        std::ofstream out(partial, std::ios::trunc);
        // The library writes NaN and infinite numbers as null, JSON having no form for them.
        out << summary.dump(1) << "\n";
        // A failed open leaves the stream in a failed state too, so this one test covers opening
        // as well as writing.
        if (!out) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    // The partial file sits in the same directory as the target, so the rename does not cross file
    // systems. This overload reports through ec instead of throwing, and error is left untouched
    // on success.
    std::filesystem::rename(partial, file, ec);
    if (ec) error = "cannot write " + file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace tessaro::balance
