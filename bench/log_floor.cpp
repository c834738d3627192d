/*
 * Replays the matches recorded in a game log as bare Box2D work. ReadMatchLog turns the log's
 * timed lines into schedules of levels and events, numbered in 60-per-second frames from each
 * match's first level. PlaySchedule walks one schedule frame by frame, hands what is due to a
 * FloorWorld, steps it and adds up the body counts. FloorWorld keeps one target, the things stuck
 * on it, a waiting knife, a flying knife and falling debris. The attachment mode decides whether
 * stuck things are bodies of their own, moved each frame, or fixtures of the target that turn with
 * it.
 */
#include "log_floor.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

namespace bench {
namespace {

// FrameOf counts 60 frames to a second, so the two must change together or logged times drift from
// simulated ones.
constexpr float Step = 1.0f / 60.0f;
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
// The game's geometry (scenes/layout.h, the templates).
const b2Vec2 Centre{0.0f, 2.5f};
constexpr float TargetRadius = 2.0f;
const b2Vec2 KnifeBlade{0.3f, 1.2f};
const b2Vec2 WaitingAt{0.0f, -7.0f};
constexpr float ThrowSpeed = 100.0f;
// A fraction of the target's radius, not a length: 0.8 * 2.0 puts a stuck blade's centre 1.6 from
// the target's centre.
constexpr float StickDepth = 0.8f;
constexpr int RimPlaces = 8;
constexpr float CoinRadius = 0.38f;
// Measured outward from the rim, so a coin's centre lies 2.0 + 0.3 = 2.3 from the target's centre.
constexpr float CoinLift = 0.3f;
const b2Vec2 StaticKnifeBox{0.3f, 0.85f};
constexpr float StaticKnifeOffset = 0.5f;
const std::array<b2Vec2, 3> ObstacleEdge{{{-0.32f, 0.12f}, {0.0f, 0.7f}, {0.32f, 0.12f}}};
constexpr int FallFrames = 120;  // what flies off is destroyed two seconds later
constexpr int TargetPieces = 4;
constexpr int CoinPieces = 4;

// Rounds to the nearest frame: 0.51 s after the start is 30.6 frames, so frame 31.
int FrameOf(double t, double start) { return static_cast<int>(std::lround((t - start) * 60.0)); }

// The closest solid fixture along a ray, as the game's ray casts ask.
class Closest : public b2RayCastCallback {
public:
    // Box2D reads -1 as "ignore this fixture" and a returned fraction as "cut the ray here".
    // Fixtures reported later are therefore nearer, and the last one stored is the closest. Coins
    // are sensors, so rays pass through them.
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float f) override {
        if (fixture->IsSensor()) return -1.0f;
        hit = fixture;
        return f;
    }
    b2Fixture* hit = nullptr;
};

// A knife moves from waiting_ to flying_, and from there it is replaced by a stuck blade, handed
// to falling_ or destroyed. Things are stuck only while a target exists, and Break empties stuck_
// before it drops the target, so a non-empty stuck_ implies a valid target_.
class FloorWorld {
public:
    explicit FloorWorld(Attachment attachment) : attachment_(attachment), world_({0.0f, -9.81f}) {}

