#pragma once

#include "engine/core/engine_event.h"

namespace tessaro {

// An engine event whose listeners receive one bool.
class BoolEvent : public engine::EngineEvent<bool> {};

}  // namespace tessaro
