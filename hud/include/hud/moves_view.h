#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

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
    engine::Event<std::int32_t>::Token subscription = 0;
};

}  // namespace tessaro
