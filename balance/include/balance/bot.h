#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/random.h"

namespace engine {
class PointerScript;
}

namespace tessaro::balance {

// A built-in player. It looks at the match between frames and plays only by
// pressing the pointer, as a person would.
class Bot {
public:
    virtual ~Bot() = default;
    virtual void AfterFrame(engine::PointerScript& backend) = 0;

    // perfect, random, quitter, ender or skilled:S (S from 0 to 1); nothing
    // for any other name.
    static std::unique_ptr<Bot> Make(const std::string& name, std::uint64_t seed);
    // The skill in "skilled:S", or nothing when the name is not one.
    static std::optional<float> SkillOf(const std::string& name);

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

// A person of skill S (0 to 1). It watches the target as drawn and, seeing
// the knife's path bare, means to throw; the tap lands a reaction delay
// later, give or take a timing error, in the frame nearest that moment, by
// which time the target has turned on. Now and then, the less skilled the
// more often, it taps without looking. Delay and error fall with the square
// of its want of skill (1 - S), as practice pays most at first:
//
//   S      delay    error (one deviation)   blind taps, a second of blocked way
//   0      0.35 s   0.25 s                  2.1 (the random player's rate)
//   0.5    0.09 s   0.066 s                 1.05
//   0.8    0.014 s  0.014 s                 0.42
//   1      0        4 ms                    0
//
// and the more skilled it is, the wider the gap it waits for (its lateness
// must not close it). At S = 1 it scores as the perfect player does, at
// S = 0 as the random one. Practice, shared seeds 1 to 100: perfect 16,915
// on average, S = 0.8 11,199, S = 0.5 5,727, random 4,123, quitter 1,973.
class SkilledBot final : public Bot {
public:
    // Seconds from seeing the gap to the tap, at S = 0 and at S = 1.
    static constexpr float SlowestReaction = 0.35f;
    static constexpr float FastestReaction = 0.0f;
    // The spread of the tap about that moment (a standard deviation, seconds).
    static constexpr float WidestError = 0.25f;
    static constexpr float NarrowestError = 0.004f;
    // The room it wants beside the knife, beyond the perfect player's, at
    // S = 1 (world units): a skilled player waits for a gap its lateness
    // cannot close; an unskilled one throws at any gap.
    static constexpr float SafetyMargin = 0.12f;
    static float ReactionAt(float skill);
    static float ErrorAt(float skill);

    SkilledBot(float skill, std::uint64_t seed);
    void AfterFrame(engine::PointerScript& backend) override;

private:
    // About normal, mean 0 and deviation 1: the sum of four uniform draws,
    // with no transcendental function to differ between machines.
    float Normal();

    float skill_;
    engine::RandomGenerator random_;
    std::optional<float> tapAt_;  // game seconds
};

// Loses its lives as fast as it can: throws when the knife's path meets a
// stuck knife or a stone, and when nothing has come in the way for a while.
class QuitterBot final : public Bot {
public:
    // Frames it waits for the way to be blocked before it throws anyway.
    static constexpr int Patience = 90;
    void AfterFrame(engine::PointerScript& backend) override;

private:
    int waitedFrames_ = 0;
};

// Ends every match at once, throwing nothing: the pause button, then End
// game, as soon as each can be tapped. What a player who does not play at
// all scores (time and lives left), which the rules must not reward.
class EnderBot final : public Bot {
public:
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

}  // namespace tessaro::balance
