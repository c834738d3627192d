#include "app/match_in_page.h"

#include <emscripten.h>

namespace tessaro::app {
namespace {

// clang-format off
EM_JS(void, OpenMatchInPage, (const char* match), {
    location.assign("?watch=" + encodeURIComponent(UTF8ToString(match)));
});
// clang-format on

}  // namespace

void WatchMatchInPage(const std::string& match) { OpenMatchInPage(match.c_str()); }

}  // namespace tessaro::app
