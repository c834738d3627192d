/*
 * Plays one match without a screen, a named bot on a given seed under given rules, and turns the
 * outcome into a record that can be written as JSON and read back with checks. Play first puts the
 * game's process-wide statics and platform services into a known state, then builds the runtime,
 * loads the start-up and game scenes and runs frames until the summary is settled or the time
 * limit passes. Because the tournament, the rules and the score live in statics, two matches must
 * not run at once in one process.
 */
#include "balance/balance_match.h"

#include <algorithm>
#include <memory>

#include "balance/bot.h"
#include "core/data.h"
#include "core/game_param.h"
#include "core/match_events.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "flow/game_over_manager.h"
#include "flow/persistent_manager.h"
#include "flow/scenes.h"
#include "hud/tutorial_panel.h"
#include "platform/analytics_service.h"
#include "platform/shared_random.h"
#include "platform/social_sdk.h"
#include "platform/tournament_platform.h"
#include "replay/stand_in_tournament.h"
#include "scenes/scene_registry.h"

namespace tessaro::balance {

using JsonValue = nlohmann::ordered_json;

JsonValue BalanceResult::Json() const {
    return {{"tournament", tournament}, {"bot", bot},       {"seed", seed},
            {"score", score},           {"reason", reason}, {"game_seconds", gameSeconds},
            {"breakdown", breakdown}};
}

// Presence and type of each key are tested before the first get, so a malformed record gives
// nullopt instead of an exception. A negative seed is refused, a negative score is accepted, and
// game_seconds may be a whole number. Unknown keys are ignored.
std::optional<BalanceResult> BalanceResult::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto has = [&](const char* key, auto check) {
        const auto found = json.find(key);
        return found != json.end() && check(*found);
    };
    if (!has("tournament", [](const JsonValue& v) { return v.is_string(); }) ||
        !has("bot", [](const JsonValue& v) { return v.is_string(); }) ||
        !has("seed", [](const JsonValue& v) { return v.is_number_unsigned(); }) ||
        !has("score", [](const JsonValue& v) { return v.is_number_integer(); }) ||
        !has("reason", [](const JsonValue& v) { return v.is_string(); }) ||
        !has("game_seconds", [](const JsonValue& v) { return v.is_number(); }) ||
        !has("breakdown", [](const JsonValue& v) { return v.is_object(); })) {
        return std::nullopt;
    }
    BalanceResult result;
    result.tournament = json["tournament"].get<std::string>();
    result.bot = json["bot"].get<std::string>();
    result.seed = json["seed"].get<std::uint64_t>();
    result.score = json["score"].get<std::int64_t>();
    result.reason = json["reason"].get<std::string>();
    result.gameSeconds = json["game_seconds"].get<double>();
    result.breakdown = json["breakdown"];
    return result;
}

BalanceResult BalanceMatch::Play(const BalanceJob& job) const {
    BalanceResult result;
    result.tournament = job.tournament;
    result.bot = job.bot;
    result.seed = job.seed;

    replay::RestoreGameStatics();
    platform::SetSocial(nullptr);
    platform::SetAnalytics(nullptr);
    // The tournament's draw function holds a share of the generator, which therefore outlives this
    // scope for as long as the function is kept.
    auto random = std::make_shared<platform::SharedRandom>(job.seed);
    auto tournament = std::make_shared<replay::StandInTournament>(
        job.rules, [random]() -> std::optional<float> { return random->NextFloat(); });
    platform::SetTournament(tournament);

    auto owned = std::make_unique<engine::HeadlessBackend>();
    // The reference is taken before ownership moves into the runtime; the bot uses it, so it must
    // not be used after runtime.reset().
    engine::HeadlessBackend& backend = *owned;
    engine::RuntimeOptions options;
    options.inMemory = true;
    options.resourcesFolder = data_.resources;
    options.packagedFolder = data_.packaged;
    // The same for each job, so that job.seed is what varies the match.
    options.randomSeed = 1;
    auto runtime = std::make_unique<engine::Runtime>(std::move(owned), options);
    const std::unique_ptr<Bot> bot = Bot::Make(job.bot, job.seed);

    // A player who has played before: no tutorial, no throwing hint.
    Data::SetStartTutorialWasShowed(true);
    Data::SetIsFirstLaunch(false);
    TutorialPanel::SetShouldShowTutorialOnStart(false);

    // Start-up's lasting objects, then the match as the platform begins one:
    // behind the shield, with its rules.
    scenes::RegisterScenes();
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::Init));
    runtime->RunFrame();
    PersistentManager::StartLoading(true);
    GameParam::InitWith(job.rules);
    // A negative duration counts as zero, so the limit is at least the grace period unless
    // LongestSeconds is smaller.
    const double limit = std::min(
        LongestSeconds, std::max(0.0, static_cast<double>(GameParam::duration())) + GraceSeconds);

    std::optional<engine::Ticks> endedAt;
    // The first end announced wins. The handler captures locals by reference, so the subscription
    // must end before they go.
    auto endSubscription = MatchEvents::OnMatchEnd.Subscribe([&](const std::string& reason) {
        if (endedAt) return;
        result.reason = reason;
        endedAt = runtime->Now();
    });
    const engine::Ticks start = runtime->Now();
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::Game));
    const auto inSummary = [] {
        return engine::SceneManager::GetActiveScene().Name() == ToString(Scenes::GameOver);
    };
    bool summaryBefore = false;
    while (true) {
        runtime->RunFrame();
        const bool summary = inSummary();
        // Needs the summary after two frames running: if frame 500 is the first to end in it, the
        // breakdown is read after frame 501.
        if (summary && summaryBefore) {
            // Its first frame has added the time and lives points.
            result.breakdown = replay::CurrentBreakdown();
            if (auto* manager = engine::FindFirstObjectByType<GameOverManager>())
                manager->OnSubmitScoreClick();
            break;
        }
        summaryBefore = summary;
        if (engine::TicksToSeconds(runtime->Now() - start) > limit) {
            // Overwrites a reason already announced when the summary never followed.
            result.reason = BalanceResult::NeverEnded;
            result.breakdown = replay::CurrentBreakdown();
            endedAt = runtime->Now();
            break;
        }
        if (bot) bot->AfterFrame(backend);
    }
    endSubscription.End();
    // Without a submitted result, as after a timeout, the game's running score stands in.
    result.score = tournament->Result() ? tournament->Result()->score : Data::Score();
    result.gameSeconds = engine::TicksToSeconds(endedAt.value_or(runtime->Now()) - start);
    // The runtime is torn down while the tournament is still installed.
    runtime.reset();
    platform::SetTournament(nullptr);
    return result;
}

}  // namespace tessaro::balance