    // Expects the previous target to be gone already through Break, because target_ is simply
    // overwritten here.
    void Level(const MatchSchedule::Level& level) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = Centre;
        def.angle = level.initialDegrees * DegToRad;
        def.angularVelocity = level.degreesPerSecond * DegToRad;
        target_ = world_.CreateBody(&def);
        b2CircleShape disk;
        disk.m_radius = TargetRadius;
        target_->CreateFixture(&disk, 0.0f);
        // One counter for all three loops, so no two things share a place. With 5 coins and 4
        // static knives, the coins take places 0 to 4, three knives take 5 to 7, and the fourth
        // knife and all obstacles are left out.
        int place = 0;
        // Each call uses up a place, so call it once per thing. Place 2 gives 90 degrees: position
        // (0, 2) in the target's frame and rotation 0, so local up does point away from the
        // centre.
        const auto local = [&place] {
            const float a = 360.0f * static_cast<float>(place++) / RimPlaces * DegToRad;
            const b2Rot along(a);
            // Local up points outward.
            return b2Transform(TargetRadius * along.GetXAxis(),
                               b2Rot(a - std::numbers::pi_v<float> / 2));
        };
        for (int i = 0; i < level.coins && place < RimPlaces; ++i) {
            b2CircleShape coin;
            coin.m_radius = CoinRadius;
            coin.m_p = {0.0f, CoinLift};
            b2FixtureDef fixture;
            fixture.shape = &coin;
            fixture.isSensor = true;
            // The last argument marks the coin as a bonus, which is what BonusHit searches for.
            Attach({fixture}, local(), b2_kinematicBody, true);
        }
        for (int i = 0; i < level.staticKnives && place < RimPlaces; ++i) {
            b2PolygonShape box;
            box.SetAsBox(StaticKnifeBox.x / 2, StaticKnifeBox.y / 2, {0.0f, StaticKnifeOffset},
                         0.0f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            Attach({fixture}, local(), b2_staticBody, false);
        }
        for (int i = 0; i < level.obstacles && place < RimPlaces; ++i) {
            // Box2D clones a shape when it creates the fixture, so these locals need to live only
            // until Attach returns.
            std::array<b2EdgeShape, 2> edges;
            edges[0].SetTwoSided(ObstacleEdge[0], ObstacleEdge[1]);
            edges[1].SetTwoSided(ObstacleEdge[1], ObstacleEdge[2]);
            b2FixtureDef first;
            first.shape = &edges[0];
            b2FixtureDef second;
            second.shape = &edges[1];
            Attach({first, second}, local(), b2_staticBody, false);
        }
        // A knife still waiting from before is kept, so there is never a second one.
        if (!waiting_) waiting_ = KnifeBody(WaitingAt);
    }

    void Throw() {
        if (!waiting_) waiting_ = KnifeBody(WaitingAt);
        const b2Vec2 from = waiting_->GetPosition();
        // One ray up each side of the blade and one up the middle, each 20 long: from y = -7 they
        // reach 13, past the target's top at 4.5.
        for (const float dx : {-KnifeBlade.x / 2, KnifeBlade.x / 2, 0.0f}) {
            Closest ray;
            world_.RayCast(&ray, from + b2Vec2(dx, 0.0f), from + b2Vec2(dx, 20.0f));
        }
        // A knife still in flight, with no hit or strike played for it, is dropped so that only
        // one flies at a time.
        if (flying_) world_.DestroyBody(flying_);
        flying_ = waiting_;
        waiting_ = nullptr;
    }

    void Hit() {
        if (!flying_) return;
        if (target_) {
            // The blade is stuck at a fixed world pose, upright at (0, 0.9), wherever the flying
            // body has got to. b2MulT turns that pose into the target's frame, so it stays put on
            // the disk as the target turns.
            const b2Transform stuck =
                b2MulT(target_->GetTransform(),
                       b2Transform(Centre + b2Vec2(0.0f, -StickDepth * TargetRadius), b2Rot(0.0f)));
            b2PolygonShape blade;
            blade.SetAsBox(KnifeBlade.x / 2, KnifeBlade.y / 2);
            b2FixtureDef fixture;
            fixture.shape = &blade;
            world_.DestroyBody(flying_);
            Attach({fixture}, stuck, b2_staticBody, false);
        } else {
            world_.DestroyBody(flying_);
        }
        flying_ = nullptr;
        waiting_ = KnifeBody(WaitingAt);
    }

    void Strike(int frame) {
        if (!flying_) return;
        // The body itself lives on in falling_, so flying_ is only cleared here, not destroyed.
        SpinAway(flying_, frame);
        flying_ = nullptr;
        waiting_ = KnifeBody(WaitingAt);
    }

