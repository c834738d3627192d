#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/match_record.h"

namespace platform {

class MatchHistory;

// Results the history could not take when they came (a locked or failing
// file), kept on disk, one JSON object a line, until a later start writes
// them: nothing waits in memory for an exit that may never come.
class PendingResults {
public:
    static constexpr const char* FileName = "history-pending.jsonl";

    explicit PendingResults(std::filesystem::path file) : file_(std::move(file)) {}

    // False, logged, when even this file cannot be written.
    bool Keep(std::optional<std::int64_t> row, const MatchRecord& record) const;
    // Writes every kept result into the history; what it still cannot take stays.
    void WriteInto(MatchHistory& history) const;

private:
    std::filesystem::path file_;
};

}  // namespace platform
