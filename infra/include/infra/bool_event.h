#pragma once

#include "engine/core/event.h"

namespace tessaro {

// An engine event whose listeners receive one bool.
class BoolEvent : public engine::Event<bool> {};

}  // namespace tessaro
