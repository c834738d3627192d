#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace tessaro {

// An engine event whose listeners receive one object reference.
class NullEvent : public engine::Event<engine::Object*> {};

}  // namespace tessaro