    // A bonus taken: the item flies off with its pieces.
    void BonusHit(int frame) {
        // An event carries only its frame and kind, so the first bonus in attachment order is
        // taken.
        for (std::size_t i = 0; i < stuck_.size(); ++i) {
            if (!stuck_[i].bonus) continue;
            // Work out the pose before Detach, which erases the entry holding it. The loop must
            // also end after Detach, since the erase shifts the indices.
            const b2Transform world = b2Mul(target_->GetTransform(), stuck_[i].local);
            Detach(i);
            Fall(world, frame, 8.0f);
            for (int p = 0; p < CoinPieces; ++p) Fall(world, frame, 3.0f);
            return;
        }
    }

    // The target breaks: its pieces and everything on it fly off.
    void Break(int frame) {
        if (!target_) return;
        const b2Transform at = target_->GetTransform();
        // Everything is detached before the target is destroyed: in fixture mode the stuck
        // fixtures belong to the target's body and would go with it, leaving dangling pointers.
        // Taking from the back avoids shifting the rest.
        while (!stuck_.empty()) {
            const b2Transform world = b2Mul(at, stuck_.back().local);
            Detach(stuck_.size() - 1);
            Fall(world, frame, 8.0f);
        }
        for (int p = 0; p < TargetPieces; ++p) Fall(at, frame, 8.0f);
        world_.DestroyBody(target_);
        target_ = nullptr;
    }

    void End() {
        // Comes first because it adds to falling_, which is emptied below; the frame passed does
        // not matter, as the debris is destroyed at once.
        Break(0);
        for (b2Body** body : {&flying_, &waiting_}) {
            if (*body) world_.DestroyBody(*body);
            *body = nullptr;
        }
        for (const Falling& f : falling_) world_.DestroyBody(f.body);
        falling_.clear();
    }

    // One frame: what is stuck follows the target, the flying knife moves,
    // what fell long enough goes, the world steps.
    long long Frame(int frame) {
        // Teleported bodies have no velocity of their own, so they take the target's current pose
        // before every step. In the other mode the step carries the fixtures along with the
        // target.
        if (attachment_ == Attachment::Teleported && target_) {
            const b2Transform at = target_->GetTransform();
            for (const Stuck& s : stuck_) {
                const b2Transform world = b2Mul(at, s.local);
                s.body->SetTransform(world.p, world.q.GetAngle());
            }
        }
        if (flying_) {
            // Knife bodies are static, so the step would not move them. Each frame adds 100 / 60,
            // about 1.67, taking a knife from y = -7 to -2 in three frames.
            flying_->SetTransform(flying_->GetPosition() + b2Vec2(0.0f, ThrowSpeed * Step), 0.0f);
        }
        std::erase_if(falling_, [&](const Falling& f) {
            // Debris made at frame 10 has until = 130 and goes at the start of that frame, after
            // 120 steps.
            if (f.until > frame) return false;
            world_.DestroyBody(f.body);
            return true;
        });
        world_.Step(Step, 8, 3);
        return world_.GetBodyCount();
    }

private:
    struct Stuck {
        // Null when the thing is made of fixtures on the target; Detach relies on this to choose
        // what to destroy.
        b2Body* body = nullptr;  // teleported
        std::vector<b2Fixture*> fixtures;
        b2Transform local;
        bool bonus = false;
    };
    struct Falling {
        b2Body* body;
        int until;
    };

    // The type is left at Box2D's default, static, so gravity does not pull a waiting or flying
    // knife.
    b2Body* KnifeBody(b2Vec2 at) {
        b2BodyDef def;
        def.position = at;
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape blade;
        blade.SetAsBox(KnifeBlade.x / 2, KnifeBlade.y / 2);
        body->CreateFixture(&blade, 0.0f);
        return body;
    }

