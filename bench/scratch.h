#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// A scratch path under the system's temporary folder (or /tmp when it
// cannot be told), and its removal: neither throws, a benchmark that cannot
// clean up still reports.
inline std::filesystem::path ScratchPath(const std::string& name) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    return base / name;
}

inline void RemoveScratch(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace bench
