#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "balance/payout_simulation.h"

namespace tessaro::balance {

// `tessaro balance`: the tournaments' rules tested for rewarding skill. Every
// bot plays the same shared seeds (1 to N; the bot's own draws are seeded
// with the match's seed too), over worker processes; the matches go to
// DIR/results.jsonl, the evidence to DIR/report.html, a short table to the
// standard output. Exits 0 with no flag, 1 with a flag, 2 on bad usage.
struct BalanceOptions {
    static constexpr const char* DefaultBots = "perfect,skilled:0.8,skilled:0.5,random,quitter";
    static constexpr int DefaultMatches = 100;

    std::vector<std::string> tournaments;
    std::vector<std::filesystem::path> rulesFiles;
    std::vector<std::string> bots;
    int matches = DefaultMatches;
    // Worker processes; 1 plays every match in this process.
    int jobs = 1;
    std::filesystem::path out;
    // Who enters the tournaments that pay prizes; none: the run's people alike.
    std::optional<FieldMix> field;
    // Two tournaments or rules files side by side.
    bool compare = false;
    bool worker = false;
};

extern const char* const BalanceUsage;

// Nothing, with the one line that says why in `error`, on bad usage.
std::optional<BalanceOptions> ParseBalanceOptions(int argc, char** argv, std::string& error);

// The command: arguments after "balance".
int RunBalance(int argc, char** argv);

}  // namespace tessaro::balance
