/*
 * Shows the sprites of the selected knife, looked up again when enabled and at each selection.
 */
#include "hud/selected_knife_view.h"

#include "core/data.h"
#include "core/knives_data.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tessaro {

void SelectedKnifeView::OnEnable() {
    subscription = Data::OnKnifeSelected.Subscribe([this] { ReloadData(); });
    ReloadData();
}

void SelectedKnifeView::OnDisable() { subscription.End(); }

void SelectedKnifeView::ReloadData() {
    const auto knives = KnivesData::GetFile();
    const std::int32_t selected = Data::SelectedKnifeIndex();
    // A missing file or an index outside the list, such as -1, leaves the earlier sprites in
    // place.
    if (!knives || selected < 0 || selected >= static_cast<std::int32_t>(knives->data.size()))
        return;
    const KnifeData& knife = knives->data[static_cast<std::size_t>(selected)];
    if (view) view->SetSprite(knife.knifeSprite);
    if (flareView) {
        flareView->SetSprite(knife.flareSprite);
        auto* rect = flareView->sceneObject().GetComponent<engine::RectTransform>();
        // The flare takes its sprite's own size, so 120 by 80 gives a size delta of 120 by 80;
        // without a sprite the old size stays.
        if (rect && knife.flareSprite) {
            const engine::RectInt size = knife.flareSprite->Rect();
            rect->SetSizeDelta({static_cast<float>(size.width), static_cast<float>(size.height)});
        }
    }
}

}  // namespace tessaro
