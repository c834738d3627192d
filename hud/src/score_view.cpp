/*
 * Writes a score, either Data's own total or a local one that Animate counts up over time.
 */
#include "hud/score_view.h"

#include <algorithm>

#include "core/data.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"

namespace tessaro {

void ScoreView::UpdateUI() {
    if (canUpdateUI) UpdateScore();
}

void ScoreView::UpdateScore() { Write(engine::FormatN0(Data::Score())); }

void ScoreView::AddScore(std::int32_t number, float duration) {
    StartRoutine(Animate(number, duration));
}

void ScoreView::WriteLocal() { Write(engine::FormatN0(localScore)); }

engine::Routine ScoreView::Animate(std::int32_t number, float duration) {
    std::int32_t delta = 0;
    float timer = 0.0f;
    while (timer < duration) {
        // Each run takes back its own last share before adding the new one, so overlapping runs
        // can share localScore: for 100, half the time gives 50.
        localScore -= delta;
        const float f = std::clamp(timer / duration, 0.0f, 1.0f);
        delta = static_cast<std::int32_t>(static_cast<float>(number) * f);
        localScore += delta;
        WriteLocal();
        co_await engine::NextFrame();
        timer += engine::Time::DeltaTime();
    }
    // Ends on the exact number whatever the steps rounded to, also when the duration is zero and
    // the loop never ran.
    localScore = localScore - delta + number;
    WriteLocal();
}

}  // namespace tessaro
