#include "hud/score_label.h"

#include "engine/core/scene_object.h"

namespace tessaro {
namespace {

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

}  // namespace tessaro
