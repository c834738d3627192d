#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/random.h"

namespace engine {
class PointerScript;
}

namespace tessaro::app {

// A built-in player. It looks at the match between frames and plays only by
// pressing the pointer, as a person would.
class Bot {
public:
    virtual ~Bot() = default;
    virtual void AfterFrame(engine::PointerScript& backend) = 0;

    static std::unique_ptr<Bot> Make(const std::string& name, std::uint64_t seed);

    // On the tournament platform's screens: the tournament to pick (the
    // first when none), and how many matches to play before "Exit".
    void PlanPlatform(std::optional<std::string> tournament, int matches);
    int ResultsSeen() const { return resultsSeen_; }

protected:
    // On the home screen: taps Play now and then (the shield may still be up).
    // True while on the home screen.
    bool TapPlayOnHome(engine::PointerScript& backend);
    // While the tutorial is up: reads each slide a moment and taps Next, so
    // that Next on the last slide closes it. True while it is up.
    bool ReadTutorial(engine::PointerScript& backend);
    // While a platform screen is up: picks the tournament, then "Play again"
    // or "Exit" on the results. True while one is up.
    bool DrivePlatform(engine::PointerScript& backend);

private:
    static constexpr int HomePatience = 20;
    static constexpr int ReadingFrames = 40;
    static constexpr int PlatformGlance = 10;
    int homeFrames_ = 0;
    int readingFrames_ = 0;
    int platformFrames_ = 0;
    int glances_ = 0;
    std::optional<std::string> tournament_;
    int matches_ = 1;
    int resultsSeen_ = 0;
    bool onResults_ = false;
};

// Throws only when every ray up the waiting knife's path finds the bare target.
class PerfectBot final : public Bot {
public:
    // Clearance beside the knife's edges, in world units.
    static constexpr float Margin = 0.04f;
    void AfterFrame(engine::PointerScript& backend) override;
};

// Taps at random moments from its own seed.
class RandomBot final : public Bot {
public:
    // Chance of a tap in any frame: about two a second at 60 frames.
    static constexpr float TapChance = 0.035f;
    explicit RandomBot(std::uint64_t seed) : random_(seed) {}
    void AfterFrame(engine::PointerScript& backend) override;

private:
    engine::RandomGenerator random_;
};

}  // namespace tessaro::app
