#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "balance/balance_stats.h"
#include "platform/tournament_data.h"

namespace tessaro::balance {

// Who enters a tournament: bots with their weights, drawn in proportion.
struct FieldMix {
    std::vector<std::pair<std::string, double>> weights;

    // "skilled:0.2=3,skilled:0.5=5,skilled:0.8=2": a bot and its weight, by
    // commas; nothing, with why in `error`, for anything else.
    static std::optional<FieldMix> Parse(const std::string& text, std::string& error);
    // Every person of the run (skilled:S), each as likely.
    static FieldMix People(const std::vector<std::string>& bots);
};

// Fields of the prize table's size drawn from the mix, each entrant playing
// a deal of its own (one of its bot's matches, drawn at random), ranked by
// score (ties at random) and paid by place; `trials` fields from `seed`.
// Bots of the mix the run did not play are left out.
std::vector<BotPayout> SimulatePayouts(const TournamentBalance& balance,
                                       const platform::PrizeTable& prizes, const FieldMix& mix,
                                       int trials = 20000, std::uint64_t seed = 1);

}  // namespace tessaro::balance
