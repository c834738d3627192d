// tessaro_readme_shots: the README's screenshots, taken from the game itself.
// The game runs headless as the program runs it, on a fresh user data
// folder; the perfect built-in player plays one platform match and the rest
// is done by taps where the widgets show, as a player would. The platform's
// seed is fixed, so every run takes the same pictures.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "balance/bot.h"
#include "core/data.h"
#include "core/game_param.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/find.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "flow/game_over_manager.h"
#include "flow/persistent_manager.h"
#include "flow/scenes.h"
#include "gameplay/dynamic_knife_controller.h"
#include "gameplay/enemy_controller.h"
#include "gameplay/game_manager.h"
#include "hud/pause_panel.h"
#include "hud/tutorial_panel.h"
#include "platform/analytics_service.h"
#include "platform/local_analytics_service.h"
#include "platform/local_social_sdk.h"
#include "platform/local_tournament_platform.h"
#include "platform/social_sdk.h"
#include "platform/tournament_platform.h"
#include "readme_shots/shot_director.h"
#include "readme_shots/temporary_folder.h"
#include "scenes/scene_registry.h"

namespace {

using tessaro::Data;
using Platform = platform::LocalTournamentPlatform;

// Deals the same levels every run; this one gives a varied first match.
constexpr std::uint64_t SharedSeed = 7;
// The match is shot this far in, with this many knives in the target, once
// the floating score labels have had time to reach the score.
constexpr std::int32_t MatchSecondsBeforeShot = 12;
constexpr int KnivesInMatchShot = 4;
constexpr double LabelsSettle = 1.0;
// How far into its countdown the summary is shot: part of the ring gone.
constexpr float SummaryCountdownShare = 0.4f;
// Game seconds a screen may take to come before the run gives up.
constexpr double Patience = 30.0;
constexpr double MatchPatience = 300.0;

bool InScene(tessaro::Scenes scene) {
    return engine::SceneManager::GetActiveScene().Name() == tessaro::ToString(scene);
}

// The loader's shield is gone and lets taps through.
bool ShieldDown() {
    const auto* loader = engine::FindFirstObjectByType<tessaro::PersistentManager>();
    const engine::CanvasGroup* shield = loader ? loader->faderCanvasGroup.Get() : nullptr;
    return shield && shield->Alpha() <= 0.0f && !shield->BlocksRaycasts();
}

bool TutorialClosed() {
    const auto* tutorial = engine::FindFirstObjectByType<tessaro::TutorialPanel>();
    return !tutorial || (!tutorial->IsShown() && !tutorial->isProcessing);
}

int KnivesStuckInTarget() {
    const auto* manager = engine::FindFirstObjectByType<tessaro::GameManager>();
    const tessaro::EnemyController* enemy = manager ? manager->CurrentEnemy() : nullptr;
    if (!enemy) return 0;
    int stuck = 0;
    for (const auto* knife : engine::FindObjectsByType<tessaro::DynamicKnifeController>()) {
        if (knife->IsUsed() && knife->transform().Parent() == &enemy->transform()) ++stuck;
    }
    return stuck;
}

// A match under way: the tutorial closed, the timer running, knives in the
// target and the next one waiting.
bool MatchWorthShowing() {
    if (!InScene(tessaro::Scenes::Game) || !Data::GameStarted() || Data::GamePaused() ||
        !TutorialClosed()) {
        return false;
    }
    if (Data::CurrentGameState() != Data::GameState::Playing ||
        tessaro::GameParam::duration() - Data::TimeLeft() < MatchSecondsBeforeShot) {
        return false;
    }
    const auto* manager = engine::FindFirstObjectByType<tessaro::GameManager>();
    const tessaro::DynamicKnifeController* knife = manager ? manager->CurrentKnife() : nullptr;
    return knife && knife->IsReadyToThrow() && KnivesStuckInTarget() >= KnivesInMatchShot;
}

bool PausePanelSettled(bool shown) {
    const auto* pause = engine::FindFirstObjectByType<tessaro::PausePanel>();
    return pause && !pause->isProcessing && Data::GamePaused() == shown;
}

// The outside services in their local forms, installed while this lives:
// the engine must still run when the platform takes its screens down.
class LocalServices {
public:
    LocalServices(const std::filesystem::path& dataDir, std::uint64_t seed)
        : social(std::make_shared<platform::LocalSocialSdk>(dataDir)),
          tournament(std::make_shared<Platform>(dataDir, seed)) {
        platform::SetSocial(social);
        platform::SetAnalytics(std::make_shared<platform::LocalAnalyticsService>(dataDir));
        platform::SetTournament(tournament);
    }
    ~LocalServices() {
        platform::SetTournament(nullptr);
        platform::SetAnalytics(nullptr);
        platform::SetSocial(nullptr);
    }
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    std::shared_ptr<platform::LocalSocialSdk> social;
    std::shared_ptr<Platform> tournament;
};

bool TakeShots(readme_shots::ShotDirector& director, const Platform& tournament) {
    // The first launch: the player taps Play, picks the first tournament,
    // reads the tutorial through and plays.
    director.SetBotPlays(true);
    if (!director.RunUntil("a match with knives stuck", MatchWorthShowing, MatchPatience)) {
        return false;
    }
    director.SetBotPlays(false);
    director.RunFor(LabelsSettle);
    if (!director.Shoot("match")) return false;

    if (!director.Tap("PauseButton") ||
        !director.RunUntil(
            "the pause panel", [] { return PausePanelSettled(true); }, Patience)) {
        return false;
    }
    // The knife and the target fade behind it in their own time.
    director.RunFor(tessaro::DynamicKnifeController::PauseFadeTime + 0.1);
    if (!director.Shoot("pause") || !director.Tap("Continue") ||
        !director.RunUntil(
            "the match again", [] { return PausePanelSettled(false); }, Patience)) {
        return false;
    }

    director.SetBotPlays(true);
    if (!director.RunUntil(
            "the summary", [] { return InScene(tessaro::Scenes::GameOver); }, MatchPatience)) {
        return false;
    }
    director.RunFor(tessaro::GameOverManager::CountInDuration +
                    tessaro::GameOverManager::CountdownDuration * SummaryCountdownShare);
    if (!InScene(tessaro::Scenes::GameOver) || !director.Shoot("summary")) return false;

    // The summary submits by itself; the player leaves the platform's
    // results and comes home, now a returning player with a best score.
    const auto home = [&director, &tournament] {
        return InScene(tessaro::Scenes::Home) && director.Player().ResultsSeen() >= 1 &&
               tournament.Shown() == Platform::Screen::None;
    };
    if (!director.RunUntil("the home screen after the match", home, MatchPatience)) return false;
    director.SetBotPlays(false);
    if (!director.RunUntil("the shield to lift", ShieldDown, Patience) || !director.Shoot("home")) {
        return false;
    }

    return director.Tap("KnivesButton") && director.Shoot("knives");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::fprintf(stderr,
                     "usage: tessaro_readme_shots FOLDER\n"
                     "  plays the game headless and saves home, match, pause, summary and\n"
                     "  knives .png (540 x 960) into FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path gameData = TESSARO_SHOTS_DATA_DIR;
    if (!std::filesystem::exists(gameData / "resources")) {
        std::fprintf(stderr, "tessaro_readme_shots: the game's data is missing (looked in %s)\n",
                     gameData.string().c_str());
        return 1;
    }
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        std::fprintf(stderr, "tessaro_readme_shots: cannot use the folder %s: %s\n",
                     folder.string().c_str(), folderError.message().c_str());
        return 2;
    }
    // Outlives the engine, which writes its settings there as it ends.
    const readme_shots::TemporaryFolder userData;
    if (userData.Path().empty()) return 1;

    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto backendOwner = std::make_unique<engine::HeadlessBackend>();
    engine::HeadlessBackend& backend = *backendOwner;
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = userData.Path();
    runtimeOptions.resourcesFolder = gameData / "resources";
    runtimeOptions.packagedFolder = gameData / "packaged";
    runtimeOptions.randomSeed = 1;
    engine::Runtime runtime(std::move(backendOwner), runtimeOptions);
    const LocalServices services(userData.Path(), SharedSeed);

    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene(static_cast<int>(tessaro::Scenes::Init));
    auto bot = tessaro::balance::Bot::Make("perfect", 1);
    bot->PlanPlatform(std::nullopt, 1);
    readme_shots::ShotDirector director(runtime, backend, *services.social, std::move(bot), folder);
    const bool done = TakeShots(director, *services.tournament);
    for (const std::filesystem::path& written : director.Written()) {
        std::printf("wrote %s\n", written.string().c_str());
    }
    return done ? 0 : 1;
}
