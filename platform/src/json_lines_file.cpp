/*
 * Appends JSON objects to a file, one per line. The constructor opens the stream, and Append
 * stamps, writes and flushes a line before notifying SavedFiles. The first failure goes through
 * Fail, whose flag makes every later Append return at once.
 */
#include "json_lines_file.h"

#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/saved_files.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {
    // A folder that cannot be made raises nothing here; the open below then fails and gives the
    // one logged error.
    std::error_code ignored;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    stream_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!stream_.is_open())
        Fail("Cannot open the event file " + path_.string() + "; its events are dropped");
}

void JsonLinesFile::Append(const nlohmann::ordered_json& fields) {
    if (failed_) return;
    nlohmann::ordered_json line = {{"t", UtcNow()}};
    // Assignment by key keeps "t" first, but a field itself named "t" replaces the time stamp.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    // Names come from outside (a tournament's name among them): bytes that are
    // not UTF-8 are replaced rather than allowed to throw.
    stream_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Flushing before the check brings out write errors that buffering would otherwise hide until
    // a later line.
    stream_.flush();
    if (!stream_) {
        Fail("Cannot write to the event file " + path_.string() + "; its events are dropped");
        return;
    }
    engine::SavedFiles::Written();
}

std::string JsonLinesFile::UtcNow() {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    // Whole days give the date; what remains since midnight gives the clock time.
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[96];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

void JsonLinesFile::Fail(const std::string& message) {
    failed_ = true;
    engine::Log::Error("platform", message);
}

}  // namespace platform
