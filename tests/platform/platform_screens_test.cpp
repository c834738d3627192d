/*
 * Draws the lobby and then the results screen in a headless engine, saves each as an image, and
 * measures what share of a rectangle's pixels passes a colour test. A lower bound means something
 * must be drawn there, an upper bound that the space must stay clear. The order matters: scores
 * are reported first so the lobby has a history, and the results come from a match played
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/platform_fixture.h"
#include "platform/screen_colours.h"
#include "support/saved_frame.h"

namespace platform::testing {
namespace {

using testing_support::Goldish;
using testing_support::SavedFrame;
using testing_support::Whitish;

class PlatformScreensTest : public PlatformTest {
protected:
    SavedFrame Save(const std::string& name) {
        return testing_support::SaveAndRead(Backend(), Folder(), DataDir() / ".." / "..", name);
    }
};

TEST_F(PlatformScreensTest, TheLobbyAndTheResultsLookFinished) {
    LocalTournamentPlatform platform(Folder(), 20240501);
    const auto delegate = std::make_shared<RecordingDelegate>(platform);
    for (const int score : {3150, 4820}) {
        ASSERT_TRUE(platform.StartTournament("Quick Draw"));
        platform.ReportFinalScore(score);
    }
    ASSERT_TRUE(platform.StartTournament("Pro Cup"));
    platform.ReportFinalScore(12450);
    platform.Launch(delegate);
    Frames(2);

    const SavedFrame lobby = Save("screen_lobby");
    ASSERT_TRUE(lobby.Loaded());
    EXPECT_GT(lobby.Share(240, 90, 840, 200, Goldish), 0.15f) << "the title";
    EXPECT_LT(lobby.Share(240, 90, 840, 200, Violet), 0.05f) << "no card under the title";
    // Pro Cup pays prizes: every card has a fourth line, and is taller for it.
    for (int card = 0; card < 4; ++card) {
        // Card tops come out at 302, 674, 1046 and 1418, so a change to a card's height or gap
        // moves the rectangles below as well.
        const int top = 302 + 372 * card;
        EXPECT_GT(lobby.Share(80, top + 40, 600, top + 300, Violet), 0.5f) << "card " << card;
        EXPECT_GT(lobby.Share(60 + 40, top + 30, 600, top + 100, Whitish), 0.04f)
            << "the name of card " << card;
        EXPECT_GT(lobby.Share(790, top + 255, 1000, top + 305, Orange), 0.4f)
            << "the Play pill of card " << card;
    }
    EXPECT_EQ(TextOf("Tournament:Pro Cup", "Detail"), "Prizes $10.00 \u00b7 $6.25 \u00b7 $3.75");
    // The faint words of what a card says in passing.
    const auto faint = [](testing_support::Pixel p) { return p.r > 140 && p.g > 140 && p.b > 190; };
    EXPECT_GT(lobby.Share(100, 302 + 3 * 372 + 225, 600, 302 + 3 * 372 + 265, faint), 0.03f)
        << "Pro Cup's prizes";
    // The same band as for Pro Cup, three cards higher: 527 to 567 here against 1643 to 1683
    // there.
    EXPECT_LT(lobby.Share(100, 302 + 225, 600, 302 + 265, faint), 0.005f)
        << "no prizes in Practice";
    EXPECT_GT(lobby.Share(720, 340, 950, 400, Green), 0.4f) << "the free entry of Practice";
    EXPECT_GT(lobby.Share(940, 40, 1040, 140, testing_support::Reddish), 0.3f) << "the way out";

    ASSERT_TRUE(platform.StartTournament("Pro Cup"));
    // Four tournaments have been started by now, but the first three came before Launch handed
    // over the delegate, so it has heard of one.
    EXPECT_EQ(delegate->begun.size(), 1u);
    // Its replay kept, and a way to watch it: the results offer it.
    std::filesystem::create_directories(platform.CurrentReplayFile().parent_path());
    // The stream is a temporary, so the file is written and closed before the score is reported.
    std::ofstream(platform.CurrentReplayFile()) << "a replay";
    platform.SetWatcher([](const std::filesystem::path&) {});
    // Beats the 12450 reported for Pro Cup above, which the check for a new best relies on.
    platform.ReportFinalScore(13075);
    Frames(2);
    const SavedFrame results = Save("screen_results");
    ASSERT_TRUE(results.Loaded());
    EXPECT_GT(results.Share(130, 300, 250, 1600, Violet), 0.5f) << "the panel";
    EXPECT_GT(results.Share(340, 300, 740, 380, Goldish), 0.15f) << "the tournament's name";
    EXPECT_GT(results.Share(220, 700, 860, 850, Whitish), 0.2f) << "the score in large type";
    EXPECT_GT(results.Share(380, 915, 700, 965, Goldish), 0.15f) << "a new best";
    EXPECT_GT(results.Share(400, 1185, 680, 1245, Cyan), 0.4f) << "Watch";
    EXPECT_GT(results.Share(320, 1305, 760, 1405, Orange), 0.4f) << "Play again";
    EXPECT_GT(results.Share(320, 1470, 760, 1570, Cyan), 0.4f) << "Exit";
}

}  // namespace
}  // namespace platform::testing
