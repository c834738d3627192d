#include "flow/game_over_manager.h"

#include <memory>
#include <string>
#include <utility>

#include "core/data.h"
#include "core/game_over_data.h"
#include "core/game_param.h"
#include "core/match_events.h"
#include "core/summary_shown.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "flow/persistent_manager.h"
#include "platform/tournament_platform.h"

namespace tessaro {
namespace {

// Fills the label and keeps its text, by the label's name, for the summary's listeners.
void Write(const engine::Ref<engine::RichText>& label, const char* name, std::string text,
           SummaryShown& shown) {
    if (label) label->SetText(text);
    shown.labels.emplace_back(name, std::move(text));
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
    // Whoever records the match hears the summary as it shows.
    MatchEvents::OnSummary.Raise(FillLabels());
}

SummaryShown GameOverManager::FillLabels() {
    const ::tessaro::GameOverData& breakdown = *Data::GameOverData();
    SummaryShown shown{breakdown.ToBreakdown(), {}};
    Write(scoreText, "scoreText", engine::FormatN0(breakdown.Score), shown);
    Write(timeScoreText, "timeScoreText",
          Factors(Data::TimeLeft(), GameParam::scorePerSecondLeftValue()), shown);
    Write(livesScoreText, "livesScoreText",
          Factors(Data::LivesCount(), GameParam::scorePerLifeLeftValue()), shown);
    Write(bonusesScoreText, "bonusesScoreText", engine::FormatN0(breakdown.BonusesScore), shown);
    Write(monstersScoreText, "monstersScoreText", engine::FormatN0(breakdown.MonstersScore), shown);
    Write(scoreTotalText, "scoreTotalText", engine::FormatN0(breakdown.TotalScore()), shown);
    return shown;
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
    // The result is made here, once, while the match state still holds it.
    const std::shared_ptr<::tessaro::GameOverData> breakdown = Data::GameOverData();
    const platform::MatchResult result{
        finalScore, breakdown ? breakdown->ToBreakdown() : platform::ScoreBreakdown{},
        std::exchange(MatchEvents::endReason, std::string())};
    Data::Reset();
    PersistentManager::StartLoading(true);
    platform::TournamentPlatform& tournament = platform::Tournament();
    if (tournament.IsMatchInProgress()) {
        MatchEvents::OnMatchResult.Raise(result, true);
        // The platform shows its results and later begins the next match or lets the player go.
        tournament.ReportFinalResult(result);
        return;
    }
    MatchEvents::OnMatchResult.Raise(result, false);
    PersistentManager::LoadScene(Scenes::Home);
}

}  // namespace tessaro
