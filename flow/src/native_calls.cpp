#include "flow/native_calls.h"

namespace tessaro {

void NativeCalls::Vibrate(int /*level*/) {}

}  // namespace tessaro
