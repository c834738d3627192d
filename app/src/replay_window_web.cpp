// In a browser the replay takes the page: the address names the replay, the
// page loads again and plays it; the browser's back returns to the game.
#include <emscripten.h>

#include "app/replay_window.h"

namespace {

// clang-format off
EM_JS(void, OpenReplayInPage, (const char* file), {
    location.assign("?replay=" + encodeURIComponent(UTF8ToString(file)));
});
// clang-format on

}  // namespace

namespace tessaro::app {

bool OpenReplayWindow(const std::filesystem::path& replay) {
    OpenReplayInPage(replay.string().c_str());
    return true;
}

}  // namespace tessaro::app
