/*
 * Fills the knife selection from the catalogue and keeps its preview and unlock text in step with
 * the player's choice. Start pairs items with catalogue entries by position and picks the one at
 * the stored index. After that, a click in KnifeInfo calls SetTitle and, for an unlocked knife,
 * SetSelectedKnifeInfo and then SetNormalColor. Show and Hide work through the canvas group and
 * leave the object's active state alone.
 */
#include "hud/choose_knife_manager.h"

#include <string>

#include "core/data.h"
#include "core/knife_data.h"
#include "core/knives_data.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/knife_info.h"

namespace tessaro {

void ChooseKnifeManager::Start() {
    catalogue = KnivesData::GetFile();
    if (catalogue) {
        const std::int32_t selected = Data::SelectedKnifeIndex();
        // The shorter list ends the loop; an empty slot is skipped without shifting the pairing of
        // the others.
        for (std::size_t i = 0; i < knivesInfo.size() && i < catalogue->data.size(); ++i) {
            KnifeInfo* item = knivesInfo[i].Get();
            if (!item) continue;
            // Data goes in before activation, because KnifeInfo's Start reads it.
            item->Init(static_cast<int>(i), catalogue->data[i]);
            if (static_cast<std::int32_t>(i) == selected) selectedKnifeInfo = item;
            item->sceneObject().SetActive(true);
        }
    }
    if (closeButton) closeSubscription = closeButton->onClick.Subscribe(*this, [this] { Hide(); });
    if (KnifeInfo* current = selectedKnifeInfo.Get()) {
        if (selectedItem && current->data) selectedItem->SetSprite(current->data->knifeSprite);
        SetSelectedKnifeInfo(*current, true);
    } else {
        engine::Log::Warning("hud", "the selected knife " +
                                        std::to_string(Data::SelectedKnifeIndex()) +
                                        " has no item in the knife selection");
    }
}

void ChooseKnifeManager::Show() {
    // On a first launch the popup stays as it is and the flag below is not set.
    if (Data::IsFirstLaunch()) return;
    if (canvasGroup) {
        canvasGroup->SetInteractable(true);
        canvasGroup->SetBlocksRaycasts(true);
        canvasGroup->SetAlpha(1.0f);
    }
    Data::SetChooseKnifePanelWasShowed(true);
}

void ChooseKnifeManager::Hide() {
    if (!canvasGroup) return;
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    canvasGroup->SetAlpha(0.0f);
}

void ChooseKnifeManager::SetSelectedKnifeInfo(KnifeInfo& info, bool /*initialization*/) {
    selectedKnifeInfo = &info;
    if (!selectedItem || !info.data) return;
    selectedItem->SetSprite(info.data->knifeSprite);
    selectedItem->SetColor(info.data->IsUnlocked() ? engine::Color::White()
                                                   : engine::Color::Black());
}

void ChooseKnifeManager::SetNormalColor() {
    for (const auto& item : knivesInfo) {
        if (item) item->SetNormalColor();
    }
}

void ChooseKnifeManager::SetTitle(const KnifeData& knifeData) {
    if (!unlockText) return;
    if (knifeData.IsUnlocked()) {
        unlockText->SetText("");
        return;
    }
    // Pro games are asked for first: with 5 needed and 3 played the text says 2. Only once none
    // are left does it turn to Practice games.
    const std::int32_t proLeft = knifeData.proGamesToUnlock - Data::CountOfProGamesPlayed();
    if (proLeft > 0) {
        unlockText->SetText("Play " + std::to_string(proLeft) + " Pro games to unlock this knife");
    } else {
        const std::int32_t practiceLeft =
            knifeData.practiceGamesToUnlock - Data::CountOfPracticeGamesPlayed();
        unlockText->SetText("Play " + std::to_string(practiceLeft) +
                            " Practice games to unlock this knife");
    }
}

}  // namespace tessaro
