#pragma once

// The floor under a match, driven by what a real match did: a bare Box2D
// program (the same Box2D as the game) that replays the schedule of a match
// log (`tessaro --log`) frame for frame. Each level's target turns at its
// speed with its bonus items, static knives and obstacles on the rim; each
// throw casts the game's three rays and flies a knife up at 100 units a
// second; a hit sticks it, a strike sends it spinning away; a broken target
// throws off its four pieces and everything stuck in it, each falling for
// two seconds; the summary's frames step an empty world.
//
// Stuck things are attached in one of two ways:
// - Teleported: a static body each, moved with SetTransform every frame to
//   follow the turning target, as the game attaches them today;
// - Fixtures: shapes of the target's own body, which Box2D moves with it.
#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace bench {

// One match's schedule, in frames from its first level.
struct MatchSchedule {
    struct Level {
        int frame = 0;
        float degreesPerSecond = 0.0f;
        float initialDegrees = 0.0f;
        int coins = 0;
        int staticKnives = 0;
        int obstacles = 0;
    };
    enum class Kind { Throw, Hit, Strike, Break, BonusHit };
    struct Event {
        int frame = 0;
        Kind kind = Kind::Throw;
    };
    std::vector<Level> levels;
    std::vector<Event> events;  // in order
    int endFrame = 0;           // the match's end
    int lastFrame = 0;          // the score handed in, after the summary
};

// The matches of a log, one for each match_begin; empty, with the reason in
// `error`, when the file cannot be read.
std::vector<MatchSchedule> ReadMatchLog(const std::string& path, std::string& error);

enum class Attachment { Teleported, Fixtures };

// Plays one schedule in a fresh world; returns the bodies stepped, summed
// over the frames (to keep the work from being optimised away).
long long PlaySchedule(const MatchSchedule& match, Attachment attachment);

}  // namespace bench
