#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/subscription.h"

namespace tessaro {

// The rating button. It needs a Button on its own object and adds one when
// there is none yet. Hidden on Android; elsewhere a click only logs that
// rating is not supported here and reports it.
class RateUsButton : public engine::Behaviour {
public:
    static constexpr const char* CountOfRateUsClicksKey = "CountOfRateUsClicks";

    // Kept in the stored settings; nothing counts the clicks yet.
    static std::int32_t CountOfRateUsClicks();
    static void SetCountOfRateUsClicks(std::int32_t value);

    void OnRateUsClick();

protected:
    void OnAttached() override;
    void Awake() override;

private:
    engine::Subscription clickSubscription;
};

}  // namespace tessaro
