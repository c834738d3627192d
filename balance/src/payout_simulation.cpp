/*
 * Estimates what each bot gets back from entering a tournament with prizes, using scores it has
 * already made. A FieldMix says how often each bot turns up among the entrants. SimulatePayouts
 * seats a field at random from that mix, gives each seat one of its bot's scores, ranks them, pays
 * the prizes and repeats; the totals per bot become the share paid and the expected return.
 */
#include "balance/payout_simulation.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "balance/bot.h"
#include "engine/core/random.h"

namespace tessaro::balance {

// All or nothing: one bad part refuses the whole text. An empty text or a trailing comma leaves an
// empty part, which is refused as well.
std::optional<FieldMix> FieldMix::Parse(const std::string& text, std::string& error) {
    FieldMix mix;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        const std::size_t equals = part.rfind('=');
        // Without an equals sign this is the whole part and the weight is empty.
        const std::string bot = part.substr(0, equals);
        const std::string weight = equals == std::string::npos ? "" : part.substr(equals + 1);
        char* end = nullptr;
        const double value = weight.empty() ? 0.0 : std::strtod(weight.c_str(), &end);
        // The empty weight must be tested before `end` is read, as `end` is still null then. The
        // two range tests also turn away NaN and infinity.
        if (!Bot::Make(bot, 1) || weight.empty() || *end != '\0' || !(value > 0.0) ||
            !(value < 1e9)) {
            error = "--field wants BOT=WEIGHT by commas (skilled:0.5=4,skilled:0.8=1), not \"" +
                    part + "\"";
            return std::nullopt;
        }
        mix.weights.emplace_back(bot, value);
        // After the last part this is one past the size, which ends the loop.
        start = comma + 1;
    }
    return mix;
}

// Takes the bots with a skill in their name, all at equal weight; others such as "perfect" or
// "random" are left out.
FieldMix FieldMix::People(const std::vector<std::string>& bots) {
    FieldMix mix;
    for (const std::string& bot : bots) {
        if (Bot::SkillOf(bot)) mix.weights.emplace_back(bot, 1.0);
    }
    return mix;
}

std::vector<BotPayout> SimulatePayouts(const TournamentBalance& balance,
                                       const platform::PrizeTable& prizes, const FieldMix& mix,
                                       int trials, std::uint64_t seed) {
    // The mix's bots the run played, with their matches.
    struct Entrant {
        const BotBalance* bot;
        double weight;
    };
    std::vector<Entrant> entrants;
    for (const auto& entry : mix.weights) {
        const std::string& name = entry.first;
        const auto found = std::find_if(balance.bots.begin(), balance.bots.end(),
                                        [&name](const BotBalance& b) { return b.bot == name; });
        // A bot that has no scores can't be drawn. `total` is summed over the entrants kept, so
        // their shares still add up to 1.
        if (found != balance.bots.end() && !found->scores.empty())
            entrants.push_back({&*found, entry.second});
    }
    std::vector<BotPayout> out;
    if (entrants.empty() || prizes.field < 1 || trials < 1) return out;
    const double total =
        std::accumulate(entrants.begin(), entrants.end(), 0.0,
                        [](double sum, const Entrant& e) { return sum + e.weight; });

    engine::RandomGenerator random(seed);
    // A draw in [0, 1) from two of the generator's words.
    const auto uniform = [&random] {
        const std::uint64_t bits = (std::uint64_t{random.NextUInt()} << 21) ^ random.NextUInt();
        // The mask keeps 53 bits, as many as a double holds exactly, and the divisor is 2 to the
        // 53rd, so the result stays below 1.
        return static_cast<double>(bits & ((std::uint64_t{1} << 53) - 1)) / 9007199254740992.0;
    };
    std::vector<std::int64_t> seen(entrants.size(), 0);
    std::vector<std::int64_t> paid(entrants.size(), 0);
    std::vector<double> won(entrants.size(), 0.0);
    struct Seat {
        std::size_t entrant;
        std::int64_t score;
        double tie;
    };
    std::vector<Seat> field(static_cast<std::size_t>(prizes.field));
    for (int trial = 0; trial < trials; ++trial) {
        for (Seat& seat : field) {
            double pick = uniform() * total;
            std::size_t e = 0;
            // With weights 4 and 1, a pick of 3 stays with the first; 4.5 passes it, leaves 0.5
            // and lands on the second. The last entrant takes whatever rounding leaves over.
            while (e + 1 < entrants.size() && pick >= entrants[e].weight)
                pick -= entrants[e++].weight;
            const auto& scores = entrants[e].bot->scores;
            const auto match =
                static_cast<std::size_t>(uniform() * static_cast<double>(scores.size()));
            // The min guards the index should the product round up to the size.
            seat = {e, scores[std::min(match, scores.size() - 1)], uniform()};
            ++seen[e];
        }
        std::sort(field.begin(), field.end(), [](const Seat& a, const Seat& b) {
            // Equal scores are parted by the random draw, so neither seat order nor bot has an
            // edge.
            return a.score != b.score ? a.score > b.score : a.tie < b.tie;
        });
        for (std::size_t place = 0; place < prizes.paid.size() && place < field.size(); ++place) {
            const double prize = static_cast<double>(prizes.paid[place]);
            // A place without a prize doesn't count as paid.
            if (prize <= 0.0) continue;
            ++paid[field[place].entrant];
            won[field[place].entrant] += prize;
        }
    }
    for (std::size_t e = 0; e < entrants.size(); ++e) {
        BotPayout payout;
        payout.bot = entrants[e].bot->bot;
        payout.share = entrants[e].weight / total;
        // Counted in seats, not trials: a bot may sit several times in one field.
        const auto n = static_cast<std::size_t>(seen[e]);
        payout.paid = TournamentBalance::ShareInterval(
            n ? static_cast<double>(paid[e]) / static_cast<double>(n) : 0.0, n);
        // One entry is taken to cost 1: prizes of 30 over 20 seats make 1.5 back, a return of 0.5.
        // A bot that was never seated gets -1.
        payout.expectedReturn = n ? won[e] / static_cast<double>(n) - 1.0 : -1.0;
        out.push_back(payout);
    }
    return out;
}

}  // namespace tessaro::balance
