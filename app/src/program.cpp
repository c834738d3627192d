#include "app/program.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "replay/game_data_folder.h"
#include "replay/match_settlement.h"
#ifdef TESSARO_ONLINE
#include "app/http_client.h"
#include "app/service_dealer.h"
#endif
#ifndef __EMSCRIPTEN__
#include "replay/process_judge.h"
#endif
#include "app/leftovers.h"
#ifdef __EMSCRIPTEN__
#include "app/match_in_page.h"
#endif
#include "app/replay_window.h"
#include "app/watched_tournament.h"
#include "core/data.h"
#include "core/game_param.h"
#include "core/levels_data.h"
#include "core/match_events.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/pointer_script.h"
#include "engine/replay/recording_backend.h"
#include "flow/home_manager.h"
#include "flow/scenes.h"
#include "platform/analytics_service.h"
#include "platform/local_analytics_service.h"
#include "platform/local_social_sdk.h"
#include "platform/local_tournament_platform.h"
#include "platform/match_rules_json.h"
#include "platform/rule_ranges.h"
#include "platform/social_sdk.h"
#include "platform/tournament_platform.h"
#include "platform/tournaments_data.h"
#include "scenes/scene_registry.h"

namespace {

// What a service shows of a person who plays: their login name, as far as
// it goes; a page has none, and picks a guest's.
[[maybe_unused]] std::string PlayerName() {
#ifdef __EMSCRIPTEN__
    std::random_device device;
    return "Guest " + std::to_string(1000 + device() % 9000);
#else
    const char* user = std::getenv("USER");
    std::string name = user && *user ? user : "Player";
    if (name.size() > 32) name.resize(32);
    return name;
#endif
}

// The per-user data folder of the desktop's conventions.
std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. With only HOME=/home/me the folder is
    // /home/me/.local/share/tessaro; with neither variable it is tessaro-data under the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "tessaro";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tessaro";
    }
    return "tessaro-data";
}

bool InScene(tessaro::Scenes scene) {
    return engine::SceneManager::GetActiveScene().Name() == tessaro::ToString(scene);
}

}  // namespace

namespace tessaro::app {

Program::Program(const CommandLine& options) : options_(options) {}

Program::~Program() {
    // A match still playing stays on disk as far as it went, to be settled at the next start.
    if (recorder_) recorder_->Close();
    // The engine goes before the services it may still call (their guards
    // are older members); then the guards put back what was there before.
    if (options_.withoutPlatform) tessaro::HomeManager::playWithoutPlatform = false;
}

std::unique_ptr<Program> Program::Start(const CommandLine& options, int& exitCode) {
    exitCode = 0;
    std::unique_ptr<Program> program(new Program(options));
    using Step = Failed (Program::*)();
    for (const Step step :
         {&Program::FindData, &Program::OpenLog, &Program::TakeDataFolder, &Program::OpenBackend,
          &Program::StartEngine, &Program::CheckTournaments, &Program::StartPlatform,
          &Program::TellIfNotSaving, &Program::BeginPlay}) {
        if (const Failed failed = ((*program).*step)()) {
            exitCode = *failed;
            return nullptr;
        }
    }
    return program;
}

Program::Failed Program::FindData() {
    // Warnings matter to whoever runs a match: rules that fell back, files set aside.
    engine::Log::SetConsoleLevel(options_.quiet ? engine::LogLevel::Error
                                                : engine::LogLevel::Warning);
    std::string noData;
    const std::optional<std::filesystem::path> found = replay::FindGameData(&noData);
    if (found) {
        gameData_ = *found;
        return std::nullopt;
    }
    std::fprintf(stderr, "%s\n", noData.c_str());
    // Started from a desktop, nobody reads stderr.
    if (!options_.headless && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tessaro cannot start",
                                 (noData + ". Reinstalling the game puts it back.").c_str(),
                                 nullptr);
    }
    return 1;
}

Program::Failed Program::OpenLog() {
    if (!options_.logFile) return std::nullopt;
    logger_.emplace(*options_.logFile);
    if (logger_->IsOpen()) return std::nullopt;
    std::fprintf(stderr, "tessaro: cannot write the log %s\n", options_.logFile->string().c_str());
    return 2;
}

