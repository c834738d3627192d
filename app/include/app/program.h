#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_folder_lock.h"
#include "app/match_logger.h"
#include "app/service_guard.h"
#include "balance/bot.h"
#include "core/summary_shown.h"
#include "engine/core/subscription.h"
#include "replay/match_recorder.h"
#include "replay/match_settlement.h"

namespace engine {
class Backend;
class HeadlessBackend;
class PointerScript;
class RecordingBackend;
class Runtime;
class SdlBackend;
}  // namespace engine

namespace platform {
class AnalyticsService;
class LocalSocialSdk;
class LocalTournamentPlatform;
class SocialSdk;
class TournamentPlatform;
}  // namespace platform

namespace tessaro::app {

class ServiceDealer;

// The game as the program runs it: the window (or none), the engine, the
// local services, the built-in player and what it reports, one frame at a
// time, so that a desktop loop and a browser's frame callback drive it alike.
class Program {
public:
    // Everything set up and the start-up scene loaded; nothing, with the
    // exit code in `exitCode` and the reason printed, when it cannot start.
    static std::unique_ptr<Program> Start(const CommandLine& options, int& exitCode);

    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // One frame; false once the run is over (the bot's matches played, the
    // time up, or the window closed).
    bool Step();
    // Prints what happened; the program's exit code.
    int Finish();

private:
    struct MatchReport {
        std::string tournament;
        std::uint64_t seed = 0;
        int score = 0;
    };

    explicit Program(const CommandLine& options);

    // The steps of a start, in order: each gives the exit code that ends the
    // start (its reason printed), or nothing to go on.
    using Failed = std::optional<int>;
    Failed FindData();
    Failed OpenLog();
    Failed TakeDataFolder();
    Failed OpenBackend();
    Failed StartEngine();
    Failed CheckTournaments();
    Failed StartPlatform();
    Failed TellIfNotSaving();
    Failed BeginPlay();
    void CatchUpRecords();

    CommandLine options_;
    std::filesystem::path gameData_;
    std::filesystem::path dataDir_;
    std::optional<DataFolderLock> folderLock_;
    // Why the player's progress is not being kept, when it is not.
    std::optional<std::string> notSaving_;
    std::optional<MatchLogger> logger_;
    std::optional<std::string> botName_;
    std::optional<std::filesystem::path> screenshot_;
    engine::SdlBackend* window_ = nullptr;
    engine::HeadlessBackend* offscreen_ = nullptr;
    engine::PointerScript* taps_ = nullptr;
    engine::RecordingBackend* recording_ = nullptr;
    // Made before the engine that takes it.
    std::unique_ptr<engine::Backend> backend_;
    // The process-wide services, put back when the program goes (after its engine).
    std::optional<ServiceGuard<platform::SocialSdk>> socialGuard_;
    std::optional<ServiceGuard<platform::AnalyticsService>> analyticsGuard_;
    std::optional<ServiceGuard<platform::TournamentPlatform>> tournamentGuard_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<replay::MatchRecorder> recorder_;
    std::shared_ptr<platform::LocalSocialSdk> social_;
    std::shared_ptr<platform::LocalTournamentPlatform> local_;
    // Matches the last run left unsettled, played again, written once the records cover them.
    std::vector<replay::Settlement> settlements_;
    // The platform's, when a tournament service deals the matches.
    ServiceDealer* dealer_ = nullptr;
    std::vector<MatchReport> reports_;
    std::unique_ptr<balance::Bot> bot_;
    double maxSeconds_ = 0.0;
    // Where the clock stood when game time was 0, for a run kept to the clock.
    std::chrono::steady_clock::time_point pacedFrom_;
    double screenshotAt_ = -1.0;
    int levels_ = 0;
    int throws_ = 0;
    int summaries_ = 0;
    bool shot_ = false;
    // The summary showed in the frame just run; a match was submitted with no platform.
    bool summaryShown_ = false;
    bool submittedAlone_ = false;
    bool finished_ = false;
    std::optional<SummaryShown> lastSummary_;
    engine::Subscription summarySubscription_;
    engine::Subscription resultSubscription_;
};

}  // namespace tessaro::app
