#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/software_canvas.h"

namespace engine {
class HeadlessBackend;
class Runtime;
}  // namespace engine

namespace platform {
class LocalSocialSdk;
}

namespace tessaro::balance {
class Bot;
}

namespace readme_shots {

// Runs the game frame by frame as the program's main loop does, lets the
// built-in player play while asked to, taps widgets where they show, and
// saves what the screen shows at half size.
class ShotDirector {
public:
    ShotDirector(engine::Runtime& runtime, engine::HeadlessBackend& backend,
                 platform::LocalSocialSdk& social, std::unique_ptr<tessaro::balance::Bot> bot,
                 std::filesystem::path folder);
    ~ShotDirector();
    ShotDirector(const ShotDirector&) = delete;
    ShotDirector& operator=(const ShotDirector&) = delete;

    const tessaro::balance::Bot& Player() const { return *bot_; }
    void SetBotPlays(bool plays) { botPlays_ = plays; }

    // Runs frames until `done` holds after one, looked at before the player
    // gets its turn; false, with a message naming `what`, when `seconds` of
    // game time pass first.
    bool RunUntil(const std::string& what, const std::function<bool()>& done, double seconds);
    void RunFor(double seconds);
    // Lets the taps already given be read, then taps the widget where it
    // shows and runs the two frames of the tap. False, with a message, when
    // it does not show.
    bool Tap(const std::string& widget);
    // Draws the screen as it stands and writes `<name>.png`; false, with a
    // message, when it cannot.
    bool Shoot(const std::string& name);

    const std::vector<std::filesystem::path>& Written() const { return written_; }

private:
    void Frame();

    engine::Runtime& runtime_;
    engine::HeadlessBackend& backend_;
    platform::LocalSocialSdk& social_;
    std::unique_ptr<tessaro::balance::Bot> bot_;
    std::filesystem::path folder_;
    bool botPlays_ = false;
    engine::SoftwareCanvas canvas_;
    std::vector<std::filesystem::path> written_;
};

}  // namespace readme_shots
