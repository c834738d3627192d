/*
 * Writes one text to whichever of two text components is set, once in Awake and again at each
 * score update.
 */
#include "hud/stat_view.h"

#include "core/data.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace tessaro {

void StatView::Awake() {
    UpdateUI();
    scoreSubscription = Data::OnScoreUpdated.Subscribe(*this, [this] { UpdateUI(); });
}

void StatView::UpdateUI() { Write("Override UpdateUI"); }

void StatView::Write(const std::string& text) {
    if (textMesh) textMesh->SetText(text);
    if (uiText) uiText->SetText(text);
}

engine::Vector3 StatView::GetTextPosition() const {
    // The UI text wins when both are set; with neither, the position is zero.
    if (uiText) return uiText->transform().Position();
    if (textMesh) return textMesh->transform().Position();
    return engine::Vector3::Zero();
}

}  // namespace tessaro
