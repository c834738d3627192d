/*
 * Plays a label's pop-up as one timed routine, about 1.3 seconds from zero scale to hidden or
 * destroyed, begun by Start and rerun by Replay.
 */
#include "hud/count_label.h"

#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "motion/utils.h"

namespace tessaro {

void CountLabel::ShowAmount(std::int32_t amount) {
    if (textView) textView->SetText("+" + engine::FormatN0(amount));
}

void CountLabel::Start() { StartRoutine(Animate()); }

void CountLabel::Replay() {
    // A run still going would otherwise hide the label partway through the new one.
    StopAllRoutines();
    if (iconView) iconView->CrossFadeAlpha(1.0f, 0.0f, true);
    if (textView) textView->CrossFadeAlpha(1.0f, 0.0f, true);
    StartRoutine(Animate());
}

engine::Routine CountLabel::Animate() {
    transform().SetLocalScale(engine::Vector3::Zero());
    co_await Utils::ScaleTo(transform(), engine::Vector3::One(), ScaleTime);
    co_await engine::WaitForSeconds(Hold);
    if (engine::SceneObject* destination = Destination()) {
        // Not awaited, so the fade overlaps the flight: it starts 0.5 s in and ends at 0.7 s,
        // before the 0.8 s move is over. Without a destination the label fades in place.
        StartRoutine(Utils::MoveTo(transform(), destination->transform().Position(), MoveTime));
    }
    co_await engine::WaitForSeconds(FadeStart);
    if (iconView) iconView->CrossFadeAlpha(0.0f, FadeTime, true);
    if (textView) textView->CrossFadeAlpha(0.0f, FadeTime, true);
    co_await engine::WaitForSeconds(FadeTime);
    if (keptForReuse) {
        sceneObject().SetActive(false);
    } else {
        engine::Destroy(sceneObject());
    }
}

}  // namespace tessaro
