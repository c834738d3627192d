/*
 * Plays a recorded match again, in an SDL window or without one. PlayReplay checks the game data
 * and the recording, then hands over to Windowed or Headless; both build a player through Open and
 * drive it with Advance, which steps the session until its match time reaches due_. In a window,
 * each turn of the loop passes input to Respond before Advance, so a pause, a new speed or a
 * restart counts from that turn. ShowState copies the player's state to the overlay, if there is
 * one.
 */
#include "app/replay_player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "app/replay_window_place.h"
#include "core/data.h"
#include "core/game_param.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/software_canvas.h"
#include "engine/replay/replay.h"
#include "engine/replay/replay_backend.h"
#include "replay/game_data_folder.h"
#include "replay/replay_session.h"

namespace tessaro::app {
namespace {

std::string Describe(const replay::ReplayHeader& h) {
    return h.tournament + ", seed " + std::to_string(h.seed) +
           (h.claim ? ", final score " + std::to_string(h.claim->score) : ", unfinished");
}

std::string MismatchText(const replay::ReplaySession::Mismatch& m) {
    return "frame " + std::to_string(m.frame) + ", " + m.what + " recorded " + m.recorded +
           ", replayed " + m.replayed;
}

// Reaches the recording through the current runtime, so a session must have put its ReplayBackend
// there; with any other backend the cast to a reference throws std::bad_cast.
engine::ReplayBackend& Feed() {
    return dynamic_cast<engine::ReplayBackend&>(engine::Runtime::Current().GetBackend());
}

}  // namespace

// Gives null with the reason in error when the session does not open. The output may be null: then
// there is no overlay and Advance draws nothing. ShowState comes last because it reads the
// session.
std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(engine::ReplaySource source,
                                                 replay::GameDataFolders data,
                                                 std::shared_ptr<engine::Backend> output,
                                                 std::string& error) {
    std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
    player->source_ = std::move(source);
    player->data_ = std::move(data);
    player->output_ = std::move(output);
    if (!player->OpenSession(error)) return nullptr;
    if (player->output_)
        player->overlay_ = std::make_unique<ReplayOverlay>(player->data_.resources);
    player->ShowState();
    return player;
}

ReplayPlayer::~ReplayPlayer() = default;

// Leaves session_ null on failure, which Over reads as ended. The old session goes before the new
// one opens, so the two do not overlap on the global runtime and rules.
bool ReplayPlayer::OpenSession(std::string& error) {
    session_.reset();
    session_ = replay::ReplaySession::Open(source_, data_, output_, error);
    if (!session_) return false;
    // The session has put the match's rules in place.
    length_ = GameParam::duration();
    // ReadClock can only raise the clock, so a restart has to bring it back to zero first.
    clock_ = 0.0;
    ReadClock();
    return true;
}

void ReplayPlayer::TogglePause() {
    if (!Over()) paused_ = !paused_;
}

void ReplayPlayer::SetSpeed(int speed) {
    for (const int s : Speeds) {
        if (s == speed) speed_ = speed;
    }
}

void ReplayPlayer::NextSpeed() {
    const auto at = std::find(std::begin(Speeds), std::end(Speeds), speed_);
    speed_ = (at == std::end(Speeds) || at + 1 == std::end(Speeds)) ? Speeds[0] : *(at + 1);
}

// Starts the recording from its beginning at the speed already chosen. due_ goes back to zero, or
// the next Advance would rush the new session to the old time. After false there is no session, so
// the caller must stop using the player.
bool ReplayPlayer::Restart() {
    std::string error;
    due_ = 0.0;
    paused_ = false;
    if (overlay_) overlay_->ForgetFrame();
    const bool opened = OpenSession(error);
    if (!opened) engine::Log::Error("replay", "cannot start the replay again: " + error);
    return opened;
}

// The null test comes first because the others need a session. A replay ends by diverging, by
// running out of recorded frames or by reaching its final score, whichever is first.
bool ReplayPlayer::Over() const {
    return !session_ || session_->Diverged() || !Feed().HasNextFrame() ||
           session_->FinalScore().has_value();
}

// Closing wins over everything else in the same turn. The keys are taken in the order given. A
// failed restart returns before ShowState, which would read the missing session.
ReplayPlayer::Request ReplayPlayer::Respond(const engine::InputState& input,
                                            const engine::SystemEvents& events,
                                            const std::vector<int>& keysPressed) {
    if (events.quit || input.backKeyDown) return Request::Close;
    for (const int key : keysPressed) {
        if (key == SDL_SCANCODE_SPACE) TogglePause();
        if (key == SDL_SCANCODE_1) SetSpeed(1);
        if (key == SDL_SCANCODE_2) SetSpeed(2);
        if (key == SDL_SCANCODE_4) SetSpeed(4);
        if (key == SDL_SCANCODE_R && !Restart()) return Request::Broken;
    }
    if (input.pointerDown) {
        if (const Request tapped = Tapped(input.pointerPosition); tapped != Request::Watch)
            return tapped;
    }
    ShowState();
    return Request::Watch;
}

// Without an overlay there are no controls to hit, so a tap anywhere pauses or plays. output_ can
// be used when overlay_ is set, since Open makes the overlay just for an output.
ReplayPlayer::Request ReplayPlayer::Tapped(engine::Vector2 at) {
    using Control = ReplayOverlay::Control;
    const Control control = overlay_
                                ? overlay_->At(at, output_->ScreenWidth(), output_->ScreenHeight())
                                : Control::None;
    switch (control) {
        case Control::PauseOrPlay: TogglePause(); break;
        case Control::Speed: NextSpeed(); break;
        case Control::WatchAgain: return Restart() ? Request::Watch : Request::Broken;
        case Control::Close: return Request::Close;
        // Anywhere else on the match, as on a video.
        case Control::None: TogglePause(); break;
    }
    return Request::Watch;
}

// With 100 frames in total this holds at Frame() 98, when one step is left to take.
bool ReplayPlayer::LastFrameNext() const {
    return !session_->Diverged() && Feed().Frame() + 2 == Feed().FrameTotal();
}

// Called just before the last step, while the match is still there to be drawn, so that the
// overlay has a picture to show after the end. Needs overlay_ to be set.
void ReplayPlayer::KeepFrameForTheEnd() {
    overlay_->KeepNextFrame();
    ShowState();
    // An output that draws keeps it as it shows it; for one that draws only
    // when asked (headless), a frame is drawn for it alone.
    output_->Draw();
    if (!overlay_->HoldsFrame()) {
        engine::SoftwareCanvas canvas;
        canvas.Render(std::max(1, output_->ScreenWidth()), std::max(1, output_->ScreenHeight()));
    }
}

void ReplayPlayer::ReadClock() {
    // The match's timer counts whole seconds down from its length. Its state
    // is cleared once the score is handed in: the clock keeps its last reading.
    if (!Data::GameOverData()) return;
    // With a duration of 120 and 90 seconds left the clock reads 30. The maximum keeps it from
    // going backwards.
    clock_ = std::max(clock_, static_cast<double>(GameParam::duration() - Data::TimeLeft()));
}

// Moves the match on by real time multiplied by the speed: at speed 4, 0.05 s adds 0.2 s to due_,
// and steps follow until the match is there. An infinite time runs to the end, where Over stops
// the loop. A negative time counts as zero, and a paused or ended replay is just drawn again.
void ReplayPlayer::Advance(double realSeconds) {
    if (!paused_ && !Over()) {
        due_ += speed_ * std::max(0.0, realSeconds);
        // Only the last frame of the stretch is drawn.
        Feed().SetDrawing(false);
        while (!Over() && session_->MatchSeconds() < due_) {
            if (overlay_ && LastFrameNext()) KeepFrameForTheEnd();
            session_->Step();
            ReadClock();
        }
        Feed().SetDrawing(true);
    }
    // Behind a stall, the match does not run ahead to catch up later.
    due_ = std::min(due_, session_->MatchSeconds() + 0.25);
    ShowState();
    if (output_) output_->Draw();
}

void ReplayPlayer::ShowState() {
    if (!overlay_) return;
    ReplayOverlay::Shown shown;
    const std::string& match = session_->Header().tournament;
    shown.title = match.empty() ? "Replay" : "Replay \u00b7 " + match;
    shown.paused = paused_;
    shown.speed = speed_;
    shown.clock = clock_;
    shown.length = length_;
    shown.ended = Over();
    if (const auto& m = session_->Diverged()) {
        shown.endNote = "Diverged at frame " + std::to_string(m->frame);
    } else if (shown.ended && !session_->FinalScore()) {
        shown.endNote = "The recording stops here";
    }
    overlay_->Show(std::move(shown));
}

// The order matters: a diverged replay is also over, so the divergence has to be tested first to
// be named.
std::string ReplayPlayer::State() const {
    if (const auto& m = session_->Diverged())
        return "diverged at frame " + std::to_string(m->frame);
    if (Over()) return "ended \u00b7 R to watch again";
    if (paused_) return "paused";
    return std::to_string(speed_) + "\u00d7";
}

namespace {

// Plays the whole stretch in a single Advance and reports on it. Returns 2 if the replay does not
// open, 1 if it diverged or the screenshot was not saved, else 0.
int Headless(const engine::ReplaySource& replay, const replay::GameDataFolders& data,
             const CommandLine& options) {
    auto output = std::make_shared<engine::HeadlessBackend>();
    std::string error;
    auto player = ReplayPlayer::Open(replay, data, output, error);
    if (!player) {
        std::fprintf(stderr, "tessaro: %s cannot be played: %s\n", options.replay->string().c_str(),
                     error.c_str());
        return 2;
    }
    // The clock's seconds, all at once; it stops where the match is over.
    player->Advance(options.screenshotAt.value_or(std::numeric_limits<double>::infinity()));
    const replay::ReplaySession& session = player->Session();
    std::printf("tessaro: replay of %s, played to %.1f s of the match (frame %lld of %lld)\n",
                Describe(session.Header()).c_str(), session.MatchSeconds(),
                static_cast<long long>(session.Frame()),
                static_cast<long long>(session.FrameTotal() - 1));
    if (const auto& m = session.Diverged())
        std::printf("  it diverged: %s\n", MismatchText(*m).c_str());
    if (options.screenshot) {
        if (!output->SaveFrame(*options.screenshot)) return 1;
        std::printf("  screenshot: %s\n", options.screenshot->string().c_str());
    }
    return session.Diverged() ? 1 : 0;
}

// Runs until a close is asked for. Returns 2 if the replay does not open or cannot start again,
// else 0, even after a divergence, which is just printed.
int Windowed(const engine::ReplaySource& replay, const replay::GameDataFolders& data,
             const std::shared_ptr<engine::SdlBackend>& window, const CommandLine& options) {
    std::string error;
    auto player = ReplayPlayer::Open(replay, data, window, error);
    if (!player) {
        std::fprintf(stderr, "tessaro: %s cannot be played: %s\n", options.replay->string().c_str(),
                     error.c_str());
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    // Taken after the replay has opened, so the loading time is not played. A steady clock does
    // not jump when the system time is set.
    Clock::time_point last = Clock::now();
    std::string shownTitle;
    for (;;) {
        engine::InputState input;
        engine::SystemEvents events;
        window->ReadInput(input, events);
        const ReplayPlayer::Request request =
            player->Respond(input, events, window->TakeKeysPressed());
        if (request == ReplayPlayer::Request::Broken) return 2;
        if (request == ReplayPlayer::Request::Close) break;
        const Clock::time_point now = Clock::now();
        player->Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        const std::string title = "Tessaro replay \u00b7 " + Describe(player->Session().Header()) +
                                  " \u00b7 " + player->State();
        if (title != shownTitle) {
            SDL_SetWindowTitle(window->Window(), title.c_str());
            shownTitle = title;
        }
        // Vsync paces a window that has it; the others wait a little.
        if (!window->VsyncInForce()) std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    std::printf("tessaro: watched the replay of %s to %.1f s of the match\n",
                Describe(player->Session().Header()).c_str(), player->MatchSeconds());
    if (const auto& m = player->Session().Diverged())
        std::printf("  it diverged: %s\n", MismatchText(*m).c_str());
    return 0;
}

// The usable area of the display that holds the point, else of the first.
WindowBox UsableAround(int x, int y) {
    SDL_Rect usable{};
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds{};
        const SDL_Point point{x, y};
        // SDL_PointInRect leaves out the right and bottom edges: with two displays 1920 wide side
        // by side, x = 1920 is on the second.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&point, &bounds) &&
            SDL_GetDisplayUsableBounds(i, &usable) == 0)
            return {usable.x, usable.y, usable.w, usable.h};
    }
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        return {usable.x, usable.y, usable.w, usable.h};
    return {};
}

}  // namespace

// Needs options.replay to be set. Returns 1 without game data, 2 for a replay the reader cannot
// open, else what Windowed or Headless returns.
int PlayReplay(const CommandLine& options) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::optional<std::filesystem::path> gameData = replay::FindGameData();
    if (!gameData) return 1;
    const replay::GameDataFolders data{*gameData / "resources", *gameData / "packaged"};
    const engine::ReplaySource replay = *options.replay;
    // Said before a window opens for it.
    if (std::string error; !engine::ReplayReader::Open(replay, error)) {
        std::fprintf(stderr, "tessaro: %s: %s\n", options.replay->string().c_str(), error.c_str());
        return 2;
    }
    if (!options.headless) {
        engine::SdlBackend::Options windowOptions;
        windowOptions.title = "Tessaro replay";
        if (const char* driver = std::getenv("SDL_RENDER_DRIVER");
            driver && std::string_view(driver) == "software")
            windowOptions.softwareRenderer = true;
        if (const auto& at = options.replayWindowAt) {
            // Sized as the game that asked for the place worked it out.
            const engine::SdlSubsystem video(SDL_INIT_VIDEO);
            // The display queries need SDL's video subsystem running, so video has to stay alive
            // until the size is known.
            const WindowBox size = ReplayWindowSize(UsableAround(at->x, at->y));
            windowOptions.width = size.width;
            windowOptions.height = size.height;
            windowOptions.fitToDisplay = false;
            windowOptions.position = std::make_pair(at->x, at->y);
        }
        std::string whyNot;
        if (std::shared_ptr<engine::SdlBackend> window =
                engine::SdlBackend::Create(windowOptions, &whyNot))
            return Windowed(replay, data, window, options);
        std::printf("tessaro: %s; playing the replay without a window instead\n", whyNot.c_str());
    }
    return Headless(replay, data, options);
}

}  // namespace tessaro::app
