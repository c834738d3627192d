// One physics step of a busy match: a turning target with eight attached
// items and twenty stuck knives. The floor is a bare Box2D world of the same
// bodies moved by SetTransform and stepped once; the engine's figure is one
// PhysicsWorld::Step over the same scene (syncing every body to its
// transform, stepping, writing back and looking for trigger entries).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "on_rim.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

constexpr int AttachedCount = 8;
constexpr int KnifeCount = 20;
constexpr float TargetRadius = 1.5f;
constexpr float AttachedRadius = 0.3f;
constexpr float KnifeWidth = 0.3f;
constexpr float KnifeLength = 1.2f;
constexpr float Step = 1.0f / 60.0f;
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
const b2Vec2 TargetCentre(0.0f, 2.5f);

using bench::OnRim;

void BM_PhysicsStep_BareBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    struct Placed {
        b2Body* body;
        b2Vec2 local;
        float localAngle;
    };
    std::vector<Placed> placed;
    const auto add = [&](const b2Shape& shape, b2Vec2 local, float localAngle) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = TargetCentre + local;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&shape, 0.0f);
        placed.push_back({body, local, localAngle});
    };
    b2CircleShape target;
    target.m_radius = TargetRadius;
    add(target, {0, 0}, 0);
    for (int i = 0; i < AttachedCount; ++i) {
        b2CircleShape item;
        item.m_radius = AttachedRadius;
        add(item, OnRim(i, AttachedCount, TargetRadius + AttachedRadius, 0), 0);
    }
    for (int i = 0; i < KnifeCount; ++i) {
        b2PolygonShape knife;
        knife.SetAsBox(KnifeWidth / 2, KnifeLength / 2);
        const b2Vec2 local = OnRim(i, KnifeCount, TargetRadius + KnifeLength / 2, 9);
        add(knife, local, std::atan2(local.y, local.x) + std::numbers::pi_v<float> / 2);
    }
    float angle = 0.0f;
    for (auto _ : state) {
        angle += DegToRad;
        const b2Rot turn(angle);
        for (const Placed& p : placed) {
            p.body->SetTransform(TargetCentre + b2Mul(turn, p.local), angle + p.localAngle);
        }
        world.Step(Step, 8, 3);
    }
    state.counters["bodies"] = static_cast<double>(placed.size());
}

void EngineStep(benchmark::State& state, bool attachedAreTriggers) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tessaro-physics-bench-" + std::to_string(::getpid()));
    {
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        options.randomSeed = 1;
        engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>(), options);
        engine::SceneObject& target = engine::CreateObject("target");
        target.transform().SetPosition({TargetCentre.x, TargetCentre.y, 0});
        target.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
        target.AddComponent<engine::CircleCollider2D>().SetRadius(TargetRadius);
        for (int i = 0; i < AttachedCount; ++i) {
            engine::SceneObject& item = engine::CreateObject("item", &target.transform());
            const b2Vec2 local = OnRim(i, AttachedCount, TargetRadius + AttachedRadius, 0);
            item.transform().SetLocalPosition({local.x, local.y, 0});
            auto& circle = item.AddComponent<engine::CircleCollider2D>();
            circle.SetRadius(AttachedRadius);
            circle.SetIsTrigger(attachedAreTriggers);
        }
        for (int i = 0; i < KnifeCount; ++i) {
            engine::SceneObject& knife = engine::CreateObject("knife", &target.transform());
            const b2Vec2 local = OnRim(i, KnifeCount, TargetRadius + KnifeLength / 2, 9);
            knife.transform().SetLocalPosition({local.x, local.y, 0});
            knife.transform().SetLocalEulerAngles(
                {0, 0, std::atan2(local.y, local.x) / DegToRad + 90.0f});
            knife.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
            knife.AddComponent<engine::BoxCollider2D>().SetSize({KnifeWidth, KnifeLength});
        }
        engine::PhysicsWorld& physics = runtime.Physics();
        physics.Step(Step);
        float degrees = 0.0f;
        for (auto _ : state) {
            degrees += 1.0f;
            target.transform().SetLocalEulerAngles({0, 0, degrees});
            physics.Step(Step);
        }
    }
    std::filesystem::remove_all(folder);
}

void BM_PhysicsStep_Engine(benchmark::State& state) { EngineStep(state, true); }
// The same with the attached items solid, like the bare world's.
void BM_PhysicsStep_EngineNoTriggers(benchmark::State& state) { EngineStep(state, false); }

}  // namespace

BENCHMARK(BM_PhysicsStep_BareBox2D);
BENCHMARK(BM_PhysicsStep_Engine);
BENCHMARK(BM_PhysicsStep_EngineNoTriggers);
