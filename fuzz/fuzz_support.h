#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

// The log stays quiet: a fuzzer's input is bad by design, and its errors are expected.
inline void Quiet() {
    static const bool muted = [] {
        engine::Log::SetConsoleMuted(true);
        return true;
    }();
    (void)muted;
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own for inputs that must be files.
inline std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("tessaro-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline std::filesystem::path WriteFile(const std::string& name, std::string_view bytes) {
    const auto path = Folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace fuzz
