#include "hud/lives_label.h"

#include "engine/core/scene_object.h"

namespace tessaro {
namespace {

// Seconds the label lives: its 0.2 s scale-in, a 0.4 s hold, 0.5 s of
// flight and a 0.2 s fade.
constexpr float LabelLife = 1.3f;

}  // namespace

void LivesLabel::Start() { StartRoutine(Animate()); }

engine::Routine LivesLabel::Animate() {
    co_await engine::WaitForSeconds(LabelLife);
    engine::Destroy(sceneObject());
}

}  // namespace tessaro
