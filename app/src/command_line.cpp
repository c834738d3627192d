#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <type_traits>

#include "app/bot.h"
#include "app/replay_header.h"
#include "engine/core/float_text.h"
#include "platform/match_rules_json.h"

namespace tessaro::app {

const char* const Usage =
    "usage: tessaro [options]\n"
    "\n"
    "Plays Tessaro in a window, from start-up: the home screen, Play, the local\n"
    "tournament platform's lobby, the match, the summary and the platform's\n"
    "results. Tap or click to throw. With no display it says so, plays one match\n"
    "headless with the perfect bot, prints the summary and saves a screenshot.\n"
    "\n"
    "  --headless          run without a window (a bot plays: perfect unless --bot)\n"
    "  --bot NAME          a built-in player taps instead of you: perfect (throws\n"
    "                      only at the bare target), random, skilled:S (a person\n"
    "                      of skill S from 0 to 1: late and unsure at 0, close to\n"
    "                      perfect at 1) or quitter (throws into stuck knives)\n"
    "  --bot-seed N        seed of the random and skilled players' taps (default: 1)\n"
    "  --matches N         platform matches in a row: Play again after each but the\n"
    "                      last, then Exit (default: 1)\n"
    "  --tournament NAME   the lobby's tournament to play (default: the first)\n"
    "  --rules FILE        a JSON object of match rules, handed to the game for\n"
    "                      every match instead of the tournament's own\n"
    "  --shared-seed N     seed the platform's shared random generator with N for\n"
    "                      every match, so each deals the same levels\n"
    "  --no-platform       Play goes straight to a match with no platform match\n"
    "                      (a development switch)\n"
    "  --log FILE          write the match log there, one JSON object per line\n"
    "  --max-seconds S     stop after S seconds of game time (default: enough for\n"
    "                      every match to end by its rules, an hour each at most)\n"
    "  --data-dir DIR      stored settings, match history and event files\n"
    "                      (default: $XDG_DATA_HOME/tessaro, or ~/.local/share/tessaro)\n"
    "  --record DIR        also write every match's replay into DIR (the data\n"
    "                      folder keeps them all in replays/ anyway)\n"
    "  --replay FILE       watch a recorded match as it was played: Space pauses,\n"
    "                      1, 2 and 4 set the speed, R restarts, Escape ends; with\n"
    "                      --headless, --screenshot and --at save a frame of it\n"
    "  --screenshot FILE   save one frame as PNG\n"
    "  --at SECONDS        when to save it, in game seconds (default: when the\n"
    "                      first match's summary shows)\n"
    "  --quiet             print errors only, not warnings (a rule out of range, a\n"
    "                      damaged file set aside, ...)\n"
    "  --version           the build and the simulation it runs (a replay verifies\n"
    "                      only on the same)\n"
    "  --help              this text\n"
    "\n"
    "       tessaro verify FILE...\n"
    "\n"
    "Plays each replay again without a window and checks every checkpoint, the\n"
    "final score and its breakdown: one line a file, \"ok <score> <file>\",\n"
    "\"MISMATCH <file>: ...\" or \"error <file>: ...\". Exits 0 when all are ok,\n"
    "1 on a mismatch, 2 when a file cannot be checked.\n";

namespace {

[[noreturn]] void Refuse(const std::string& message) {
    std::fprintf(stderr, "tessaro: %s (see --help)\n", message.c_str());
    std::exit(2);
}

template <class Number>
Number ParseNumber(std::string_view option, std::string_view text) {
    const auto refuse = [&] {
        Refuse(std::string(option) + " wants a number, not \"" + std::string(text) + "\"");
    };
    if constexpr (std::is_floating_point_v<Number>) {
        const std::optional<double> value = engine::ParseDouble(text);
        if (!value) refuse();
        return static_cast<Number>(*value);
    } else {
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) refuse();
        return value;
    }
}

platform::MatchRules ReadRules(const std::filesystem::path& file) {
    std::string error;
    std::optional<platform::MatchRules> rules = platform::ReadMatchRulesFile(file, error);
    if (!rules) Refuse(error);
    return *rules;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) Refuse(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("tessaro %s\nsimulation %s\n", BuildId().c_str(), SimulationId().c_str());
            std::exit(0);
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--bot") {
            options.bot = std::string(value());
            if (!Bot::Make(*options.bot, 1)) {
                Refuse("--bot is perfect, random, quitter or skilled:S (S from 0 to 1), not \"" +
                       *options.bot + "\"");
            }
        } else if (arg == "--matches") {
            options.matches = ParseNumber<int>(arg, value());
            if (options.matches < 1) Refuse("--matches wants 1 or more");
        } else if (arg == "--tournament") {
            options.tournament = std::string(value());
        } else if (arg == "--rules") {
            options.rules = ReadRules(std::filesystem::path(value()));
        } else if (arg == "--no-platform") {
            options.withoutPlatform = true;
        } else if (arg == "--bot-seed") {
            options.botSeed = ParseNumber<std::uint64_t>(arg, value());
        } else if (arg == "--log") {
            options.logFile = std::filesystem::path(value());
        } else if (arg == "--data-dir") {
            options.dataDir = std::filesystem::path(value());
        } else if (arg == "--max-seconds") {
            options.maxSeconds = ParseNumber<double>(arg, value());
            if (!(*options.maxSeconds > 0.0)) Refuse("--max-seconds wants a positive number");
        } else if (arg == "--shared-seed") {
            options.sharedSeed = ParseNumber<std::uint64_t>(arg, value());
        } else if (arg == "--record") {
            options.recordDir = std::filesystem::path(value());
        } else if (arg == "--replay") {
            options.replay = std::filesystem::path(value());
        } else if (arg == "--screenshot") {
            options.screenshot = std::filesystem::path(value());
        } else if (arg == "--at") {
            options.screenshotAt = ParseNumber<double>(arg, value());
            if (*options.screenshotAt < 0.0) Refuse("--at wants seconds, zero or more");
        } else {
            Refuse("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (options.withoutPlatform &&
        (options.sharedSeed || options.tournament || options.matches > 1)) {
        Refuse(
            "--no-platform plays without the platform: --shared-seed, --tournament and --matches "
            "need it");
    }
    return options;
}

}  // namespace tessaro::app
