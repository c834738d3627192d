// tessaro: the game's program. In a window a person plays from start-up;
// headless (or with no display) a built-in player goes from start-up through
// the home screen and the local tournament platform's matches, and the
// program reports them.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <memory>
#include <optional>

#include "app/bot.h"
#include "app/command_line.h"
#include "app/match_logger.h"
#include "core/data.h"
#include "core/game_param.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/input/pointer_script.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "flow/scenes.h"
#include "app/watched_tournament.h"
#include "engine/core/find.h"
#include "engine/ui/rich_text.h"
#include "flow/game_over_manager.h"
#include "flow/home_manager.h"
#include "platform/analytics_service.h"
#include "platform/local_analytics_service.h"
#include "platform/local_social_sdk.h"
#include "platform/local_tournament_platform.h"
#include "platform/social_sdk.h"
#include "platform/tournaments_data.h"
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

bool InScene(tessaro::Scenes scene) {
    return engine::SceneManager::GetActiveScene().Name() == tessaro::ToString(scene);
}

std::string LabelText(const engine::Ref<engine::RichText>& label) {
    return label ? label->GetText() : std::string();
}

// The summary as the GameOver scene shows it, once its first frame has run.
nlohmann::ordered_json SummaryOf(const tessaro::GameOverManager& summary) {
    const auto data = tessaro::Data::GameOverData();
    nlohmann::ordered_json fields;
    fields["Score"] = data ? data->Score : 0;
    fields["TimeScore"] = data ? data->TimeScore : 0;
    fields["LivesScore"] = data ? data->LivesScore : 0;
    fields["BonusesCount"] = data ? data->BonusesCount : 0;
    fields["BonusesScore"] = data ? data->BonusesScore : 0;
    fields["MonstersCount"] = data ? data->MonstersCount : 0;
    fields["MonstersScore"] = data ? data->MonstersScore : 0;
    fields["TotalScore"] = data ? data->TotalScore() : 0;
    fields["labels"] = {{"scoreText", LabelText(summary.scoreText)},
                        {"timeScoreText", LabelText(summary.timeScoreText)},
                        {"livesScoreText", LabelText(summary.livesScoreText)},
                        {"bonusesScoreText", LabelText(summary.bonusesScoreText)},
                        {"monstersScoreText", LabelText(summary.monstersScoreText)},
                        {"scoreTotalText", LabelText(summary.scoreTotalText)}};
    return fields;
}

nlohmann::ordered_json RulesJson(const platform::MatchRules& rules) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& [key, value] : rules) table[key] = value.Json();
    return table;
}

