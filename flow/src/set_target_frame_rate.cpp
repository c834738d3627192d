/*
 * Applies the component's targetFrameRate to the whole application when it awakes.
 */
#include "flow/set_target_frame_rate.h"

#include "engine/app/application.h"

namespace tessaro {

void SetTargetFrameRate::Awake() { engine::Application::SetTargetFrameRate(targetFrameRate); }

}  // namespace tessaro
