#include "engine/core/scene_object.h"
#include "hud/lives_label.h"
#include "hud/moves_label.h"
#include "hud/score_label.h"

namespace tessaro {
namespace {

// Seconds a knives or lives label lives: its 0.2 s scale-in, a 0.4 s hold,
// 0.5 s of flight and a 0.2 s fade.
constexpr float CountLabelLife = 1.3f;
// A score label lives its delay, a 0.4 s hold and a 0.2 s fade.
constexpr float ScoreLabelLife = 0.6f;

}  // namespace

void ScoreLabel::Init(std::int32_t scoreValue, float delayValue) {
    score = scoreValue;
    delay = delayValue;
}

void ScoreLabel::Start() { StartRoutine(Animate()); }

engine::Routine ScoreLabel::Animate() {
    co_await engine::WaitForSeconds(delay + ScoreLabelLife);
    engine::Destroy(sceneObject());
}

void MovesLabel::Start() { StartRoutine(Animate()); }

engine::Routine MovesLabel::Animate() {
    co_await engine::WaitForSeconds(CountLabelLife);
    engine::Destroy(sceneObject());
}

void LivesLabel::Start() { StartRoutine(Animate()); }

engine::Routine LivesLabel::Animate() {
    co_await engine::WaitForSeconds(CountLabelLife);
    engine::Destroy(sceneObject());
}

}  // namespace tessaro
