#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tessaro::app {

const char* const Usage =
    "usage: tessaro [options]\n"
    "\n"
    "Plays one match of Tessaro without a window (the only mode of this build),\n"
    "driven by a built-in player, and reports how it went.\n"
    "\n"
    "  --headless          run without a window\n"
    "  --bot NAME          who taps: perfect (throws only at bare target) or random\n"
    "                      (default: perfect)\n"
    "  --bot-seed N        seed of the random player's taps (default: 1)\n"
    "  --log FILE          write the match log there, one JSON object per line\n"
    "  --max-seconds S     stop after S seconds of game time (default: 300)\n"
    "  --shared-seed N     play as inside a platform match whose shared random\n"
    "                      generator is seeded with N\n"
    "  --data-dir DIR      stored settings and other files\n"
    "                      (default: $XDG_DATA_HOME/tessaro, or ~/.local/share/tessaro)\n"
    "  --screenshot FILE   save one frame as PNG\n"
    "  --at SECONDS        when to save it (default: 5)\n"
    "  --help              this text\n";

namespace {

[[noreturn]] void Refuse(const std::string& message) {
    std::fprintf(stderr, "tessaro: %s (see --help)\n", message.c_str());
    std::exit(2);
}

template <class Number>
Number ParseNumber(std::string_view option, std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Refuse(std::string(option) + " wants a number, not \"" + std::string(text) + "\"");
    }
    return value;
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
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--bot") {
            options.bot = value();
            if (options.bot != "perfect" && options.bot != "random") {
                Refuse("--bot is perfect or random, not \"" + options.bot + "\"");
            }
        } else if (arg == "--bot-seed") {
            options.botSeed = ParseNumber<std::uint64_t>(arg, value());
        } else if (arg == "--log") {
            options.logFile = std::filesystem::path(value());
        } else if (arg == "--data-dir") {
            options.dataDir = std::filesystem::path(value());
        } else if (arg == "--max-seconds") {
            options.maxSeconds = ParseNumber<double>(arg, value());
            if (!(options.maxSeconds > 0.0)) Refuse("--max-seconds wants a positive number");
        } else if (arg == "--shared-seed") {
            options.sharedSeed = ParseNumber<std::uint64_t>(arg, value());
        } else if (arg == "--screenshot") {
            options.screenshot = std::filesystem::path(value());
        } else if (arg == "--at") {
            options.screenshotAt = ParseNumber<double>(arg, value());
            if (options.screenshotAt < 0.0) Refuse("--at wants seconds, zero or more");
        } else {
            Refuse("unknown option \"" + std::string(arg) + "\"");
        }
    }
    return options;
}

}  // namespace tessaro::app
