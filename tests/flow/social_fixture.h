/*
 * Swaps the platform's social and analytics services for recording fakes around each test, and
 * puts the earlier ones back afterwards. A fixture that overrides SetUp or TearDown has to call
 * these versions too, or the fakes are not installed or stay behind.
 */
#pragma once

#include <memory>

#include "platform/analytics_service.h"
#include "platform/social_sdk.h"
#include "support/fake_analytics_service.h"
#include "support/fake_social_sdk.h"
#include "support/game_fixture.h"

namespace testing_support {

// The game test with a recording social SDK and analytics service installed.
class SocialTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previousSocial_ = platform::SetSocial(social_);
        previousAnalytics_ = platform::SetAnalytics(analytics_);
    }
    void TearDown() override {
        // The earlier services return before the base fixture is torn down, so the fakes do not
        // outlast the test as the installed services.
        platform::SetAnalytics(previousAnalytics_);
        platform::SetSocial(previousSocial_);
        GameTest::TearDown();
    }

    // Made with the fixture object, which googletest creates anew for each test, so no recorded
    // events carry over.
    std::shared_ptr<platform::FakeSocialSdk> social_ = std::make_shared<platform::FakeSocialSdk>();
    std::shared_ptr<platform::FakeAnalyticsService> analytics_ =
        std::make_shared<platform::FakeAnalyticsService>();

private:
    std::shared_ptr<platform::SocialSdk> previousSocial_;
    std::shared_ptr<platform::AnalyticsService> previousAnalytics_;
};

}  // namespace testing_support
