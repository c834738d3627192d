/*
 * Checks the rate button's component on its own object: whether it is shown on each platform, what
 * a click logs and reports, and how it gets its Button. Clicks are raised directly on the button's
 * event, without a tap on the screen, and the report is read from the fake social SDK.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "flow/rate_us_button.h"
#include "flow/social_fixture.h"

namespace tessaro {
namespace {

class RateUsButtonTest : public testing_support::SocialTest {
protected:
    // The platform is an option of the headless backend fixed at engine start, so each case in the
    // table needs a start of its own.
    void StartOn(engine::RuntimePlatform platform) {
        engine::HeadlessBackend::Options options;
        options.platform = platform;
        StartEngine(options);
    }
};

TEST_F(RateUsButtonTest, IsHiddenOnAndroidOnly) {
    const struct {
        engine::RuntimePlatform platform;
        bool shown;
    } cases[] = {
        {engine::RuntimePlatform::Android, false},
        {engine::RuntimePlatform::IPhonePlayer, true},
        {engine::RuntimePlatform::LinuxPlayer, true},
    };
    for (const auto& c : cases) {
        StartOn(c.platform);
        engine::SceneObject& object = engine::CreateObject("RateUs");
        object.AddComponent<RateUsButton>();
        // The active state is read after one frame, which gives the component's start-up code time
        // to run.
        Frames(1);
        EXPECT_EQ(object.ActiveSelf(), c.shown) << static_cast<int>(c.platform);
    }
}

TEST_F(RateUsButtonTest, AClickLogsThatRatingIsUnsupportedAndReportsIt) {
    engine::LogCapture log;
    engine::SceneObject& object = engine::CreateObject("RateUs");
    object.AddComponent<RateUsButton>();
    engine::Button* button = object.GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << "the button it needs is added";

    button->onClick.Raise();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rate Us isn't supported on this platform."));
    // Ends the test before events[0] is read if nothing was reported, and also fails if one click
    // reports twice.
    ASSERT_EQ(social_->events.size(), 1u);
    EXPECT_EQ(social_->events[0].name, "fb_mobile_rate");
    EXPECT_EQ(social_->events[0].valueToSum, std::nullopt);
}

TEST_F(RateUsButtonTest, UsesTheButtonAlreadyOnItsObject) {
    engine::LogCapture log;
    engine::SceneObject& object = engine::CreateObject("RateUs");
    engine::Button& button = object.AddComponent<engine::Button>();
    object.AddComponent<RateUsButton>();
    // Counts every Button on the object, as GetComponent returns just one and would not reveal a
    // second.
    int buttons = 0;
    for (const auto& component : object.Components()) {
        if (dynamic_cast<engine::Button*>(component.get())) ++buttons;
    }
    EXPECT_EQ(buttons, 1);
    // Raised on the button that was there first: the event arrives only if the component listens
    // to that one.
    button.onClick.Raise();
    EXPECT_EQ(social_->EventNames(), std::vector<std::string>{"fb_mobile_rate"});
}

}  // namespace
}  // namespace tessaro
