// The floor under a whole match: a bare Box2D world (the same Box2D as the
// game) of a match's bodies in the match's own geometry, stepped as many
// times as a two-minute match with its summary (8155 frames of 1/60 s). A
// kinematic target turning at match speed, 28 bodies on its rim moved by
// SetTransform (20 knives' handles and 8 rim items) and one bullet knife
// thrown up at it again and again. The busy variant adds what a target
// broken every three seconds throws off: its four pieces and ten knives,
// falling for two seconds, as the perfect player's matches do.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "on_rim.h"

namespace {

constexpr int MatchFrames = 8155;
constexpr float Step = 1.0f / 60.0f;
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
// The match's geometry (units): the target, the knife's blade and a stuck
// knife's handle, a rim item's trigger.
const b2Vec2 TargetCentre(0.0f, 2.5f);
constexpr float TargetRadius = 2.0f;
constexpr float BladeWidth = 0.3f;
constexpr float BladeLength = 1.2f;
constexpr float HandleLength = 0.85f;
constexpr float ItemRadius = 0.38f;
constexpr int KnifeCount = 20;
constexpr int ItemCount = 8;
constexpr float TurnDegreesPerSecond = 120.0f;  // the middle of the levels' speeds
constexpr float ThrowSpeed = 100.0f;
const b2Vec2 ThrowFrom(0.0f, -6.0f);
// A broken target's debris.
constexpr int BreakEveryFrames = 180;
constexpr int DebrisFrames = 120;
constexpr int DebrisPerBreak = 14;

using bench::OnRim;

void MatchFloor(benchmark::State& state, bool debris) {
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b2World world(b2Vec2(0.0f, -9.81f));

        b2BodyDef targetDef;
        targetDef.type = b2_kinematicBody;
        targetDef.position = TargetCentre;
        targetDef.angularVelocity = TurnDegreesPerSecond * DegToRad;
        b2Body* target = world.CreateBody(&targetDef);
        b2CircleShape disk;
        disk.m_radius = TargetRadius;
        target->CreateFixture(&disk, 1.0f);

        struct OnTarget {
            b2Body* body;
            b2Vec2 local;
            float localAngle;
        };
        std::vector<OnTarget> rim;
        const auto place = [&](const b2Shape& shape, b2Vec2 local, float localAngle) {
            b2BodyDef def;
            def.position = TargetCentre + local;
            def.angle = localAngle;
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&shape, 0.0f);
            rim.push_back({body, local, localAngle});
        };
        for (int i = 0; i < KnifeCount; ++i) {
            b2PolygonShape handle;
            handle.SetAsBox(BladeWidth / 2, HandleLength / 2);
            const b2Vec2 local = OnRim(i, KnifeCount, TargetRadius + HandleLength / 2);
            place(handle, local, std::atan2(local.y, local.x) + std::numbers::pi_v<float> / 2);
        }
        for (int i = 0; i < ItemCount; ++i) {
            b2CircleShape item;
            item.m_radius = ItemRadius;
            place(item, OnRim(i, ItemCount, TargetRadius + ItemRadius), 0.0f);
        }

        b2BodyDef knifeDef;
        knifeDef.type = b2_dynamicBody;
        knifeDef.bullet = true;
        knifeDef.gravityScale = 0.0f;
        knifeDef.position = ThrowFrom;
        b2Body* knife = world.CreateBody(&knifeDef);
        b2PolygonShape blade;
        blade.SetAsBox(BladeWidth / 2, BladeLength / 2);
        b2FixtureDef bladeDef;
        bladeDef.shape = &blade;
        bladeDef.isSensor = true;
        knife->CreateFixture(&bladeDef);
        knife->SetLinearVelocity({0.0f, ThrowSpeed});

        struct Falling {
            b2Body* body;
            int until;
        };
        std::vector<Falling> falling;

        for (int frame = 0; frame < MatchFrames; ++frame) {
            const b2Rot turn(target->GetAngle());
            for (const OnTarget& r : rim) {
                r.body->SetTransform(TargetCentre + b2Mul(turn, r.local),
                                     target->GetAngle() + r.localAngle);
            }
            if (knife->GetPosition().y > TargetCentre.y - TargetRadius) {
                knife->SetTransform(ThrowFrom, 0.0f);
                knife->SetLinearVelocity({0.0f, ThrowSpeed});
            }
            if (debris && frame % BreakEveryFrames == 0) {
                for (int i = 0; i < DebrisPerBreak; ++i) {
                    b2BodyDef def;
                    def.type = b2_dynamicBody;
                    def.position = TargetCentre + OnRim(i, DebrisPerBreak, TargetRadius);
                    b2Body* body = world.CreateBody(&def);
                    body->ApplyLinearImpulseToCenter(OnRim(i, DebrisPerBreak, 8.0f), true);
                    body->ApplyAngularImpulse(5.0f, true);
                    falling.push_back({body, frame + DebrisFrames});
                }
            }
            std::erase_if(falling, [&](const Falling& f) {
                if (f.until > frame) return false;
                world.DestroyBody(f.body);
                return true;
            });
            world.Step(Step, 8, 3);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double matchSeconds = MatchFrames * static_cast<double>(Step);
    state.counters["times_real_time"] =
        matchSeconds * static_cast<double>(state.iterations()) / seconds;
}

void BM_MatchFloor_BareBox2D(benchmark::State& state) { MatchFloor(state, false); }
void BM_MatchFloor_BareBox2DWithDebris(benchmark::State& state) { MatchFloor(state, true); }

}  // namespace

BENCHMARK(BM_MatchFloor_BareBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MatchFloor_BareBox2DWithDebris)->Unit(benchmark::kMillisecond)->Iterations(5);
