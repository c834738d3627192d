#pragma once

#include "app/command_line.h"

namespace tessaro::app {

// `tessaro --replay FILE`: the recorded match in a window, as it was played,
// frame for frame and at its own pace. Space (or a tap) pauses and goes on,
// 1, 2 and 4 set the speed, R starts it again, Escape or closing the window
// ends it. Headless (or with no display) it runs without a window and, with
// --screenshot, saves the frame at --at seconds of the match (or its last).
// Returns the program's exit code.
int PlayReplay(const CommandLine& options);

}  // namespace tessaro::app
