#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "infra/singleton.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace tessaro {

class KnifeInfo;
struct KnifeData;
struct KnivesData;

// The knife selection panel on the home screen: a grid of the catalogue's
// knives, a preview of the current one and the line saying what unlocks the
// knife last tapped.
class ChooseKnifeManager : public Singleton<ChooseKnifeManager> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> unlockText;
    engine::Ref<engine::Image> selectedItem;
    engine::Ref<engine::Button> closeButton;
    // Inactive until bound, so that an item sets itself up after its data.
    std::vector<engine::Ref<KnifeInfo>> knivesInfo;
    engine::Ref<KnifeInfo> selectedKnifeInfo;

    // Refused on the very first launch.
    void Show();
    void Hide();
    // `initialization` changes nothing; callers pass it for their own reading.
    void SetSelectedKnifeInfo(KnifeInfo& info, bool initialization = false);
    void SetNormalColor();
    void SetTitle(const KnifeData& knifeData);

protected:
    void Start() override;

private:
    std::shared_ptr<const KnivesData> catalogue;
    engine::Subscription closeSubscription;
};

}  // namespace tessaro
