// tessaro: the game's program. The window backend is not here yet, so every
// run is headless: it starts the engine, runs a short stretch of frames,
// reports what it did and ends by itself, never waiting for input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/data.h"
#include "core/game_param.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace {

constexpr const char* Usage =
    "usage: tessaro [--headless] [--data-dir DIR] [--max-seconds S] [--help]\n"
    "\n"
    "  --headless       run without a window (the only mode of this build)\n"
    "  --data-dir DIR   where stored settings are kept\n"
    "                   (default: $XDG_DATA_HOME/tessaro, or ~/.local/share/tessaro)\n"
    "  --max-seconds S  seconds of game time to run (default: 2)\n"
    "  --help           this text\n";

// The per-user data folder of the desktop's conventions.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "tessaro";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tessaro";
    }
    return "tessaro-data";
}

struct Options {
    std::filesystem::path dataDir = DefaultDataDir();
    double maxSeconds = 2.0;
};

// Parses the command line; on a bad option prints one line and exits with 2.
Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tessaro: %s needs a value (see --help)\n", argv[i]);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else if (arg == "--headless") {
            // The only backend this build has.
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--max-seconds") {
            const std::string text(value());
            char* end = nullptr;
            options.maxSeconds = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(options.maxSeconds > 0.0)) {
                std::fprintf(stderr, "tessaro: --max-seconds wants a positive number, not \"%s\"\n",
                             text.c_str());
                std::exit(2);
            }
        } else {
            std::fprintf(stderr, "tessaro: unknown option \"%s\" (see --help)\n", argv[i]);
            std::exit(2);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataDir;
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>(), runtimeOptions);
    const int frames = static_cast<int>(options.maxSeconds * 60.0 + 0.5);
    runtime.RunFrames(frames);

    std::printf("tessaro: headless run (no window in this build yet)\n");
    std::printf("  ran %d frames, %.2f s of game time\n", static_cast<int>(runtime.FrameCount()),
                engine::Time::TimeSinceStart());
    std::printf("  match rules: %d s, %d knives, %d lives, %s\n", tessaro::GameParam::duration(),
                tessaro::GameParam::moves(), tessaro::GameParam::lives(),
                tessaro::GameParam::isCash() ? "cash" : "practice");
    std::printf("  stored settings: %s (high score %d)\n",
                runtime.Settings().Path().string().c_str(), tessaro::Data::HighScore());
    return 0;
}