Program::Failed Program::TakeDataFolder() {
    dataDir_ = options_.dataDir.value_or(DefaultDataDir());
    std::error_code folderError;
    std::filesystem::create_directories(dataDir_, folderError);
    if (folderError) {
        std::fprintf(stderr, "tessaro: cannot use the data folder %s: %s\n",
                     dataDir_.string().c_str(), folderError.message().c_str());
        return 2;
    }
    // Before anything in the folder is read or written: a second run would
    // overwrite the first one's settings and lose its history.
    std::string heldBy;
    folderLock_ = DataFolderLock::Take(dataDir_, heldBy);
    if (!folderLock_) {
        std::fprintf(stderr, "tessaro: the data folder %s cannot be used: %s\n",
                     dataDir_.string().c_str(), heldBy.c_str());
        return 3;
    }
    // What killed runs left (theirs only: this one holds the folder now).
    ClearLeftovers(dataDir_);
    // Can anything be kept here? Found out now, so the player hears it first.
    const std::filesystem::path probe = dataDir_ / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        notSaving_ = "the data folder " + dataDir_.string() + " cannot be written to (" +
                     std::strerror(errno) + ")";
    } else {
        ::close(fd);
        ::unlink(probe.c_str());
    }
    return std::nullopt;
}

Program::Failed Program::OpenBackend() {
    // A window unless asked not to, or unless there is no display: then one
    // match headless, played by the perfect bot, as a stand-in for the player.
    bool headless = options_.headless;
    botName_ = options_.bot;
    screenshot_ = options_.screenshot;
    if (!headless) {
        std::string whyNot;
        engine::SdlBackend::Options windowOptions;
        // SDL_RENDER_DRIVER=software asks for the software renderer (CI under Xvfb).
        if (const char* driver = std::getenv("SDL_RENDER_DRIVER");
            driver && std::string_view(driver) == "software") {
            windowOptions.softwareRenderer = true;
        }
        if (auto opened = engine::SdlBackend::Create(windowOptions, &whyNot)) {
            window_ = opened.get();
            backend_ = std::move(opened);
        } else {
            const int matches = options_.withoutPlatform ? 1 : options_.matches;
            std::printf(
                "tessaro: %s; playing %s without a window instead\n", whyNot.c_str(),
                matches == 1 ? "one match" : (std::to_string(matches) + " matches").c_str());
            headless = true;
            if (!botName_) botName_ = "perfect";
            if (!screenshot_) screenshot_ = dataDir_ / "screenshot.png";
        }
    }
    if (!backend_) {
        auto owned = std::make_unique<engine::HeadlessBackend>();
        offscreen_ = owned.get();
        backend_ = std::move(owned);
    }
    if (headless && !botName_) botName_ = "perfect";
    taps_ = window_ ? static_cast<engine::PointerScript*>(window_)
                    : static_cast<engine::PointerScript*>(offscreen_);
    return std::nullopt;
}

Program::Failed Program::StartEngine() {
    if (!options_.withoutPlatform) {
        // Matches a run before this one left unfinished or claimed are settled
        // first, each on an engine of its own.
        settlements_ = replay::ReplayUnsettledMatches(
            dataDir_, {gameData_ / "resources", gameData_ / "packaged"});
        // Every platform match is recorded at the backend's boundary.
        auto recording = std::make_unique<engine::RecordingBackend>(std::move(backend_));
        recording_ = recording.get();
        backend_ = std::move(recording);
    }
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = dataDir_;
    runtimeOptions.resourcesFolder = gameData_ / "resources";
    runtimeOptions.packagedFolder = gameData_ / "packaged";
    runtimeOptions.randomSeed = 1;
    runtime_ = std::make_unique<engine::Runtime>(std::move(backend_), runtimeOptions);

    // With no level to build, a match would wait forever for its first target.
    if (!tessaro::LevelsData::GetFile()) {
        std::fprintf(stderr,
                     "tessaro: the level catalogue holds no usable level (see the errors above); "
                     "the game cannot start\n");
        if (window_) {
            SDL_ShowSimpleMessageBox(
                SDL_MESSAGEBOX_ERROR, "Tessaro cannot start",
                "The game's level catalogue (Data/LevelsData.json) holds no usable level. "
                "Reinstalling the game puts it back.",
                nullptr);
        }
        return 1;
    }
    // The outside services, in their local forms.
    social_ = std::make_shared<platform::LocalSocialSdk>(dataDir_);
    socialGuard_.emplace(&platform::SetSocial, social_);
    analyticsGuard_.emplace(&platform::SetAnalytics,
                            std::make_shared<platform::LocalAnalyticsService>(dataDir_));
    return std::nullopt;
}

