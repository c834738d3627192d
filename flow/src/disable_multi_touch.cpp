/*
 * Switches multi-touch off in the engine's input on waking.
 */
#include "flow/disable_multi_touch.h"

#include "engine/input/input.h"

namespace tessaro {

void DisableMultiTouch::Awake() { engine::Input::SetMultiTouchEnabled(false); }

}  // namespace tessaro
