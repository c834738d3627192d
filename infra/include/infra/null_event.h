#pragma once

#include "engine/core/engine_event.h"
#include "engine/core/object.h"

namespace tessaro {

// An engine event whose listeners receive one object reference.
class NullEvent : public engine::EngineEvent<engine::Object*> {};

}  // namespace tessaro
