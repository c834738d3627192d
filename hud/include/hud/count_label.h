#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class RichText;
class SceneObject;
}  // namespace engine

namespace tessaro {

// What the knives and lives labels share: an icon and a number that pop up,
// wait, fly to where the amount is counted and fade.
class CountLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconView;
    engine::Ref<engine::RichText> textView;
    // Set by whoever keeps the label to show it again: hidden when done,
    // not destroyed.
    bool keptForReuse = false;

    static constexpr float ScaleTime = 0.2f;
    static constexpr float Hold = 0.4f;
    static constexpr float MoveTime = 0.8f;
    static constexpr float FadeStart = 0.5f;
    static constexpr float FadeTime = 0.2f;

    // Shown again, after Init: from the start, as a new label would be.
    void Replay();

protected:
    void Start() override;
    void ShowAmount(std::int32_t amount);
    // Where the label flies, looked up when the flight begins.
    virtual engine::SceneObject* Destination() const = 0;

private:
    engine::Routine Animate();
};

}  // namespace tessaro
