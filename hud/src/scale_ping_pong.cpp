#include "hud/scale_ping_pong.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"

namespace tessaro {
namespace {

// Rises from 0 to span as t goes from 0 to span, falls back by 2 × span, repeats.
float PingPong(float t, float span) {
    // No swing to make; a zero span would divide by zero.
    if (!(span > 0.0f)) return 0.0f;
    const float period = 2.0f * span;
    float along = std::fmod(t, period);
    if (along < 0.0f) along += period;
    return span - std::fabs(along - span);
}

}  // namespace

void ScalePingPong::Update() {
    const float s = minValue + PingPong(engine::Time::TimeSinceStart() * speedScale, length);
    transform().SetLocalScale({s, s, s});
}

void ScalePingPong::OnDisable() { transform().SetLocalScale(engine::Vector3::One()); }

}  // namespace tessaro
