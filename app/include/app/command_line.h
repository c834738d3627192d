#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/rule_value.h"

namespace tessaro::app {

// A window's top-left corner on the desktop, in SDL's units.
struct WindowCorner {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const WindowCorner&) const = default;
};

struct CommandLine {
    bool headless = false;
    // Who taps: in a window a person unless a bot is named; without one, the
    // perfect bot unless another is named.
    std::optional<std::string> bot;
    // Platform matches in a row: "Play again" until the last, then "Exit".
    int matches = 1;
    // The lobby's tournament the player picks; the first one when absent.
    std::optional<std::string> tournament;
    // Handed to the game as the rules of every match, read from --rules FILE.
    std::optional<platform::MatchRules> rules;
    // Play straight from the home screen, with no platform match.
    bool withoutPlatform = false;
    std::optional<std::filesystem::path> logFile;
    std::optional<std::filesystem::path> dataDir;
    // Game seconds; when absent, enough for every match asked for.
    std::optional<double> maxSeconds;
    std::optional<std::uint64_t> sharedSeed;
    std::optional<std::filesystem::path> screenshot;
    // Game seconds; when absent, the frame of the first summary.
    std::optional<double> screenshotAt;
    std::uint64_t botSeed = 1;
    // A copy of every match's replay goes there.
    std::optional<std::filesystem::path> recordDir;
    // A tournament service (`tessaro serve`) deals the platform's matches and takes their replays.
    std::optional<std::string> server;
    // Watch this replay instead of playing.
    std::optional<std::filesystem::path> replay;
    // Where the replay's window opens (--window-at X,Y); centred when absent.
    std::optional<WindowCorner> replayWindowAt;
    // Only errors on the console, no warnings.
    bool quiet = false;
    // The program whose `verify` judges finished matches' replays while the
    // game runs (the game's own executable, as main sets it); when absent,
    // they are judged at the next start. Not an option.
    std::optional<std::filesystem::path> judge;
};

// The usage text of --help.
extern const char* const Usage;

// What the command line asks for: a run with its options, the usage, the
// version, or nothing, refused with the one line that says why.
struct ParsedCommandLine {
    enum class Outcome { Run, Help, Version, Refused };
    Outcome outcome = Outcome::Run;
    CommandLine options;
    // Why it was refused ("--matches wants 1 or more").
    std::string refusal;
};

// Parses the options and reads the rules file. Prints nothing and exits
// nothing: the caller says what it was given.
ParsedCommandLine ParseCommandLine(int argc, char** argv);

// What the program does with a parse that does not run: prints the usage,
// the version or "tessaro: <refusal> (see --help)", and gives the exit code
// (0, 0 or 2).
int Answer(const ParsedCommandLine& parsed);

}  // namespace tessaro::app
