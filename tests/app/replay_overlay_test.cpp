/*
 * Plays one short recorded match back in a ReplayPlayer on a headless screen, and judges the
 * overlay by the state it reports and by the colours of saved pictures. The recording is shared by
 * the whole suite, while the output and the player belong to a single case. A case typically opens
 * a player, advances it to a clock reading or to the end, sends taps or keys through Respond, and
 * then samples the regions that the overlay's layout gives. Layouts count y upwards and pictures
 * count rows downwards, so the helpers convert between them. The last case runs the program itself
 * and examines its screenshot.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/replay_overlay.h"
#include "app/replay_player.h"
#include "app/replay_window_place.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/render/camera.h"
#include "engine/replay/replay.h"
#include "recorded_match.h"
#include "support/saved_frame.h"

// POSIX leaves it to the program to declare environ. The declaration has to stand outside the
// namespaces, or it would name a different variable; the last case passes it to posix_spawn so
// that the child gets this process's environment.
extern char** environ;

namespace tessaro::app {
namespace {

using testing_support::Pixel;
using testing_support::ProgramRun;
using testing_support::SavedFrame;
using testing_support::TempFolder;
using Control = ReplayOverlay::Control;
using Request = ReplayPlayer::Request;

// These tests are bands on the colour channels, not exact colours. Orange needs red above 220 and
// Cyan red below 140, so no pixel is both; in the same way DimPurple needs blue of at least 60 and
// Night blue below 60, which lets a case demand much of one and little of the other in the same
// region.
bool Orange(Pixel p) { return p.r > 220 && p.g > 110 && p.g < 200 && p.b < 90; }
bool Cyan(Pixel p) { return p.r < 140 && p.g > 160 && p.b > 200; }
bool Purple(Pixel p) { return p.b > p.g + 40 && p.r > p.g && p.b > 80; }
// The game's panels under the end's dimming.
bool DimPurple(Pixel p) { return p.b >= 60 && p.b > p.g + 30; }
// The shield's night, which the last recorded frame shows.
bool Night(Pixel p) { return p.r < 30 && p.g < 30 && p.b < 60; }

// The share of a region (pixels, y up, as the layout gives it) that passes.
template <class Test>
float Share(const SavedFrame& frame, int height, const engine::Rect& r, Test test) {
    // The upper edge of a y-up rectangle becomes the first row of the picture: with a height of
    // 1920, a region from y 900 to 1700 covers rows 220 to 1020. Swapping YMax and YMin here would
    // hand over a region whose top lies below its bottom. The edges are cut to whole pixels.
    return frame.Share(static_cast<int>(r.XMin()), height - static_cast<int>(r.YMax()),
                       static_cast<int>(r.XMax()), height - static_cast<int>(r.YMin()), test);
}

// Pixels of the track's fill along the bar's middle row.
int FillLength(const SavedFrame& frame, int height, const engine::Rect& bar) {
    // The same turn from y up to rows down as in Share, for the single row through the bar's
    // centre.
    const int row = height - static_cast<int>(bar.Center().y);
    int length = 0;
    // Counts the reddish pixels of the whole row instead of stopping at the first other colour, so
    // something drawn over the fill costs only its own width and does not end the count.
    for (int x = static_cast<int>(bar.XMin()); x < static_cast<int>(bar.XMax()); ++x)
        length += testing_support::Reddish(frame.At(x, row)) ? 1 : 0;
    return length;
}

// One short match, recorded once for every case.
class ReplayOverlayTest : public testing::Test {
protected:
    // Runs once before the first case. The eight seconds set here come back as expectations in the
    // cases, as the length 8.0 and as the clock at the end, so changing the rule means changing
    // those too.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        CommandLine options;
        options.rules = platform::MatchRules{{"time", 8}};
        ProgramRun::Play(options, folder_->Path());
        const auto replays = ProgramRun::Replays(folder_->Path());
        ASSERT_EQ(replays.size(), 1u);
        replay_ = replays[0];
        const auto read = engine::ReadReplayFile(replay_);
        ASSERT_TRUE(read.replay) << read.error;
        // The score that the recording claims for itself. The cases compare it with the score the
        // replayed session reaches, so no expected score has to be written into the tests.
        claim_ = read.replay->header["claim"]["score"].get<std::int64_t>();
    }
    static void TearDownTestSuite() { folder_.reset(); }
    void TearDown() override {
        // The player goes before Clean runs, so no engine of this case is still alive by then.
        // Cases that never opened a player reset a null pointer, which does nothing.
        player_.reset();
        ProgramRun::Clean();
    }

    ReplayPlayer& Open(int width = 1080, int height = 1920) {
        // One engine at a time.
        player_.reset();
        // The old player had to go explicitly: in the assignment below, the right side is
        // evaluated first, so the new player would otherwise be built while the old one still
        // existed. Each call replaces output_ as well, which makes references and layouts taken
        // from an earlier Open stale.
        engine::HeadlessBackend::Options screen;
        screen.screenWidth = width;
        screen.screenHeight = height;
        output_ = std::make_shared<engine::HeadlessBackend>(screen);
        std::string error;
        player_ = ReplayPlayer::Open(replay_, testing_support::GameData(), output_, error);
        EXPECT_TRUE(player_) << error;
        return *player_;
    }
    SavedFrame Save(const std::string& name) {
        return testing_support::SaveAndRead(*output_, folder_->Path(), KeptIn(), name);
    }
    static std::filesystem::path KeptIn() {
        // Two levels above the test data and outside the temporary folder, so that the pictures
        // can still be looked at after the run.
        return std::filesystem::path(TESSARO_TEST_DATA_DIR) / ".." / "..";
    }
    ReplayOverlay::Layout Layout() const {
        // Worked out from the current output's size on each call, so it needs an open output and
        // has to be asked for again after Open with another size. It does not depend on the state
        // of the match: one layout serves both mid-match and at the end.
        return ReplayOverlay::LayOut(
            engine::Camera::ViewRect(output_->ScreenWidth(), output_->ScreenHeight()));
    }
    // A tap there, as the window reads it.
    Request Tap(engine::Vector2 at, std::vector<int> keys = {}) {
        // Only the press is sent, without a release after it, so whatever a tap does has to happen
        // on the press. The position is in the layout's coordinates, y up, so a region's Center()
        // can be passed as it is.
        engine::InputState input;
        input.pointerDown = true;
        input.pointerPosition = at;
        return player_->Respond(input, {}, keys);
    }
    // The pointer and the system events stay at their defaults, so only the scan codes can cause
    // what follows.
    Request Keys(std::vector<int> keys) { return player_->Respond({}, {}, keys); }
    // Until the match's clock reads at least `seconds`, half a second at a time.
    void RunToClock(double seconds) {
        // The limit of 100 steps, 50 seconds at normal speed, turns a clock that stands still into
        // a failure instead of an endless loop. The clock may pass the target by part of a step,
        // which is why callers read ClockSeconds afterwards and do not assume the round number.
        for (int i = 0; i < 100 && player_->ClockSeconds() < seconds; ++i) player_->Advance(0.5);
        ASSERT_GE(player_->ClockSeconds(), seconds);
    }
    void RunToTheEnd() {
        // Needs a player that is not paused: a paused one would use up all 200 steps without
        // moving and fail the assertion below. At normal speed the steps add up to 100 seconds,
        // ample for the short matches here.
        for (int i = 0; i < 200 && !player_->Over(); ++i) player_->Advance(0.5);
        ASSERT_TRUE(player_->Over());
    }

    // Static, because googletest makes a new fixture object for each case and the recording has to
    // outlast them all. The two members after the statics start empty in every case.
    static std::unique_ptr<TempFolder> folder_;
    static std::filesystem::path replay_;
    static std::int64_t claim_;
    std::shared_ptr<engine::HeadlessBackend> output_;
    std::unique_ptr<ReplayPlayer> player_;
};

std::unique_ptr<TempFolder> ReplayOverlayTest::folder_;
std::filesystem::path ReplayOverlayTest::replay_;
std::int64_t ReplayOverlayTest::claim_ = 0;

TEST_F(ReplayOverlayTest, TheTextsSayTheClockAndTheSpeed) {
    // Seconds are cut and not rounded, so 59.9 reads 0:59. The clock is held between zero and the
    // length: 130 of 120 reads 2:00, and -3 reads 0:00. Minutes are not padded but seconds are,
    // and 754 = 12 * 60 + 34 gives 12:34.
    const struct {
        double clock, length;
        const char* text;
    } clocks[] = {
        {0.0, 120.0, "0:00 / 2:00"},  {42.0, 120.0, "0:42 / 2:00"},
        {59.9, 120.0, "0:59 / 2:00"}, {130.0, 120.0, "2:00 / 2:00"},
        {-3.0, 8.0, "0:00 / 0:08"},   {754.0, 900.0, "12:34 / 15:00"},
    };
    for (const auto& c : clocks)
        EXPECT_EQ(ReplayOverlay::ClockText(c.clock, c.length), c.text) << c.clock;
    EXPECT_EQ(ReplayOverlay::SpeedText(1), "1\u00d7");
    EXPECT_EQ(ReplayOverlay::SpeedText(4), "4\u00d7");
}

TEST_F(ReplayOverlayTest, TheBarShowsTheClockTheSpeedAndThePause) {
    ReplayPlayer& player = Open();
    const int height = output_->ScreenHeight();
    const ReplayOverlay::Layout l = Layout();
    // Half a second of the recording runs here while the match's timer still reads zero.
    // ClockSeconds therefore differs from the time played, and the helpers wait for a clock
    // reading instead of counting seconds.
    player.Advance(0.5);
    EXPECT_EQ(player.ClockSeconds(), 0.0) << "the timer waits for the match to begin";
    RunToClock(2.0);
    const double early = player.ClockSeconds();
    const ReplayOverlay::Shown& shown = player.Overlay()->Showing();
    EXPECT_EQ(shown.length, 8.0) << "the match's length by its rules";
    EXPECT_EQ(shown.clock, early);
    EXPECT_FALSE(shown.paused);
    EXPECT_EQ(shown.speed, 1);
    const SavedFrame playing = Save("screen_replay_playing");
    ASSERT_TRUE(playing.Loaded());
    // A panel has to fill most of its region, hence one half, while the thin strokes of a text
    // cover little of theirs, hence limits of a few hundredths for words and signs.
    EXPECT_GT(Share(playing, height, l.bar, Purple), 0.5f) << "the bar is the game's panel";
    EXPECT_GT(Share(playing, height, l.speed, testing_support::Whitish), 0.02f) << "1×";
    // At normal speed the label is white with next to no gold. The same region is sampled again at
    // 4×, where gold has to appear.
    EXPECT_LT(Share(playing, height, l.speed, testing_support::Goldish), 0.01f);
    // The pause sign's two bars leave the button's middle dark.
    const auto middle = [&](const SavedFrame& f) {
        return f.At(static_cast<int>(l.button.Center().x),
                    height - static_cast<int>(l.button.Center().y));
    };
    EXPECT_FALSE(testing_support::Whitish(middle(playing)));

    RunToClock(6.0);
    const double later = player.ClockSeconds();
    const SavedFrame further = Save("screen_replay_later");
    // The fill grows with the clock, from nothing at 0:00.
    const double ratio = static_cast<double>(FillLength(playing, height, l.bar)) /
                         FillLength(further, height, l.bar);
    // With clocks of 2 and 6 seconds the fill should be a third as long in the first picture as in
    // the second. Comparing two lengths spares the test from knowing the track's full width, and
    // the tolerance of 0.08 allows for whole pixels. One length is cast to double, since dividing
    // two ints would give 0.
    EXPECT_NEAR(ratio, early / later, 0.08);

    player.TogglePause();
    player.SetSpeed(4);
    // Two seconds at 4× would be eight seconds of match, enough to run past the end, so the exact
    // comparison below shows that the pause wins over the speed.
    player.Advance(2.0);
    EXPECT_EQ(player.ClockSeconds(), later) << "paused";
    EXPECT_TRUE(player.Overlay()->Showing().paused);
    EXPECT_EQ(player.Overlay()->Showing().speed, 4);
    // The match stands as it stood: what differs is the overlay's.
    const SavedFrame paused = Save("screen_replay_paused");
    // Both pictures show the same moment of the match, so gold that belongs to the match counts
    // equally in each. Only the increase of 0.05 can come from the badge.
    EXPECT_GT(Share(paused, height, l.pausedBadge, testing_support::Goldish),
              Share(further, height, l.pausedBadge, testing_support::Goldish) + 0.05f)
        << "Paused";
    EXPECT_GT(Share(paused, height, l.speed, testing_support::Goldish), 0.02f) << "4× in gold";
    EXPECT_TRUE(testing_support::Whitish(middle(paused))) << "a play sign";
}

// The last recorded frame hands the score in behind the loading shield: the
// choice goes over the summary as it stood before, where its submit button was.
TEST_F(ReplayOverlayTest, AtTheEndTheChoiceStandsOverTheSummary) {
    ReplayPlayer& player = Open();
    RunToTheEnd();
    EXPECT_EQ(player.Session().FinalScore(), claim_) << "its final score reached";
    // CompareClaim yields something only when the replayed result and the claim differ, so an
    // empty answer means agreement.
    EXPECT_FALSE(player.Session().CompareClaim()) << "and it is the claim";
    EXPECT_TRUE(player.Overlay()->HoldsFrame());
    const ReplayOverlay::Shown& shown = player.Overlay()->Showing();
    EXPECT_TRUE(shown.ended);
    EXPECT_EQ(shown.endNote, "");
    EXPECT_EQ(shown.clock, 8.0) << "the match ran out of time";
    // Kept so that the five further seconds can be shown to add nothing: once the replay is over,
    // Advance leaves the match's time exactly where it was.
    const double stoppedAt = player.MatchSeconds();
    player.Advance(5.0);
    EXPECT_EQ(player.MatchSeconds(), stoppedAt) << "it stops";

    const int height = output_->ScreenHeight();
    const ReplayOverlay::Layout l = Layout();
    const SavedFrame end = Save("screen_replay_end");
    ASSERT_TRUE(end.Loaded());
    EXPECT_GT(Share(end, height, l.watchAgain, Orange), 0.4f);
    EXPECT_GT(Share(end, height, l.close, Cyan), 0.4f);
    // Above the choice, the summary's panel, dimmed; not the shield's night.
    const engine::Rect summary{200.0f, 900.0f, 680.0f, 800.0f};
    // The two limits work together: mostly dim purple shows that the summary is there, and little
    // night shows that the shield did not take its place. The rectangle is in pixels of the 1080 x
    // 1920 screen that Open uses by default, so another size would need other numbers.
    EXPECT_GT(Share(end, height, summary, DimPurple), 0.5f);
    EXPECT_LT(Share(end, height, summary, Night), 0.2f);
}

TEST_F(ReplayOverlayTest, TapsAndKeysWhileItPlays) {
    ReplayPlayer& player = Open();
    player.Advance(1.0);
    const ReplayOverlay::Layout l = Layout();
    const engine::Vector2 elsewhere = l.title.Center();
    const engine::Vector2 overTheMatch{540.0f, 1000.0f};
    // The steps build on one another, each starting from the pause and speed the one before it
    // left, so they cannot be reordered or dropped singly. Taps on the speed go round 1, 2, 4 and
    // back to 1; the digit keys set a speed directly, even while paused, and leave the pause as it
    // is.
    const struct {
        const char* what;
        std::function<Request()> act;
        bool paused;
        int speed;
    } steps[] = {
        {"the pause button pauses", [&] { return Tap(l.button.Center()); }, true, 1},
        {"and goes on", [&] { return Tap(l.button.Center()); }, false, 1},
        {"the speed goes to 2×", [&] { return Tap(l.speed.Center()); }, false, 2},
        {"then 4×", [&] { return Tap(l.speed.Center()); }, false, 4},
        {"then back to 1×", [&] { return Tap(l.speed.Center()); }, false, 1},
        {"a tap on the match pauses", [&] { return Tap(overTheMatch); }, true, 1},
        {"and goes on", [&] { return Tap(elsewhere); }, false, 1},
        {"Space pauses", [&] { return Keys({SDL_SCANCODE_SPACE}); }, true, 1},
        {"4 sets the speed", [&] { return Keys({SDL_SCANCODE_4}); }, true, 4},
        {"3 is no speed", [&] { return Keys({SDL_SCANCODE_3}); }, true, 4},
        {"2 sets the speed", [&] { return Keys({SDL_SCANCODE_2}); }, true, 2},
        {"Space goes on", [&] { return Keys({SDL_SCANCODE_SPACE}); }, false, 2},
    };
    for (const auto& step : steps) {
        // None of these inputs may ask to close. The player and the overlay are both checked after
        // each step, so a change that reached the player but not what is shown would fail here.
        EXPECT_EQ(step.act(), Request::Watch) << step.what;
        EXPECT_EQ(player.Paused(), step.paused) << step.what;
        EXPECT_EQ(player.Speed(), step.speed) << step.what;
        EXPECT_EQ(player.Overlay()->Showing().paused, step.paused) << step.what;
        EXPECT_EQ(player.Overlay()->Showing().speed, step.speed) << step.what;
    }
    // The steps end with the match playing, so a tap where the end's button will later stand
    // counts as a tap on the match and pauses it. That pause shows that the button does not answer
    // early.
    EXPECT_EQ(Tap(l.watchAgain.Center()), Request::Watch) << "no end choice before the end";
    EXPECT_FALSE(player.Over());
    EXPECT_TRUE(player.Paused()) << "the tap fell on the match";
}

// "Watch again", R, "Close", Escape and closing the window, once the match is over.
TEST_F(ReplayOverlayTest, TheEndChoiceWatchesAgainFromTheFirstFrameOrCloses) {
    // The actions take the layout as an argument because each case opens a new player and output
    // after this table is built. The last two rows are inputs that would toggle the pause during
    // play and have to do nothing once the match is over.
    const struct {
        const char* what;
        std::function<Request(const ReplayOverlay::Layout&)> act;
        Request answer;
        bool again;
    } cases[] = {
        {"Watch again", [&](const auto& l) { return Tap(l.watchAgain.Center()); }, Request::Watch,
         true},
        {"R", [&](const auto&) { return Keys({SDL_SCANCODE_R}); }, Request::Watch, true},
        {"Close", [&](const auto& l) { return Tap(l.close.Center()); }, Request::Close, false},
        {"Escape",
         [&](const auto&) {
             engine::InputState input;
             input.backKeyDown = true;
             return player_->Respond(input, {}, {});
         },
         Request::Close, false},
        {"the window closed",
         [&](const auto&) {
             engine::SystemEvents events;
             events.quit = true;
             return player_->Respond({}, events, {});
         },
         Request::Close, false},
        {"a tap beside the choice", [&](const auto& l) { return Tap(l.title.Center()); },
         Request::Watch, false},
        {"Space", [&](const auto&) { return Keys({SDL_SCANCODE_SPACE}); }, Request::Watch, false},
    };
    Open();
    // Read from a newly opened player, so that watching again is compared with what opening gives
    // and no frame number is assumed.
    const std::int64_t firstFrame = player_->Session().Frame();
    for (const auto& c : cases) {
        // Every row plays a fresh replay to its end, so no answer depends on what an earlier row
        // did.
        Open();
        RunToTheEnd();
        EXPECT_EQ(c.act(Layout()), c.answer) << c.what;
        // Only a restart leaves the end. A request to close is merely returned to the caller, and
        // the player stays over with its choice still showing.
        EXPECT_EQ(player_->Over(), !c.again) << c.what;
        EXPECT_FALSE(player_->Paused()) << c.what;
        if (!c.again) {
            EXPECT_TRUE(player_->Overlay()->Showing().ended) << c.what;
            continue;
        }
        EXPECT_EQ(player_->Session().Frame(), firstFrame) << c.what;
        EXPECT_EQ(player_->MatchSeconds(), 0.0) << c.what;
        EXPECT_EQ(player_->ClockSeconds(), 0.0) << c.what;
        EXPECT_FALSE(player_->Overlay()->Showing().ended) << c.what;
        EXPECT_FALSE(player_->Overlay()->HoldsFrame()) << c.what;
        EXPECT_FALSE(player_->Session().FinalScore()) << c.what;
    }
    // Watched again, the match plays as it did.
    RunToTheEnd();
    EXPECT_EQ(player_->Session().FinalScore(), claim_);
}

// A match quit mid-way leaves a journal: it plays to its last frame, and the
// choice says why it stops there.
TEST_F(ReplayOverlayTest, AnUnfinishedRecordingSaysWhereItStops) {
    // A folder of its own, so that this recording does not mix with the one the suite shares.
    const TempFolder data;
    ProgramRun::Play({}, data.Path(), {}, 900);
    const auto begun = ProgramRun::History(data.Path());
    ASSERT_EQ(begun.size(), 1u);
    // Built by hand because Open always plays the suite's recording. The colour checks below take
    // this default screen to be 1920 pixels high.
    output_ = std::make_shared<engine::HeadlessBackend>();
    std::string error;
    player_ = ReplayPlayer::Open(data.Path() / begun[0].replay, testing_support::GameData(),
                                 output_, error);
    ASSERT_TRUE(player_) << error;
    RunToTheEnd();
    // The recording ends before the match does, so there is no final score, yet what was recorded
    // still agrees when replayed. Both have to hold for the note to be the right one.
    EXPECT_FALSE(player_->Session().FinalScore());
    EXPECT_FALSE(player_->Session().Diverged());
    // Frame is an index from zero and FrameTotal a count, so they are one apart once the last
    // frame has run.
    EXPECT_EQ(player_->Session().Frame() + 1, player_->Session().FrameTotal());
    EXPECT_EQ(player_->Overlay()->Showing().endNote, "The recording stops here");
    const ReplayOverlay::Layout l = Layout();
    const SavedFrame end = Save("screen_replay_unfinished");
    EXPECT_GT(Share(end, 1920, l.watchAgain, Orange), 0.4f);
    EXPECT_GT(Share(end, 1920, l.close, Cyan), 0.4f);
    EXPECT_GT(Share(end, 1920, l.note, testing_support::Whitish), 0.02f) << "the note's words";
}

// The bar lies in the band below the game's view on a screen taller than the
// game (the replay's own window, a phone), over the view's foot on one of
// the game's shape; the title takes the band above when there is room.
TEST_F(ReplayOverlayTest, OnEveryScreenTheBarLiesAtTheFoot) {
    // The size comes from the function that places the replay's window, here for a 1920 x 1080
    // desktop, so the test follows it if the window's size changes.
    const WindowBox desktop = ReplayWindowSize({0, 0, 1920, 1080});
    const struct {
        const char* name;
        int width, height;
        bool inBand;
    } screens[] = {
        {"screen_replay_game_shape", 1080, 1920, false},
        {"screen_replay_window", desktop.width, desktop.height, true},
        {"screen_replay_phone", 390, 844, true},
    };
    for (const auto& screen : screens) {
        ReplayPlayer& player = Open(screen.width, screen.height);
        RunToClock(3.0);
        player.TogglePause();
        player.Advance(0.0);
        const engine::RectInt view = engine::Camera::ViewRect(screen.width, screen.height);
        const ReplayOverlay::Layout l = Layout();
        // With y up, view.y is the view's lower edge, so a bar whose top is at or below it lies
        // wholly in the band. The check works both ways: on the game's own shape the bar has to
        // reach into the view.
        EXPECT_EQ(l.bar.YMax() <= static_cast<float>(view.y), screen.inBand) << screen.name;
        EXPECT_GE(l.bar.y, 0.0f) << screen.name;
        const SavedFrame frame = Save(screen.name);
        ASSERT_TRUE(frame.Loaded()) << screen.name;
        EXPECT_GT(Share(frame, screen.height, l.bar, Purple), 0.5f) << screen.name;
        EXPECT_GT(Share(frame, screen.height, l.pausedBadge, testing_support::Goldish), 0.05f)
            << screen.name;
        const float title = Share(frame, screen.height, l.title, testing_support::Whitish);
        if (screen.inBand) {
            EXPECT_GT(title, 0.005f) << screen.name << ": the title";
        }
        // Big enough for a finger on a phone.
        EXPECT_GE(l.button.width, 40.0f) << screen.name;
        EXPECT_GE(l.speed.width, 40.0f) << screen.name;
        // The pause has to come off first, or RunToTheEnd would never get there.
        player.TogglePause();
        RunToTheEnd();
        // The suffix gives the second picture a name of its own, so it does not replace the one
        // taken mid-match.
        const SavedFrame end = Save(std::string(screen.name) + "_end");
        EXPECT_GT(Share(end, screen.height, l.watchAgain, Orange), 0.4f) << screen.name;
        EXPECT_GT(Share(end, screen.height, l.close, Cyan), 0.4f) << screen.name;
        EXPECT_GE(l.watchAgain.height, 40.0f) << screen.name;
    }
}

// Drawn over every frame, the overlay changes nothing of the match: every
// checkpoint of the recording still agrees, and so does the claim.
TEST_F(ReplayOverlayTest, AReplayWatchedWithTheOverlayStillVerifies) {
    // Small, so that drawing every frame in software stays quick.
    ReplayPlayer& player = Open(180, 320);
    // Without this the test would say little: the overlay has to be drawn during the whole replay
    // to show that drawing leaves the match alone.
    output_->SetRenderEveryFrame(true);
    int frames = 0;
    // Both remainders are zero at i = 0, so the replay starts paused with its speed already
    // changed once. It plays from step 97, pauses again at 194, and changes speed at 211 and 422.
    // The limit of 4000 steps ends the loop if the replay never does.
    for (int i = 0; i < 4000 && !player.Over(); ++i) {
        // Paused now and then, at every speed, drawn every time.
        if (i % 97 == 0) player.TogglePause();
        if (i % 211 == 0) player.NextSpeed();
        player.Advance(1.0 / 60.0);
        // Counts calls of Advance, paused ones included, and not frames of the match; the
        // session's own count is checked separately below.
        ++frames;
    }
    ASSERT_TRUE(player.Over());
    EXPECT_FALSE(player.Session().Diverged());
    EXPECT_FALSE(player.Session().CompareClaim());
    EXPECT_EQ(player.Session().FinalScore(), claim_);
    EXPECT_EQ(player.Session().Frame() + 1, player.Session().FrameTotal()) << "every frame ran";
    EXPECT_GT(frames, 100);
}

// `tessaro --replay FILE --headless --screenshot F --at S` shows the overlay
// as a window would: the bar mid-match, the choice at the end.
TEST_F(ReplayOverlayTest, HeadlessScreenshotsShowTheOverlay) {
    // No player is opened here, so the layout is worked out directly for the 1080 x 1920 picture
    // that the program is expected to write.
    const ReplayOverlay::Layout l = ReplayOverlay::LayOut(engine::Camera::ViewRect(1080, 1920));
    const struct {
        const char* name;
        std::vector<std::string> at;
        bool ended;
    } runs[] = {
        {"screen_replay_headless_mid", {"--at", "4"}, false},
        {"screen_replay_headless_end", {}, true},
    };
    for (const auto& run : runs) {
        const auto png = folder_->Path() / (std::string(run.name) + ".png");
        // Owns the strings that argv points into, so nothing may be added to it once the pointers
        // are taken.
        std::vector<std::string> words = {TESSARO_PROGRAM, "--replay",     replay_.string(),
                                          "--headless",    "--screenshot", png.string()};
        words.insert(words.end(), run.at.begin(), run.at.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        // posix_spawn finds the end of the arguments by a null pointer.
        argv.push_back(nullptr);
        pid_t child = 0;
        // posix_spawn takes a path and does not search PATH. It returns the error number itself,
        // so 0 means that the child was started.
        ASSERT_EQ(posix_spawn(&child, TESSARO_PROGRAM, nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only for a child that exited normally, so WIFEXITED is asked
        // first; a child killed by a signal fails here too.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.name;
        // The error code keeps copy_file from throwing: failing to keep a copy of the picture does
        // not fail the test, which reads the one in the temporary folder.
        std::error_code ec;
        std::filesystem::copy_file(png, KeptIn() / png.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        const SavedFrame frame(png);
        ASSERT_TRUE(frame.Loaded()) << run.name;
        // An equality, so the end's picture has to lack the purple bar just as the picture from
        // mid-match has to show it.
        EXPECT_EQ(Share(frame, 1920, l.bar, Purple) > 0.5f, !run.ended) << run.name;
        if (run.ended) {
            EXPECT_GT(Share(frame, 1920, l.watchAgain, Orange), 0.4f) << run.name;
        }
    }
}

}  // namespace
}  // namespace tessaro::app
