#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"
#include "replay/replay_session.h"

namespace tessaro::app {

// A recorded match shown at its own pace: the match's time follows the
// clock's at the chosen speed, frames between two shown ones are run without
// drawing, and it can pause, change speed and start again from its first frame.
class ReplayPlayer {
public:
    static constexpr int Speeds[] = {1, 2, 4};

    // Nothing, with the reason in `error`, when the replay cannot be played here.
    static std::unique_ptr<ReplayPlayer> Open(engine::ReplaySource source,
                                              replay::GameDataFolders data,
                                              std::shared_ptr<engine::Backend> output,
                                              std::string& error);

    // Moves the match on to where `realSeconds` of the clock since the last
    // call bring it, then draws its frame once.
    void Advance(double realSeconds);
    void TogglePause() { paused_ = !paused_; }
    // 1, 2 or 4; any other speed is ignored.
    void SetSpeed(int speed);
    // From the match's first frame again; false if it could not be opened again.
    bool Restart();

    bool Paused() const { return paused_; }
    int Speed() const { return speed_; }
    // No frame left, or the replay diverged.
    bool Over() const;
    double MatchSeconds() const { return session_->MatchSeconds(); }
    const replay::ReplaySession& Session() const { return *session_; }
    // "paused", "2×", "ended", "diverged at frame N": for the window's title.
    std::string State() const;

private:
    ReplayPlayer() = default;

    engine::ReplaySource source_;
    replay::GameDataFolders data_;
    std::shared_ptr<engine::Backend> output_;
    std::unique_ptr<replay::ReplaySession> session_;
    int speed_ = 1;
    bool paused_ = false;
    // Match time the clock has asked for so far.
    double due_ = 0.0;
};

// `tessaro --replay FILE`: in a window, Space (or a tap) pauses and goes on,
// 1, 2 and 4 set the speed, R starts again, Escape or closing the window
// ends it. Headless (or with no display) it runs without a window and, with
// --screenshot, saves the frame at --at seconds of the match (or its last).
// Returns the program's exit code.
int PlayReplay(const CommandLine& options);

}  // namespace tessaro::app
