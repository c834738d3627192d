#pragma once

#include "core/summary_shown.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class RichText;
}  // namespace engine

namespace tessaro {

// The match summary: adds the points for the time and lives left, shows the
// breakdown, and submits the final score on a tap or when its countdown runs
// out, to the tournament platform during a match, else back to Home.
class GameOverManager : public engine::Behaviour {
public:
    // Points for knife hits on targets.
    engine::Ref<engine::RichText> scoreText;
    // Seconds left and the points per second, "37 x 10".
    engine::Ref<engine::RichText> timeScoreText;
    // Lives left and the points per life, "2 x 100".
    engine::Ref<engine::RichText> livesScoreText;
    // Points for bonus items hit.
    engine::Ref<engine::RichText> bonusesScoreText;
    // Points for targets broken.
    engine::Ref<engine::RichText> monstersScoreText;
    engine::Ref<engine::RichText> scoreTotalText;
    // A filled image: the countdown, from 1 down to 0.
    engine::Ref<engine::Image> submitButtonView;

    // The player reads the breakdown with the button full, then it empties.
    static constexpr float CountInDuration = 3.5f;
    static constexpr float CountdownDuration = 7.0f;

    // Waits, then empties the button's fill over the countdown and submits.
    engine::Routine AutoSubmitScore();
    // The submit button's handler; the countdown ends in it too.
    void OnSubmitScoreClick();

protected:
    void Start() override;

private:
    // Fills the six labels; what they show, for the summary's listeners.
    SummaryShown FillLabels();

    // Without the loader's shield nothing stops a second tap from reaching
    // the button after the match state is gone.
    bool submitted = false;
};

}  // namespace tessaro
