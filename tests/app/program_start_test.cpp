#include <gtest/gtest.h>

#include "app/program.h"
#include "platform/analytics_service.h"
#include "platform/social_sdk.h"
#include "platform/tournament_platform.h"
#include "recorded_match.h"

namespace tessaro::app {
namespace {

using testing_support::ProgramRun;
using testing_support::TempFolder;

// What is installed now, left installed.
template <class Service>
std::shared_ptr<Service> Installed(std::shared_ptr<Service> (*set)(std::shared_ptr<Service>)) {
    auto now = set(nullptr);
    set(now);
    return now;
}

struct Services {
    std::shared_ptr<platform::TournamentPlatform> tournament = Installed(&platform::SetTournament);
    std::shared_ptr<platform::SocialSdk> social = Installed(&platform::SetSocial);
    std::shared_ptr<platform::AnalyticsService> analytics = Installed(&platform::SetAnalytics);
};

void ExpectSame(const Services& before) {
    const Services now;
    EXPECT_EQ(now.tournament, before.tournament) << "the tournament platform stayed";
    EXPECT_EQ(now.social, before.social) << "the social SDK stayed";
    EXPECT_EQ(now.analytics, before.analytics) << "the analytics stayed";
}

// The services a program installs for its run go with it: the next program
// of the process (a test, a settling, a balance match) finds what was there.
TEST(ProgramStartTest, TheServicesItInstallsGoWithIt) {
    ProgramRun::Clean();
    const TempFolder folder;
    CommandLine options;
    options.headless = true;
    options.bot = "perfect";
    options.dataDir = folder.Path();
    const Services before;
    int exitCode = 0;
    {
        auto program = Program::Start(options, exitCode);
        ASSERT_TRUE(program) << "exit code " << exitCode;
        for (int frame = 0; frame < 30 && program->Step(); ++frame) {
        }
        EXPECT_NE(Installed(&platform::SetTournament), before.tournament)
            << "its own while it runs";
        EXPECT_NE(Installed(&platform::SetSocial), before.social);
    }
    ExpectSame(before);
    ProgramRun::Clean();
}

// A start that cannot go on says why with its exit code, and leaves nothing installed.
TEST(ProgramStartTest, AStartThatEndsEarlyLeavesNothingInstalled) {
    ProgramRun::Clean();
    const TempFolder folder;
    CommandLine options;
    options.headless = true;
    options.dataDir = folder.Path();
    options.tournament = "No such cup";
    const Services before;
    int exitCode = 0;
    EXPECT_FALSE(Program::Start(options, exitCode));
    EXPECT_EQ(exitCode, 2);
    ExpectSame(before);
    ProgramRun::Clean();
}

}  // namespace
}  // namespace tessaro::app
