#pragma once

#include <string>

namespace tessaro::app {

// In a page served by a tournament service: the page loads again to play
// that match's replay, fetched from the service ("?watch=ID"); the
// browser's back returns to the game.
void WatchMatchInPage(const std::string& match);

}  // namespace tessaro::app
