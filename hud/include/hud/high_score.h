#pragma once

#include "hud/stat_view.h"

namespace tessaro {

// The best score on this device.
class HighScore : public StatView {
public:
    void UpdateUI() override;

private:
    // Lays the text out anew at the end of the frame.
    engine::Routine ReloadView();
};

}  // namespace tessaro
