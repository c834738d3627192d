// In a browser the replay takes the page: the address names the replay, the
// page loads again and plays it; the browser's back returns to the game.
#include <emscripten.h>

#include "app/replay_window.h"

namespace tessaro::app {

bool OpenReplayWindow(const std::filesystem::path& replay) {
    const std::string file = replay.string();
    EM_ASM({ location.assign("?replay=" + encodeURIComponent(UTF8ToString($0))); }, file.c_str());
    return true;
}

}  // namespace tessaro::app
