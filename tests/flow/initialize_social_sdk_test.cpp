/*
 * Checks when the component reports an activation to the social SDK: at once if the SDK is ready,
 * otherwise after a successful initialisation. The fake SDK holds the pending callback, so the
 * test chooses when it is answered and how.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "flow/initialize_social_sdk.h"
#include "flow/social_fixture.h"

namespace tessaro {
namespace {

using InitializeSocialSdkTest = testing_support::SocialTest;

TEST_F(InitializeSocialSdkTest, AReadySdkHearsOfTheActivationAtOnce) {
    engine::CreateObject("Social").AddComponent<InitializeSocialSdk>();
    EXPECT_EQ(social_->activations, 1);
    EXPECT_FALSE(social_->pendingInit) << "not initialised twice";
}

TEST_F(InitializeSocialSdkTest, OtherwiseTheActivationWaitsForTheInitialisationToSucceed) {
    for (const bool succeeds : {true, false}) {
        // Both rounds share one fake SDK, so its state is put back by hand.
        social_->initialized = false;
        social_->activations = 0;
        engine::LogCapture log;
        engine::SceneObject& object = engine::CreateObject("Social");
        object.AddComponent<InitializeSocialSdk>();
        ASSERT_TRUE(social_->pendingInit);
        EXPECT_EQ(social_->activations, 0);

        engine::Destroy(object);  // the answer may come after the screen has gone
        Frames(1);
        // Set before the callback runs: the callback takes no argument, so the outcome has to be
        // read from the SDK.
        social_->initialized = succeeds;
        // The exchange empties pendingInit, so the check in the next round can only pass on a new
        // request.
        std::exchange(social_->pendingInit, {})();
        EXPECT_EQ(social_->activations, succeeds ? 1 : 0) << succeeds;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "social SDK failed to initialise"),
                  !succeeds);
    }
}

}  // namespace
}  // namespace tessaro
