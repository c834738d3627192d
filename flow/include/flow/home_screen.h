#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// The home screen until the tournament platform arrives: enabling it lowers
// the shield; Play raises it and goes straight to a match.
class HomeScreen : public engine::Behaviour {
public:
    void OnPlayClick();

protected:
    void OnEnable() override;
};

}  // namespace tessaro
