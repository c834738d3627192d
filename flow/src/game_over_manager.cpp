#include "flow/game_over_manager.h"

#include <memory>
#include <string>

#include "core/data.h"
#include "core/game_over_data.h"
#include "core/game_param.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "flow/persistent_manager.h"
#include "platform/tournament_platform.h"

namespace tessaro {
namespace {

void Write(const engine::Ref<engine::RichText>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The left factor is a count, never grouped: "1234 x 10".
std::string Factors(std::int32_t count, std::int32_t pointsEach) {
    return std::to_string(count) + " x " + engine::FormatN0(pointsEach);
}

}  // namespace

void GameOverManager::Start() {
    if (!Data::GameOverData()) {
        // Only a scene opened outside a match gets here; it shows what it can.
        engine::Log::Warning("flow", "the match summary opened with no match played");
        Data::SetGameOverData(std::make_shared<::tessaro::GameOverData>());
    }
    Data::AddLivesScore();
    Data::AddTimeScore();
    StartRoutine(AutoSubmitScore());
    FillLabels();
}

void GameOverManager::FillLabels() {
    const ::tessaro::GameOverData& breakdown = *Data::GameOverData();
    Write(scoreText, engine::FormatN0(breakdown.Score));
    Write(timeScoreText, Factors(Data::TimeLeft(), GameParam::scorePerSecondLeftValue()));
    Write(livesScoreText, Factors(Data::LivesCount(), GameParam::scorePerLifeLeftValue()));
    Write(bonusesScoreText, engine::FormatN0(breakdown.BonusesScore));
    Write(monstersScoreText, engine::FormatN0(breakdown.MonstersScore));
    Write(scoreTotalText, engine::FormatN0(breakdown.TotalScore()));
}

engine::Routine GameOverManager::AutoSubmitScore() {
    co_await engine::WaitForSeconds(CountInDuration);
    float timer = CountdownDuration;
    while (timer > 0.0f) {
        timer -= engine::Time::DeltaTime();
        if (submitButtonView) submitButtonView->SetFillAmount(timer / CountdownDuration);
        co_await engine::NextFrame();
    }
    OnSubmitScoreClick();
}

void GameOverManager::OnSubmitScoreClick() {
    if (submitted) return;
    submitted = true;
    // The countdown must not submit a second time.
    StopAllRoutines();
    const std::int32_t finalScore = Data::Score();
    Data::Reset();
    PersistentManager::StartLoading(true);
    platform::TournamentPlatform& tournament = platform::Tournament();
    if (tournament.IsMatchInProgress()) {
        // The platform shows its results and later begins the next match or lets the player go.
        tournament.ReportFinalScore(finalScore);
        return;
    }
    PersistentManager::LoadScene(Scenes::Home);
}

}  // namespace tessaro
