/*
 * Runs one item of the knife selection: its picture, its highlight and its click. Init must come
 * first, since the other steps read the catalogue entry it stores and do little or nothing without
 * one.
 */
#include "hud/knife_info.h"

#include "core/data.h"
#include "core/knife_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hud/choose_knife_manager.h"

namespace tessaro {

void KnifeInfo::Awake() {
    if (button) clickSubscription = button->onClick.Subscribe(*this, [this] { OnClick(); });
}

void KnifeInfo::Start() {
    UpdateKnifeImage();
    if (data && data->index == Data::SelectedKnifeIndex()) SetSelectedColor();
}

void KnifeInfo::Init(int itemIndex, const KnifeData& itemData) {
    // Only the address is kept, so the entry must outlive this item; the manager holds the
    // catalogue it comes from.
    data = &itemData;
    itemData.index = itemIndex;
    if (knifeImage) knifeImage->SetSprite(itemData.knifeSprite);
}

void KnifeInfo::UpdateKnifeImage() {
    if (!knifeImage || !data) return;
    knifeImage->SetColor(data->IsUnlocked() ? engine::Color::White() : engine::Color::Black());
}

void KnifeInfo::SetSelectedColor() {
    if (backgroundImage) backgroundImage->SetColor(SelectedColor);
}

void KnifeInfo::SetNormalColor() {
    if (backgroundImage) backgroundImage->SetColor(NormalColor);
}

void KnifeInfo::OnClick() {
    ChooseKnifeManager* manager = ChooseKnifeManager::Instance();
    if (!manager || !data) return;
    manager->SetTitle(*data);
    // A locked knife only says what it takes; the choice stays where it was.
    if (!data->IsUnlocked()) return;
    Data::SetSelectedKnifeIndex(data->index);
    manager->SetSelectedKnifeInfo(*this);
    // This clears the highlight of the manager's whole list, so the chosen item is coloured
    // afterwards.
    manager->SetNormalColor();
    SetSelectedColor();
}

}  // namespace tessaro