Program::Failed Program::CheckTournaments() {
    if (options_.withoutPlatform) return std::nullopt;
    const auto tournaments = platform::TournamentsData::GetFile();
    if (!tournaments) {
        std::fprintf(stderr,
                     "tessaro: the tournaments catalogue cannot be read (see the errors above)\n");
        return 1;
    }
    if (options_.tournament && !tournaments->Find(*options_.tournament)) {
        std::string names;
        for (const auto& tournament : tournaments->data)
            names += (names.empty() ? "" : ", ") + tournament.name;
        std::fprintf(
            stderr,
            "tessaro: there is no tournament named \"%s\" (the lobby has %s) (see --help)\n",
            options_.tournament->c_str(), names.c_str());
        return 2;
    }
    return std::nullopt;
}

void Program::CatchUpRecords() {
    // A run killed before its settings reached the disk (or a settings file
    // set aside as damaged) must not leave the high score, or the match
    // counts that unlock knives, behind the matches the history keeps.
    const auto tournaments = platform::TournamentsData::GetFile();
    if (!tournaments) return;
    std::int32_t best = tessaro::Data::HighScore();
    std::int64_t pro = 0;
    std::int64_t practice = 0;
    for (const auto& tournament : tournaments->data) {
        const platform::TournamentStats stats = local_->StatsFor(tournament.name);
        if (stats.matchesPlayed > 0) best = std::max(best, stats.bestScore);
        (tournament.isCash ? pro : practice) += stats.matchesPlayed;
        // And the matches this start is about to settle, which will count.
        for (const replay::Settlement& s : settlements_) {
            const std::string& status = s.record.status;
            if (s.record.tournament != tournament.name ||
                (status != platform::MatchRecord::Finished &&
                 status != platform::MatchRecord::Abandoned))
                continue;
            best = std::max(best, s.record.score);
            ++(tournament.isCash ? pro : practice);
        }
    }
    bool raised = false;
    if (best > tessaro::Data::HighScore()) {
        tessaro::Data::SetHighScore(best);
        raised = true;
    }
    const auto counted = [](std::int64_t n) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX));
    };
    if (counted(pro) > tessaro::Data::CountOfProGamesPlayed()) {
        tessaro::Data::SetCountOfProGamesPlayed(counted(pro));
        raised = true;
    }
    if (counted(practice) > tessaro::Data::CountOfPracticeGamesPlayed()) {
        tessaro::Data::SetCountOfPracticeGamesPlayed(counted(practice));
        raised = true;
    }
    // On disk at once, and before the settled rows: a kill between the two
    // leaves the records ahead of the history, never behind it.
    if (raised) runtime_->Settings().Save();
}

Program::Failed Program::StartPlatform() {
    if (options_.withoutPlatform) {
        tessaro::HomeManager::playWithoutPlatform = true;
        if (options_.rules) tessaro::GameParam::InitWith(*options_.rules);
        return std::nullopt;
    }
    local_ = std::make_shared<platform::LocalTournamentPlatform>(dataDir_, options_.sharedSeed,
                                                                 options_.rules);
    CatchUpRecords();
    // The matches played again at the start are settled now that the records cover them.
    if (!settlements_.empty()) replay::WriteSettlements(dataDir_, std::exchange(settlements_, {}));
#ifdef TESSARO_ONLINE
    if (options_.server) {
        auto dealer = std::make_unique<ServiceDealer>(*options_.server, dataDir_,
                                                      botName_ ? "bot " + *botName_ : PlayerName(),
                                                      HttpClient::Make());
        dealer_ = dealer.get();
        local_->SetDealer(std::move(dealer));
    }
#endif
    recorder_ = std::make_unique<replay::MatchRecorder>(*recording_, gameData_ / "resources",
                                                        options_.recordDir, botName_.value_or(""));
    runtime_->SetLoadListener([this](std::string_view scene) { recorder_->SceneLoading(scene); });
    WatchedTournament::Watcher watcher;
    watcher.sharedValue = [this](float value) { recorder_->SharedValue(value); };
    watcher.matchBegins = [this](const platform::MatchDescription& match,
                                 const platform::MatchRules& rules) {
        recorder_->MatchBegins(match, rules, local_->CurrentSeed(), local_->CurrentReplayFile(),
                               local_->CurrentDeal());
        if (!logger_) return;
        logger_->MatchBegin(match.name, platform::MatchRulesToJson(rules),
                            match.isCash ? nlohmann::ordered_json(*match.isCash) : nullptr);
    };
    tournamentGuard_.emplace(&platform::SetTournament,
                             std::make_shared<WatchedTournament>(local_, std::move(watcher)));
    if (!notSaving_ && !local_->HistoryAvailable()) {
        notSaving_ =
            "the match history " + local_->HistoryFile().string() + " cannot be used (see above)";
    }
#ifndef __EMSCRIPTEN__
    // A finished match counts once its replay verifies, played again by a
    // process of its own while the game goes on.
    if (options_.judge) local_->SetJudge(std::make_unique<replay::ProcessJudge>(*options_.judge));
#endif
    // Replays are watched in a window beside the game's (in a browser, in
    // the page), for a person at a window.
    if (window_ && !botName_) local_->SetWatcher(OpenReplayWindow);
#ifdef __EMSCRIPTEN__
    // A service's match is fetched by the page that plays it.
    if (window_ && !botName_) local_->SetRemoteWatcher(WatchMatchInPage);
#endif
    return std::nullopt;
}

