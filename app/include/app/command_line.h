#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tessaro::app {

struct CommandLine {
    bool headless = false;
    std::string bot = "perfect";
    std::optional<std::filesystem::path> logFile;
    std::optional<std::filesystem::path> dataDir;
    double maxSeconds = 300.0;
    std::optional<std::uint64_t> sharedSeed;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAt = 5.0;
    std::uint64_t botSeed = 1;
};

// The usage text of --help.
extern const char* const Usage;

// Parses the options; on a bad one prints one line to stderr and exits with 2,
// on --help prints the usage and exits with 0.
CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace tessaro::app
