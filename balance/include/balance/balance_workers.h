#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/balance_match.h"

namespace tessaro::balance {

// A balance run's matches spread over worker processes, each this program
// started as "balance --worker": it reads one job a line on its standard
// input and answers one result a line on its standard output, in the same
// order. Every match runs on a fresh engine, so a result does not depend on
// the process that played it or on what it played before.
class BalanceWorkers {
public:
    // Called after each result with the count done so far.
    using Progress = std::function<void(std::size_t done)>;

    // The results in the jobs' order. A job whose worker died while playing
    // it comes back with the reason BalanceResult::Crashed; the rest go on
    // in a new worker. `program` is this program's executable.
    // `failedWorkers`: the workers that ended other than with exit 0 (a
    // sanitizer's finding at exit among them), each told on stderr.
    static std::vector<BalanceResult> Run(const std::vector<BalanceJob>& jobs, int workers,
                                          const std::filesystem::path& program,
                                          const Progress& progress, int& failedWorkers);

    // The same in this process, one job after another.
    static std::vector<BalanceResult> RunHere(const std::vector<BalanceJob>& jobs,
                                              const replay::GameDataFolders& data,
                                              const Progress& progress);

    // The worker's side: plays every job read from `in` and writes its
    // result to `out`, flushing each. Exits 0 at the end of the input, 2 on
    // a line that is not a job.
    static int Serve(std::FILE* in, std::FILE* out, const replay::GameDataFolders& data);

    static nlohmann::ordered_json JobJson(const BalanceJob& job);
    static std::optional<BalanceJob> JobFromJson(const nlohmann::ordered_json& json);
};

}  // namespace tessaro::balance
