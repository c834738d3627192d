/*
 * Reads a verifier's output line back into a verdict, taking the kind from the opening word and
 * the score from the number after it. A line of another shape gives no verdict.
 */
#include "replay/verdict_from_line.h"

#include <charconv>
#include <string_view>

namespace tessaro::replay {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::optional<platform::ReplayVerdict> VerdictFromLine(const std::string& line) {
    using Kind = platform::ReplayVerdict::Kind;
    platform::ReplayVerdict verdict;
    verdict.line = line;
    if (StartsWith(line, "MISMATCH ")) {
        verdict.kind = Kind::Mismatch;
    } else if (StartsWith(line, "error ")) {
        verdict.kind = Kind::Error;
    } else if (StartsWith(line, "ok ") || StartsWith(line, "unfinished ")) {
        const bool ok = StartsWith(line, "ok ");
        // 3 and 11 are the lengths of "ok " and "unfinished ".
        const char* first = line.data() + (ok ? 3 : 11);
        const char* last = line.data() + line.size();
        const auto [end, error] = std::from_chars(first, last, verdict.score);
        // The number must be followed by a space: "ok 1250 a" gives 1250, while "ok 1250", "ok
        // 12x" and an overflowing score are refused. Testing for the end first keeps the
        // dereference inside the line.
        if (error != std::errc() || end == last || *end != ' ') return std::nullopt;
        verdict.kind = ok ? Kind::Ok : Kind::Unfinished;
    } else {
        return std::nullopt;
    }
    return verdict;
}

}  // namespace tessaro::replay
