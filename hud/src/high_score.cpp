/*
 * Writes the stored high score, then switches the object off and on at the end of the frame.
 */
#include "hud/high_score.h"

#include "core/data.h"
#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rich_text.h"

namespace tessaro {

void HighScore::UpdateUI() {
    if (textMesh) textMesh->SetText(engine::FormatN0(Data::HighScore()));
    if (IsActiveAndEnabled()) StartRoutine(ReloadView());
}

engine::Routine HighScore::ReloadView() {
    co_await engine::EndOfFrame();
    // Checked after the wait: an object hidden meanwhile must not be shown again.
    if (sceneObject().ActiveInHierarchy()) {
        sceneObject().SetActive(false);
        sceneObject().SetActive(true);
    }
}

}  // namespace tessaro
