/*
 * Holds match results that the history could not take, one JSON object per line, until a later run
 * can store them. Keep appends a result by rewriting the whole file atomically. WriteInto hands
 * the lines to the history and leaves in the file only those that were not stored. Both ask
 * AccessTo first, so an oversized file is never read.
 */
#include "platform/pending_results.h"

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_bounds.h"
#include "engine/core/log.h"
#include "engine/replay/replay_journal.h"
#include "engine/storage/set_aside.h"
#include "platform/match_history.h"

namespace platform {
namespace {

constexpr const char* Module = "history";
// Each result is a few hundred bytes: this is tens of thousands of matches
// the history could not take. A bigger file is not the game's doing, and
// reading it would stall every start.
constexpr std::uintmax_t LargestFile = std::uintmax_t{16} * 1024 * 1024;

// Missing also covers a file just moved aside: Keep may then start a new one. Blocked means a file
// is there that must not be overwritten.
enum class Access { Missing, Readable, Blocked };

// A file too big to read goes aside whole, kept for whoever looks into it;
// one that cannot go aside blocks the file, so that nothing writes over it.
Access AccessTo(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Any failure to get the size counts as no file, which is the usual case when nothing is
    // waiting.
    if (error) return Access::Missing;
    if (size <= LargestFile) return Access::Readable;
    std::string problem;
    if (const auto moved = engine::MoveAside(file, problem)) {
        engine::Log::Error(
            Module, file.string() + ": " + std::to_string(size) +
                        " bytes, more than results waiting for the history can be (" +
                        std::to_string(LargestFile) + "); not read, moved to " + moved->string());
        return Access::Missing;
    }
    engine::Log::Error(Module,
                       file.string() + ": " + std::to_string(size) +
                           " bytes, too big to read, and cannot be moved aside: " + problem);
    return Access::Blocked;
}

// A null row tells WriteInto that the match has no row in the history yet and must be added; a
// number names the begun row to settle.
nlohmann::json Line(std::optional<std::int64_t> row, const MatchRecord& r) {
    return {{"row", row ? nlohmann::json(*row) : nlohmann::json(nullptr)},
            {"tournament", r.tournament},
            {"seed", r.seed},
            {"score", r.score},
            {"breakdown", r.breakdown},
            {"played_at", r.playedAt},
            {"status", r.status},
            {"replay", r.replay}};
}

}  // namespace

bool PendingResults::Keep(std::optional<std::int64_t> row, const MatchRecord& record) const {
    std::string bytes;
    const Access access = AccessTo(file_);
    if (access == Access::Blocked) {
        engine::Log::Error(Module, "the result of a match of " + record.tournament + " (score " +
                                       std::to_string(record.score) + ") cannot be kept");
        return false;
    }
    if (access == Access::Readable) {
        std::ifstream in(file_, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Without this, a last line lacking its newline would run into the new one, and neither would
    // parse as a result.
    if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
    bytes += Line(row, record).dump() + "\n";
    // The old lines are part of bytes, so the replacement carries them along with the new result.
    if (auto failed = engine::WriteFileAtomically(file_, bytes)) {
        engine::Log::Error(Module, "the result of a match of " + record.tournament + " (score " +
                                       std::to_string(record.score) +
                                       ") cannot be kept: " + *failed);
        return false;
    }
    engine::Log::Warning(Module, "the result of a match of " + record.tournament + " waits in " +
                                     file_.string() + " for the history");
    return true;
}

void PendingResults::WriteInto(MatchHistory& history) const {
    // With the history off, the file is not touched and the results go on waiting.
    if (!history.IsAvailable() || AccessTo(file_) != Access::Readable) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::vector<std::string> left;
    std::string text;
    int written = 0;
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        // A line past the bounds is not parsed; it becomes a null value, fails the object test and
        // stays in the file like other lines that are not results.
        const nlohmann::json line = engine::JsonBounds::Past(text).empty()
                                        ? nlohmann::json::parse(text, nullptr, false)
                                        : nlohmann::json();
        bool stored = false;
        if (line.is_object()) {
            MatchRecord r;
            r.tournament = line.value("tournament", "");
            r.seed = line.value("seed", std::uint64_t{0});
            r.score = line.value("score", 0);
            r.breakdown = line.value("breakdown", nlohmann::json::object());
            r.playedAt = line.value("played_at", "");
            r.status = line.value("status", MatchRecord::Finished);
            r.replay = line.value("replay", "");
            const nlohmann::json& row = line["row"];
            // Settle answers true for a row that was settled before, so such a line leaves the
            // file instead of coming back at each start.
            stored = row.is_number_integer() ? history.Settle(row.get<std::int64_t>(), r)
                                             : history.Add(r);
        } else {
            engine::Log::Error(Module,
                               file_.string() + ": a line is not a result and stays: " + text);
        }
        if (stored) {
            ++written;
        } else {
            // Kept as the original text, not written anew from the parsed value, so unreadable
            // lines survive unchanged.
            left.push_back(text);
        }
    }
    // The file is closed before it is removed or replaced, since some systems refuse either while
    // it is open.
    in.close();
    std::string rest;
    for (const std::string& line : left) rest += line + "\n";
    if (left.empty()) {
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    } else if (written > 0) {
        engine::WriteFileAtomically(file_, rest);
    }
    if (written > 0)
        engine::Log::Info(Module, std::to_string(written) +
                                      " results kept from an earlier run are in the history now");
}

}  // namespace platform
