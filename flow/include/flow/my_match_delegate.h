#pragma once

#include "platform/tournament_platform.h"

namespace tessaro {

// The game's receiver of the tournament platform's callbacks; a new one for
// every Play tap.
class MyMatchDelegate final : public platform::MatchDelegate {
public:
    void OnMatchWillBegin(const platform::MatchDescription& match) override;
    void OnPlatformWillExit() override;
};

}  // namespace tessaro
