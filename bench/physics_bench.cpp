// One physics step of a busy match: a turning target with eight rim items
// and twenty stuck knives, in the match's own geometry. The floor is one
// frame of the bare Box2D world of a match's bodies (bare_match_world.h: the
// target kinematic and turning, the rim moved by SetTransform, a bullet
// knife); the engine's figure is one PhysicsWorld::Step over the same scene
// (syncing every body to its transform, stepping, writing back and looking
// for trigger entries).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bare_match_world.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "scratch.h"

namespace {

using G = bench::MatchGeometry;

void BM_PhysicsStep_Floor(benchmark::State& state) {
    bench::BareMatchWorld world;
    int frame = 0;
    for (auto _ : state) world.Frame(frame++, false);
    state.counters["bodies"] = world.Bodies();
}

void EngineStep(benchmark::State& state, bool itemsAreTriggers) {
    const auto folder = bench::ScratchPath("tessaro-physics-bench-" + std::to_string(::getpid()));
    {
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        options.randomSeed = 1;
        engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>(), options);
        engine::SceneObject& target = engine::CreateObject("target");
        target.transform().SetPosition({G::TargetX, G::TargetY, 0});
        target.AddComponent<engine::CircleCollider2D>().SetRadius(G::TargetRadius);
        for (int i = 0; i < G::ItemCount; ++i) {
            engine::SceneObject& item = engine::CreateObject("item", &target.transform());
            const b2Vec2 local = G::ItemAt(i);
            item.transform().SetLocalPosition({local.x, local.y, 0});
            item.AddComponent<engine::Rigidbody2D>().SetBodyType(
                engine::RigidbodyType2D::Kinematic);
            auto& circle = item.AddComponent<engine::CircleCollider2D>();
            circle.SetRadius(G::ItemRadius);
            circle.SetIsTrigger(itemsAreTriggers);
        }
        for (int i = 0; i < G::KnifeCount; ++i) {
            engine::SceneObject& knife = engine::CreateObject("knife", &target.transform());
            const b2Vec2 local = G::HandleAt(i);
            knife.transform().SetLocalPosition({local.x, local.y, 0});
            knife.transform().SetLocalEulerAngles({0, 0, G::HandleAngle(local) / G::DegToRad});
            knife.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
            knife.AddComponent<engine::BoxCollider2D>().SetSize({G::BladeWidth, G::HandleLength});
        }
        engine::PhysicsWorld& physics = runtime.Physics();
        physics.Step(G::Step);
        float degrees = 0.0f;
        for (auto _ : state) {
            degrees += G::TurnDegreesPerSecond * G::Step;
            target.transform().SetLocalEulerAngles({0, 0, degrees});
            physics.Step(G::Step);
        }
    }
    bench::RemoveScratch(folder);
}

void BM_PhysicsStep_Engine(benchmark::State& state) { EngineStep(state, true); }
// The same with the rim items solid, like the bare world's.
void BM_PhysicsStep_EngineNoTriggers(benchmark::State& state) { EngineStep(state, false); }

}  // namespace

BENCHMARK(BM_PhysicsStep_Floor);
BENCHMARK(BM_PhysicsStep_Engine);
BENCHMARK(BM_PhysicsStep_EngineNoTriggers);
