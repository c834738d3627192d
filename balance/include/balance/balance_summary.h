#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "balance/balance_report.h"
#include "balance/balance_stats.h"

namespace tessaro::balance {

// The run's numbers as data, summary.json beside the page: every figure the
// page's tables and flags show, for tools and for checks against
// results.jsonl. False, with the reason in `error`, when it cannot be written.
bool WriteBalanceSummary(const std::filesystem::path& file, const BalanceRun& run,
                         const std::vector<TournamentBalance>& balances, std::string& error);

}  // namespace tessaro::balance