Program::Failed Program::TellIfNotSaving() {
    if (!notSaving_) return std::nullopt;
    std::fprintf(stderr, "tessaro: your progress is NOT being saved: %s\n", notSaving_->c_str());
    if (window_ && !botName_) {
        const std::string text = "Your progress is not being saved: " + *notSaving_ +
                                 ".\n\nYou can play, but scores, records and settings will not "
                                 "be kept.";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Tessaro: progress not saved",
                                 text.c_str(), nullptr);
    }
    return std::nullopt;
}

Program::Failed Program::BeginPlay() {
    // What the run reports at its end, heard as the matches tell it.
    summarySubscription_ =
        tessaro::MatchEvents::OnSummary.Subscribe([this](const tessaro::SummaryShown& shown) {
            lastSummary_ = shown;
            summaryShown_ = true;
            ++summaries_;
        });
    resultSubscription_ = tessaro::MatchEvents::OnMatchResult.Subscribe(
        [this](const platform::MatchResult& result, bool reported) {
            if (!reported || !local_) {
                submittedAlone_ = true;
                return;
            }
            const platform::TournamentData* tournament = local_->CurrentTournament();
            reports_.push_back({tournament ? tournament->name : std::string(),
                                local_->CurrentSeed(), result.score});
        });
    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene(static_cast<int>(tessaro::Scenes::Init));
    if (botName_) {
        bot_ = balance::Bot::Make(*botName_, options_.botSeed);
        bot_->PlanPlatform(options_.tournament, options_.matches);
    }
    // Every match ends by its rules, within the longest time they can set;
    // a minute more each for the lobby, the tutorial and the summary. A
    // person in a window plays until they close it.
    const double longestMatch = platform::FindRuleRange("time")->most + 60.0;
    maxSeconds_ = options_.maxSeconds.value_or(bot_ ? 30.0 + longestMatch * options_.matches
                                                    : std::numeric_limits<double>::infinity());
    pacedFrom_ = std::chrono::steady_clock::now() -
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(engine::Time::TimeSinceStart()));
    // Without a screenshot time asked for, the one taken in place of a window shows the summary.
    screenshotAt_ = options_.screenshotAt.value_or(-1.0);
    return std::nullopt;
}

bool Program::Step() {
    if (finished_ || engine::Time::TimeSinceStart() >= maxSeconds_ || runtime_->QuitRequested())
        return false;
    const auto saveFrame = [this](const std::filesystem::path& path) {
        return window_ ? window_->SaveFrame(path) : offscreen_->SaveFrame(path);
    };
    const tessaro::Data::GameState before = tessaro::Data::CurrentGameState();
    const int movesBefore = tessaro::Data::MovesCount();
    runtime_->RunFrame();
    // A match a service deals is played in the time it takes: the service
    // refuses a replay of more play than passed, so a headless bot keeps to
    // the clock, as a window's frames do.
    if (options_.server && !window_) {
        std::this_thread::sleep_until(
            pacedFrom_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(engine::Time::TimeSinceStart())));
    }
    if (recorder_) recorder_->AfterFrame();
    if (local_) local_->AfterFrame();
    social_->AfterFrame();
    if (tessaro::Data::MovesCount() < movesBefore) ++throws_;
    if (before != tessaro::Data::GameState::FinishState &&
        tessaro::Data::CurrentGameState() == tessaro::Data::GameState::FinishState) {
        ++levels_;
    }
    if (logger_) logger_->AfterFrame();
    // The frame that showed the summary first, its labels filled.
    if (std::exchange(summaryShown_, false) && screenshot_ && !shot_ && screenshotAt_ < 0.0)
        shot_ = saveFrame(*screenshot_);
    if (screenshot_ && !shot_ && screenshotAt_ >= 0.0 &&
        engine::Time::TimeSinceStart() >= screenshotAt_) {
        shot_ = saveFrame(*screenshot_);
        if (!shot_)
            std::fprintf(stderr, "tessaro: could not save %s\n", screenshot_->string().c_str());
    }
    if (!bot_) {
        // A person plays until the window closes.
    } else if (local_) {
        // Done once the player has left the platform after the last match.
        finished_ = static_cast<int>(reports_.size()) >= options_.matches &&
                    InScene(tessaro::Scenes::Home) &&
                    local_->Shown() == platform::LocalTournamentPlatform::Screen::None;
    } else if (submittedAlone_ && InScene(tessaro::Scenes::Home)) {
        // Submitted with no platform match: nothing was reported.
        finished_ = true;
    }
    if (finished_) return false;
    if (bot_) bot_->AfterFrame(*taps_);
    return true;
}

