#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/replay_overlay.h"
#include "engine/input/input.h"
#include "replay/replay_session.h"

namespace tessaro::app {

// A recorded match shown at its own pace: the match's time follows the
// clock's at the chosen speed, frames between two shown ones are run without
// drawing, and it can pause, change speed and start again from its first
// frame. Over the frames it shows its state and, once the match is over, the
// choice of watching again or closing (ReplayOverlay).
class ReplayPlayer {
public:
    static constexpr int Speeds[] = {1, 2, 4};

    // What a frame's input asks of whoever runs the player.
    enum class Request { Watch, Close, Broken };

    // Nothing, with the reason in `error`, when the replay cannot be played here.
    static std::unique_ptr<ReplayPlayer> Open(engine::ReplaySource source,
                                              replay::GameDataFolders data,
                                              std::shared_ptr<engine::Backend> output,
                                              std::string& error);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Moves the match on to where `realSeconds` of the clock since the last
    // call bring it, stopping once it is over, then draws its frame once.
    void Advance(double realSeconds);
    // Ignored once the match is over.
    void TogglePause();
    // 1, 2 or 4; any other speed is ignored.
    void SetSpeed(int speed);
    // 1, 2, 4, then 1 again.
    void NextSpeed();
    // From the match's first frame again; false, logged, if it could not be
    // opened again, and the player is then good for nothing but going.
    bool Restart();
    // A frame's input, as the output reads it, and the keys pressed (SDL
    // scancodes): a tap on the bar's buttons or the end choice does what it
    // says, elsewhere it pauses and goes on; Space pauses, 1, 2 and 4 set the
    // speed, R starts again; Escape, the back key or closing the window close.
    // Broken when the replay could not be opened again.
    Request Respond(const engine::InputState& input, const engine::SystemEvents& events,
                    const std::vector<int>& keysPressed);

    bool Paused() const { return paused_; }
    int Speed() const { return speed_; }
    // The match reported its final score, no frame is left, or the replay diverged.
    bool Over() const;
    double MatchSeconds() const { return session_->MatchSeconds(); }
    // Seconds the match's own timer has run, and the match's length by its rules.
    double ClockSeconds() const { return clock_; }
    double MatchLength() const { return length_; }
    const replay::ReplaySession& Session() const { return *session_; }
    // What the overlay shows now; nothing without an output to draw on.
    const ReplayOverlay* Overlay() const { return overlay_.get(); }
    // "paused", "2×", "ended", "diverged at frame N": for the window's title.
    std::string State() const;

private:
    ReplayPlayer() = default;
    bool OpenSession(std::string& error);
    Request Tapped(engine::Vector2 at);
    bool LastFrameNext() const;
    void KeepFrameForTheEnd();
    void ReadClock();
    void ShowState();

    engine::ReplaySource source_;
    replay::GameDataFolders data_;
    std::shared_ptr<engine::Backend> output_;
    std::unique_ptr<replay::ReplaySession> session_;
    std::unique_ptr<ReplayOverlay> overlay_;
    int speed_ = 1;
    bool paused_ = false;
    // Match time the clock has asked for so far.
    double due_ = 0.0;
    double clock_ = 0.0;
    double length_ = 0.0;
};

// `tessaro --replay FILE`: in a window (at --window-at when given), as
// ReplayPlayer::Respond says. Headless (or with no display) it runs without a
// window and, with --screenshot, saves the frame at --at seconds of the match
// (or where it ends), overlay and all. Returns the program's exit code.
int PlayReplay(const CommandLine& options);

}  // namespace tessaro::app
