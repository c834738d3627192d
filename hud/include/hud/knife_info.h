#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace tessaro {

struct KnifeData;

// One knife of the selection grid: its picture, its backdrop and the button
// that chooses it.
class KnifeInfo : public engine::Behaviour {
public:
    static constexpr engine::Color SelectedColor{1.0f, 1.0f, 1.0f, 0.7f};
    static constexpr engine::Color NormalColor{1.0f, 1.0f, 1.0f, 0.2f};

    engine::Ref<engine::Image> knifeImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Button> button;
    // The catalogue entry shown; the catalogue lives for the run.
    const KnifeData* data = nullptr;

    void Init(int itemIndex, const KnifeData& itemData);
    // White when unlocked, a black silhouette when locked.
    void UpdateKnifeImage();
    void SetSelectedColor();
    void SetNormalColor();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick();

    engine::Subscription clickSubscription;
};

}  // namespace tessaro
