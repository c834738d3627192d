/*
 * Pairs one text widget with one subscription handle, kept as a member so that it outlasts the
 * call that fills it.
 */
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class Text;
}

namespace tessaro {

// The counter of knives left.
class MovesView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> dataText;

    void ReloadMovesView(std::int32_t movesCount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription subscription;
};

}  // namespace tessaro