struct MatchReport {
    std::string tournament;
    std::uint64_t seed = 0;
    int score = 0;
};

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
    const std::filesystem::path dataDir = options.dataDir.value_or(DefaultDataDir());
    std::error_code folderError;
    std::filesystem::create_directories(dataDir, folderError);
    if (folderError) {
        std::fprintf(stderr, "tessaro: cannot use the data folder %s: %s\n", dataDir.string().c_str(),
                     folderError.message().c_str());
        return 2;
    }

    // A window unless asked not to, or unless there is no display: then one
    // match headless, played by the perfect bot, as a stand-in for the player.
    bool headless = options.headless;
    std::optional<std::string> botName = options.bot;
    std::optional<std::filesystem::path> screenshot = options.screenshot;
    std::unique_ptr<engine::Backend> backendOwner;
    engine::SdlBackend* window = nullptr;
    engine::HeadlessBackend* offscreen = nullptr;
    if (!headless) {
        std::string whyNot;
        engine::SdlBackend::Options windowOptions;
        // SDL_RENDER_DRIVER=software asks for the software renderer (CI under Xvfb).
        if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver && std::string_view(driver) == "software") {
            windowOptions.softwareRenderer = true;
        }
        if (auto opened = engine::SdlBackend::Create(windowOptions, &whyNot)) {
            window = opened.get();
            backendOwner = std::move(opened);
        } else {
            std::printf("tessaro: %s; playing one match without a window instead\n", whyNot.c_str());
            headless = true;
            if (!botName) botName = "perfect";
            if (!screenshot) screenshot = dataDir / "screenshot.png";
        }
    }
    if (!backendOwner) {
        auto owned = std::make_unique<engine::HeadlessBackend>();
        offscreen = owned.get();
        backendOwner = std::move(owned);
    }
    if (headless && !botName) botName = "perfect";
    engine::PointerScript& taps = window ? static_cast<engine::PointerScript&>(*window)
                                         : static_cast<engine::PointerScript&>(*offscreen);
    const auto saveFrame = [&](const std::filesystem::path& path) {
        return window ? window->SaveFrame(path) : offscreen->SaveFrame(path);
    };
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = dataDir;
    runtimeOptions.resourcesFolder = gameData / "resources";
    runtimeOptions.packagedFolder = gameData / "packaged";
    runtimeOptions.randomSeed = 1;
    engine::Runtime runtime(std::move(backendOwner), runtimeOptions);

    // The outside services, in their local forms.
    auto social = std::make_shared<platform::LocalSocialSdk>(dataDir);
    platform::SetSocial(social);
    platform::SetAnalytics(std::make_shared<platform::LocalAnalyticsService>(dataDir));
    if (!options.withoutPlatform) {
        const auto tournaments = platform::TournamentsData::GetFile();
        if (!tournaments) {
            std::fprintf(stderr, "tessaro: the tournaments catalogue cannot be read (see the errors above)\n");
            return 1;
        }
        if (options.tournament && !tournaments->Find(*options.tournament)) {
            std::string names;
            for (const auto& tournament : tournaments->data) names += (names.empty() ? "" : ", ") + tournament.name;
            std::fprintf(stderr, "tessaro: there is no tournament named \"%s\" (the lobby has %s) (see --help)\n",
                         options.tournament->c_str(), names.c_str());
            return 2;
        }
    }
    std::shared_ptr<platform::LocalTournamentPlatform> local;
    std::vector<MatchReport> reports;
    if (options.withoutPlatform) {
        tessaro::HomeManager::playWithoutPlatform = true;
        if (options.rules) tessaro::GameParam::InitWith(*options.rules);
    } else {
        local = std::make_shared<platform::LocalTournamentPlatform>(dataDir, options.sharedSeed, options.rules);
        tessaro::app::WatchedTournament::Watcher watcher;
        watcher.matchBegins = [&logger](const platform::MatchDescription& match, const platform::MatchRules& rules) {
            if (!logger) return;
            logger->MatchBegin(match.name, RulesJson(rules),
                               match.isCash ? nlohmann::ordered_json(*match.isCash) : nullptr);
        };
        watcher.finalScore = [&logger, &reports, &local](int score) {
            if (logger) logger->FinalScore(score);
            const platform::TournamentData* tournament = local->CurrentTournament();
            reports.push_back({tournament ? tournament->name : std::string(), local->CurrentSeed(), score});
        };
        platform::SetTournament(std::make_shared<tessaro::app::WatchedTournament>(local, std::move(watcher)));
    }

    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene(static_cast<int>(tessaro::Scenes::Init));
    std::unique_ptr<tessaro::app::Bot> bot;
    if (botName) {
        bot = tessaro::app::Bot::Make(*botName, options.botSeed);
        bot->PlanPlatform(options.tournament, options.matches);
    }
    // A match lasts at most two minutes, its summary ten seconds more; a
    // person in a window plays until they close it.
    const double maxSeconds = options.maxSeconds.value_or(
        bot ? 30.0 + 180.0 * options.matches : std::numeric_limits<double>::infinity());
    // Without a screenshot time asked for, the one taken in place of a window shows the summary.
    const double screenshotAt = options.screenshotAt.value_or(-1.0);

    int levels = 0;
    int throws = 0;
    int summaries = 0;
    bool shot = false;
    bool summaryLogged = false;
    std::optional<nlohmann::ordered_json> lastSummary;
    bool finished = false;
    while (engine::Time::TimeSinceStart() < maxSeconds && !runtime.QuitRequested()) {
        const tessaro::Data::GameState before = tessaro::Data::CurrentGameState();
        const int movesBefore = tessaro::Data::MovesCount();
        const bool wasSummary = InScene(tessaro::Scenes::GameOver);
        runtime.RunFrame();
        social->AfterFrame();
        if (tessaro::Data::MovesCount() < movesBefore) ++throws;
        if (before != tessaro::Data::GameState::FinishState &&
            tessaro::Data::CurrentGameState() == tessaro::Data::GameState::FinishState) {
            ++levels;
        }
        if (logger) logger->AfterFrame();
        if (wasSummary && InScene(tessaro::Scenes::GameOver) && !summaryLogged) {
            // Its first frame has added the bonuses and filled the labels.
            if (const auto* summary = engine::FindFirstObjectByType<tessaro::GameOverManager>()) {
                const nlohmann::ordered_json fields = SummaryOf(*summary);
                lastSummary = fields;
                if (logger) logger->Summary(fields);
                if (local) local->SetResultDetails(nlohmann::json::parse(fields.dump()));
                summaryLogged = true;
                ++summaries;
                if (screenshot && !shot && screenshotAt < 0.0) shot = saveFrame(*screenshot);
            }
        }
        if (!InScene(tessaro::Scenes::GameOver)) summaryLogged = false;
        if (screenshot && !shot && screenshotAt >= 0.0 && engine::Time::TimeSinceStart() >= screenshotAt) {
            shot = saveFrame(*screenshot);
            if (!shot) std::fprintf(stderr, "tessaro: could not save %s\n", screenshot->string().c_str());
        }
        if (!bot) {
            // A person plays until the window closes.
        } else if (local) {
            // Done once the player has left the platform after the last match.
            finished = static_cast<int>(reports.size()) >= options.matches && InScene(tessaro::Scenes::Home) &&
                       local->Shown() == platform::LocalTournamentPlatform::Screen::None;
        } else if (wasSummary && InScene(tessaro::Scenes::Home)) {
            // Submitted with no platform match: nothing was reported.
            if (logger) logger->FinalScore(nullptr);
            finished = true;
        }
        if (finished) break;
        if (bot) bot->AfterFrame(taps);
    }

    if (bot) {
        std::printf("tessaro: %s play by the %s bot\n", window ? "windowed" : "headless", botName->c_str());
    } else {
        std::printf("tessaro: played in a window (%s renderer)\n", window->RendererName().c_str());
    }
    std::printf("  %s after %.1f s of game time: %d matches summed up, %d throws, %d targets destroyed\n",
                finished ? "ended" : "stopped", engine::Time::TimeSinceStart(), summaries, throws, levels);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        std::printf("  match %zu: %s, seed %llu, final score %d\n", i + 1, reports[i].tournament.c_str(),
                    static_cast<unsigned long long>(reports[i].seed), reports[i].score);
    }
    if (lastSummary) {
        const nlohmann::ordered_json& labels = (*lastSummary)["labels"];
        std::printf("  last summary: hits %s, time %s, lives %s, bonuses %s, targets %s, total %s\n",
                    labels["scoreText"].get<std::string>().c_str(), labels["timeScoreText"].get<std::string>().c_str(),
                    labels["livesScoreText"].get<std::string>().c_str(),
                    labels["bonusesScoreText"].get<std::string>().c_str(),
                    labels["monstersScoreText"].get<std::string>().c_str(),
                    labels["scoreTotalText"].get<std::string>().c_str());
    }
    std::printf("  high score %d\n", tessaro::Data::HighScore());
    if (local) {
        std::printf("  history: %s\n", local->HistoryAvailable()
                                           ? (dataDir / "history.sqlite3").string().c_str()
                                           : "unavailable");
    }
    if (options.logFile) std::printf("  log: %s\n", options.logFile->string().c_str());
    if (shot) std::printf("  screenshot: %s\n", screenshot->string().c_str());
    return 0;
}