    // Shapes given in the thing's own frame, `local` in the target's.
    void Attach(std::vector<b2FixtureDef> fixtures, const b2Transform& local, b2BodyType type,
                bool bonus) {
        Stuck s;
        s.local = local;
        s.bonus = bonus;
        if (attachment_ == Attachment::Teleported) {
            b2BodyDef def;
            def.type = type;
            const b2Transform world = b2Mul(target_->GetTransform(), local);
            def.position = world.p;
            def.angle = world.q.GetAngle();
            s.body = world_.CreateBody(&def);
            for (const b2FixtureDef& f : fixtures) s.fixtures.push_back(s.body->CreateFixture(&f));
        } else {
            // Taken by copy because the shape pointer is redirected to a moved shape. The three
            // shapes are declared inside the loop so that the one used is still alive when
            // CreateFixture clones it.
            for (b2FixtureDef f : fixtures) {
                // The same shape, moved into the target's frame.
                b2CircleShape circle;
                b2PolygonShape polygon;
                b2EdgeShape edge;
                if (f.shape->GetType() == b2Shape::e_circle) {
                    circle = *static_cast<const b2CircleShape*>(f.shape);
                    // A coin's centre (0, 0.3) at the place with position (0, 2) and no rotation
                    // becomes (0, 2.3).
                    circle.m_p = b2Mul(local, circle.m_p);
                    f.shape = &circle;
                } else if (f.shape->GetType() == b2Shape::e_polygon) {
                    const auto& box = *static_cast<const b2PolygonShape*>(f.shape);
                    std::array<b2Vec2, b2_maxPolygonVertices> points;
                    for (int i = 0; i < box.m_count; ++i)
                        points[i] = b2Mul(local, box.m_vertices[i]);
                    // Set rebuilds the normals and the centroid, which writing the moved vertices
                    // alone would leave wrong.
                    polygon.Set(points.data(), box.m_count);
                    f.shape = &polygon;
                } else {
                    const auto& e = *static_cast<const b2EdgeShape*>(f.shape);
                    edge.SetTwoSided(b2Mul(local, e.m_vertex1), b2Mul(local, e.m_vertex2));
                    f.shape = &edge;
                }
                s.fixtures.push_back(target_->CreateFixture(&f));
            }
        }
        stuck_.push_back(std::move(s));
    }