int Program::Finish() {
    if (bot_) {
        std::printf("tessaro: %s play by the %s bot\n", window_ ? "windowed" : "headless",
                    botName_->c_str());
    } else {
        std::printf("tessaro: played in a window (%s renderer)\n", window_->RendererName().c_str());
    }
    std::printf(
        "  %s after %.1f s of game time: %d %s summed up, %d throws, %d targets destroyed\n",
        finished_ ? "ended" : "stopped", engine::Time::TimeSinceStart(), summaries_,
        summaries_ == 1 ? "match" : "matches", throws_, levels_);
    for (std::size_t i = 0; i < reports_.size(); ++i) {
        std::printf("  match %zu: %s, seed %llu, final score %d\n", i + 1,
                    reports_[i].tournament.c_str(),
                    static_cast<unsigned long long>(reports_[i].seed), reports_[i].score);
    }
    if (lastSummary_) {
        const auto label = [this](std::string_view name) {
            for (const auto& [shown, text] : lastSummary_->labels)
                if (shown == name) return text;
            return std::string();
        };
        std::printf(
            "  last summary: hits %s, time %s, lives %s, bonuses %s, targets %s, total %s\n",
            label("scoreText").c_str(), label("timeScoreText").c_str(),
            label("livesScoreText").c_str(), label("bonusesScoreText").c_str(),
            label("monstersScoreText").c_str(), label("scoreTotalText").c_str());
    }
    if (local_) {
        // A bot's run waits for its matches' verdicts; a person who closed the
        // window waits a moment, and what is left is judged at the next start.
        const int left = local_->AwaitVerdicts(bot_ ? 60.0 : 2.0);
        if (left > 0) {
            std::printf("  %d %s judged at the next start\n", left,
                        left == 1 ? "match is" : "matches are");
        }
    }
#ifdef TESSARO_ONLINE
    if (dealer_) {
        dealer_->AwaitVerdicts(bot_ ? 120.0 : 5.0);
        for (const ServiceDealer::Verdict& v : dealer_->Verdicts()) {
            std::printf("  service: %s match %s %s%s%s\n", v.tournament.c_str(), v.match.c_str(),
                        v.status.c_str(), v.score ? (" " + std::to_string(*v.score)).c_str() : "",
                        v.why.empty() ? "" : (" (" + v.why + ")").c_str());
        }
    }
#endif
    std::printf("  high score %d\n", tessaro::Data::HighScore());
    // The settings' last write: if it fails now, nothing of this run is kept.
    if (!runtime_->Settings().Save() && !notSaving_) {
        notSaving_ = "the settings " + runtime_->Settings().Path().string() +
                     " cannot be written (see above)";
    }
    if (local_ && local_->HistoryAvailable()) {
        std::printf("  history: %s\n", local_->HistoryFile().string().c_str());
    }
    if (options_.logFile) std::printf("  log: %s\n", options_.logFile->string().c_str());
    if (shot_) std::printf("  screenshot: %s\n", screenshot_->string().c_str());
    if (notSaving_) {
        std::printf("  progress NOT saved: %s\n", notSaving_->c_str());
        // A run by a bot says so in its exit code; a person was told at the start.
        return bot_ ? 4 : 0;
    }
    return 0;
}

}  // namespace tessaro::app
