#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/core/vector3.h"

namespace engine {
class RichText;
class Text;
}  // namespace engine

namespace tessaro {

// A view of one of the match's numbers. Either widget may be left empty;
// every write goes to whichever is set.
class StatView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> uiText;
    engine::Ref<engine::RichText> textMesh;

    virtual void UpdateUI();
    // The world position of the widget that shows the number.
    engine::Vector3 GetTextPosition() const;

protected:
    // Shows itself once, then follows the score until it is destroyed or the
    // match's end drops the score's listeners.
    void Awake() override;
    void Write(const std::string& text);

private:
    engine::Subscription scoreSubscription;
};

}  // namespace tessaro
