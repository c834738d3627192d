#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance_stats.h"
#include "balance/rules_comparison.h"

namespace tessaro::balance {

// What the whole run was, for the page's head.
struct BalanceRun {
    int matches = 0;                // seeds a bot
    std::vector<std::string> bots;  // down the chain
    int jobs = 1;
    double seconds = 0.0;
    // With --compare: the two tournaments side by side.
    std::optional<RulesComparison> comparison;
};

// The page: one section a tournament with its flags, its table and its
// pictures, drawn by gnuplot as SVG inside the page, so that it opens from
// the folder with no server and no network. Each picture is also kept
// beside it, in pictures/. False, with the reason in `error`, when it cannot
// be written; without gnuplot the page is written with its tables only and
// `notice` says so.
bool WriteBalanceReport(const std::filesystem::path& file, const BalanceRun& run,
                        const std::vector<TournamentBalance>& balances, std::string& error,
                        std::string& notice);

// The short table of a tournament, with its flags.
void PrintBalanceTable(std::FILE* out, const TournamentBalance& balance);

}  // namespace tessaro::balance
