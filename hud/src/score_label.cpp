/*
 * Takes a score label from pop-in to removal. Init sets its value and delay, then Start or Replay
 * launches Animate, which hands the score to the ScoreView's count-up as the label begins to fade.
 * With keptForReuse set the label ends switched off, ready for another Replay; otherwise it is
 * destroyed.
 */
#include "hud/score_label.h"

#include "core/data.h"
#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rich_text.h"
#include "hud/score_view.h"
#include "motion/utils.h"

namespace tessaro {
namespace {

constexpr float ScaleTime = 0.2f;
constexpr float Hold = 0.4f;
constexpr float MoveTime = 0.5f;
constexpr float FadeTime = 0.2f;
constexpr float CountUpTime = 0.2f;

}  // namespace

void ScoreLabel::Init(std::int32_t scoreValue, float delayValue) {
    score = scoreValue;
    delay = delayValue;
    if (text) text->SetText("+" + engine::FormatN0(score));
}

void ScoreLabel::Start() { StartRoutine(Animate()); }

void ScoreLabel::Replay() {
    // An Animate still waiting from the last run would otherwise end the label in the middle of
    // this one.
    StopAllRoutines();
    transform().SetLocalScale({StartScale, StartScale, 1.0f});
    if (text) text->CrossFadeAlpha(1.0f, 0.0f, true);
    StartRoutine(Animate());
}

engine::Routine ScoreLabel::Animate() {
    if (text) text->SetColor(Data::AdditionalColor);
    co_await engine::WaitForSeconds(delay);
    // Not awaited, so the 0.2 s scale-in runs inside the 0.4 s hold.
    StartRoutine(Utils::ScaleTo(transform(), engine::Vector3::One(), ScaleTime));
    co_await engine::WaitForSeconds(Hold);
    if (ScoreView* view = engine::FindFirstObjectByType<ScoreView>()) {
        StartRoutine(Utils::MoveTo(transform(), view->transform().Position(), MoveTime));
        // On the view, so it outlives the label.
        view->StartRoutine(view->Animate(score, CountUpTime));
    }
    if (text) text->CrossFadeAlpha(0.0f, FadeTime, true);
    co_await engine::WaitForSeconds(FadeTime);
    if (keptForReuse) {
        sceneObject().SetActive(false);
    } else {
        engine::Destroy(sceneObject());
    }
}

}  // namespace tessaro
