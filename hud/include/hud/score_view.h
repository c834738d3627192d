#pragma once

#include <cstdint>

#include "hud/stat_view.h"

namespace tessaro {

// The running score. In the match it changes through the floating labels'
// count-ups; with canUpdateUI it also jumps to every new score.
class ScoreView : public StatView {
public:
    bool canUpdateUI = true;
    // What the count-up shows; starts at 0 with the view, never reset.
    std::int32_t localScore = 0;

    void UpdateUI() override;
    void UpdateScore();
    void AddScore(std::int32_t number, float duration);
    // Counts up by number over duration seconds, adding exactly its number
    // even when several run at once.
    engine::Routine Animate(std::int32_t number, float duration);

protected:
    void OnEnable() override { UpdateScore(); }

private:
    void WriteLocal();
};

}  // namespace tessaro
