// tessaro: the game's program. The window comes later; every run is
// headless: a built-in player plays one match, and the program reports it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/bot.h"
#include "app/command_line.h"
#include "app/match_logger.h"
#include "core/data.h"
#include "core/game_param.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "flow/scenes.h"
#include "platform/single_match_platform.h"
#include "platform/tournament_platform.h"
#include "scenes/scene_registry.h"

namespace {

using tessaro::app::CommandLine;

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

// The game's data lies in share/tessaro beside the folder of the program,
// in the build tree as in an install.
std::filesystem::path GameDataDir() {
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return (base / ".." / "share" / "tessaro").lexically_normal();
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine options = tessaro::app::ParseCommandLine(argc, argv);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);

    const std::filesystem::path gameData = GameDataDir();
    if (!std::filesystem::exists(gameData / "resources")) {
        std::fprintf(stderr, "tessaro: the game's data is missing (looked in %s)\n",
                     gameData.string().c_str());
        return 1;
    }

    std::optional<tessaro::app::MatchLogger> logger;
    if (options.logFile) {
        logger.emplace(*options.logFile);
        if (!logger->IsOpen()) {
            std::fprintf(stderr, "tessaro: cannot write the log %s\n",
                         options.logFile->string().c_str());
            return 2;
        }
    }

    std::shared_ptr<platform::SingleMatchPlatform> match;
    if (options.sharedSeed) {
        match = std::make_shared<platform::SingleMatchPlatform>(platform::MatchRules{},
                                                                *options.sharedSeed);
        platform::SetTournament(match);
        tessaro::GameParam::InitWith(match->GetMatchRules());
    }

    auto backendOwner = std::make_unique<engine::HeadlessBackend>();
    engine::HeadlessBackend& backend = *backendOwner;
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataDir.value_or(DefaultDataDir());
    runtimeOptions.resourcesFolder = gameData / "resources";
    runtimeOptions.packagedFolder = gameData / "packaged";
    runtimeOptions.randomSeed = 1;
    engine::Runtime runtime(std::move(backendOwner), runtimeOptions);

    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene(static_cast<int>(tessaro::Scenes::Init));
    const std::unique_ptr<tessaro::app::Bot> bot =
        tessaro::app::Bot::Make(options.bot, options.botSeed);

    int levels = 0;
    int throws = 0;
    bool shot = false;
    while (engine::Time::TimeSinceStart() < options.maxSeconds) {
        const tessaro::Data::GameState before = tessaro::Data::CurrentGameState();
        const int movesBefore = tessaro::Data::MovesCount();
        runtime.RunFrame();
        if (tessaro::Data::MovesCount() < movesBefore) ++throws;
        if (before != tessaro::Data::GameState::FinishState &&
            tessaro::Data::CurrentGameState() == tessaro::Data::GameState::FinishState) {
            ++levels;
        }
        if (logger) logger->AfterFrame();
        if (options.screenshot && !shot && engine::Time::TimeSinceStart() >= options.screenshotAt) {
            shot = backend.SaveFrame(*options.screenshot);
            if (!shot)
                std::fprintf(stderr, "tessaro: could not save %s\n",
                             options.screenshot->string().c_str());
        }
        if (engine::SceneManager::GetActiveScene().Name() ==
            tessaro::ToString(tessaro::Scenes::GameOver)) {
            break;
        }
        bot->AfterFrame(backend);
    }

    const bool ended = engine::SceneManager::GetActiveScene().Name() ==
                       tessaro::ToString(tessaro::Scenes::GameOver);
    std::printf("tessaro: headless match played by the %s bot (the window comes later)\n",
                options.bot.c_str());
    std::printf("  %s after %.1f s of game time: %d throws, %d targets destroyed\n",
                ended ? "ended" : "stopped", engine::Time::TimeSinceStart(), throws, levels);
    std::printf("  score %d, high score %d, knives left %d, lives left %d\n",
                tessaro::Data::Score(), tessaro::Data::HighScore(), tessaro::Data::MovesCount(),
                tessaro::Data::LivesCount());
    if (options.sharedSeed) {
        std::printf("  shared seed %llu, %ld shared draws\n",
                    static_cast<unsigned long long>(*options.sharedSeed), match->Draws());
    }
    if (options.logFile) std::printf("  log: %s\n", options.logFile->string().c_str());
    if (shot) std::printf("  screenshot: %s\n", options.screenshot->string().c_str());
    return 0;
}
