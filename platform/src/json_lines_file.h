#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// An event file: one JSON object per line, each stamped with the wall-clock
// UTC time and flushed as it is written, so a crash loses at most the line
// being written. A file that cannot be opened or written is logged once as
// an error; its events are dropped from then on.
class JsonLinesFile {
public:
    // Creates the folder when it is missing; appends to what the file holds.
    explicit JsonLinesFile(std::filesystem::path path);

    bool IsOpen() const { return !failed_; }
    const std::filesystem::path& Path() const { return path_; }

    // Writes {"t": now, then `fields` in their order}.
    void Append(const nlohmann::ordered_json& fields);

    // The current time as ISO 8601 UTC to the millisecond: 2025-01-31T12:34:56.789Z.
    static std::string UtcNow();

private:
    void Fail(const std::string& message);

    std::filesystem::path path_;
    std::ofstream stream_;
    bool failed_ = false;
};

}  // namespace platform