    // Later entries move down by one, so indices and references into stuck_ do not survive this
    // call.
    void Detach(std::size_t i) {
        Stuck& s = stuck_[i];
        if (s.body) {
            world_.DestroyBody(s.body);
        } else {
            for (b2Fixture* f : s.fixtures) target_->DestroyFixture(f);
        }
        stuck_.erase(stuck_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // What flies off has no collider left: a dynamic body falling for two seconds.
    void Fall(const b2Transform& at, int frame, float impulse) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at.p;
        def.angle = at.q.GetAngle();
        b2Body* body = world_.CreateBody(&def);
        const b2Vec2 out = at.p - Centre;
        const float length = out.Length();
        // Pushes straight away from the target's centre: from (0, 4.5) an impulse of 8 becomes (0,
        // 8). The target's own pieces start at the centre, where there is no direction and the
        // division would be by zero, so they go straight up.
        body->ApplyLinearImpulseToCenter(
            length > 0.0f ? (impulse / length) * out : b2Vec2(0.0f, impulse), true);
        body->ApplyAngularImpulse(7.0f, true);
        falling_.push_back({body, frame + FallFrames});
    }

    // A struck knife: its collider off, spun (the game's StrikeSpin), falling.
    void SpinAway(b2Body* body, int frame) {
        // Has to come before the spin, as Box2D ignores impulses on bodies that are not dynamic.
        body->SetType(b2_dynamicBody);
        while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
        body->ApplyAngularImpulse(10.0f, true);
        falling_.push_back({body, frame + FallFrames});
    }

    Attachment attachment_;
    // Owns all the bodies; the pointers below only refer to them and must be cleared or erased
    // when a body is destroyed.
    b2World world_;
    b2Body* target_ = nullptr;
    std::vector<Stuck> stuck_;
    b2Body* waiting_ = nullptr;
    b2Body* flying_ = nullptr;
    std::vector<Falling> falling_;
};

}  // namespace

// Expects one JSON object per line. An empty result comes with a message in error; lines that do
// not parse, or lack an event or a time, are skipped.
std::vector<MatchSchedule> ReadMatchLog(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::vector<MatchSchedule> matches;
    // Negative means the current match has had no level yet.
    double start = -1.0;
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions turned off, a malformed line yields a discarded value, which fails the
        // is_object test below.
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || !e.contains("event") || !e.contains("t")) continue;
        const std::string event = e["event"].get<std::string>();
        const double t = e["t"].get<double>();
        if (event == "match_begin") {
            matches.emplace_back();
            start = -1.0;
            continue;
        }
        if (matches.empty()) continue;
        MatchSchedule& m = matches.back();
        if (event == "level") {
            // The first level is frame 0: with a level at t = 12.0, a throw at 12.5 falls on frame
            // 30.
            if (start < 0.0) start = t;
            m.levels.push_back({FrameOf(t, start), e.value("speed", 0.0f),
                                e.value("initial_angle", 0.0f), e.value("coins", 0),
                                e.value("static_knives", 0), e.value("obstacles", 0)});
            continue;
        }
        if (start < 0.0) continue;
        const int frame = FrameOf(t, start);
        using K = MatchSchedule::Kind;
        if (event == "throw") m.events.push_back({frame, K::Throw});
        if (event == "hit") {
            // A hit that takes a bonus gives two events on the same frame, in this order, so the
            // knife sticks before the coin flies off.
            m.events.push_back({frame, K::Hit});
            if (e.contains("bonus") && !e["bonus"].is_null())
                m.events.push_back({frame, K::BonusHit});
        }
        if (event == "strike") m.events.push_back({frame, K::Strike});
        if (event == "level_destroyed") m.events.push_back({frame, K::Break});
        if (event == "match_end") m.endFrame = frame;
        if (event == "final_score") m.lastFrame = frame;
    }
    std::erase_if(matches, [](const MatchSchedule& m) { return m.levels.empty(); });
    for (MatchSchedule& m : matches) {
        // Without a usable match_end the match ends at its last event. lastFrame is then raised to
        // at least endFrame, so that PlaySchedule reaches End.
        if (m.endFrame == 0) m.endFrame = m.events.empty() ? 0 : m.events.back().frame;
        m.lastFrame = std::max(m.lastFrame, m.endFrame);
    }
    if (matches.empty()) error = path + " holds no match with a level";
    return matches;
}

// Returns the body count summed over all frames played, so a world holding 10 bodies for 60 frames
// adds 600.
long long PlaySchedule(const MatchSchedule& match, Attachment attachment) {
    FloorWorld world(attachment);
    long long bodies = 0;
    std::size_t level = 0;
    std::size_t event = 0;
    bool ended = false;
    for (int frame = 0; frame <= match.lastFrame; ++frame) {
        // Levels go before events, so that an event on a level's first frame finds the target in
        // place.
        while (level < match.levels.size() && match.levels[level].frame <= frame) {
            world.Level(match.levels[level++]);
        }
        while (!ended && event < match.events.size() && match.events[event].frame <= frame) {
            using K = MatchSchedule::Kind;
            switch (match.events[event++].kind) {
                case K::Throw: world.Throw(); break;
                case K::Hit: world.Hit(); break;
                case K::Strike: world.Strike(frame); break;
                case K::BonusHit: world.BonusHit(frame); break;
                case K::Break: world.Break(frame); break;
            }
        }
        // Checked after the events, so those on the end frame still play and later ones are
        // dropped. The world keeps stepping until lastFrame.
        if (!ended && frame >= match.endFrame) {
            world.End();
            ended = true;
        }
        bodies += world.Frame(frame);
    }
    return bodies;
}

}  // namespace bench
