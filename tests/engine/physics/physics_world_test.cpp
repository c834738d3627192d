#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Remembers every trigger entry its object hears of.
class Entries : public Behaviour {
public:
    std::vector<Ref<Collider2D>> seen;
    std::function<void(Collider2D&)> onEnter;

    void OnTriggerEnter2D(Collider2D& other) override {
        seen.emplace_back(other);
        if (onEnter) onEnter(other);
    }
};

// The thrown knife: straight up at 100 units/s by its transform, until it
// reaches the target.
class Flight : public Behaviour {
public:
    Vector3 target{0, 2.5f, 0};
    float speed = 100.0f;

protected:
    void Update() override {
        transform().SetPosition(
            Vector3::MoveTowards(transform().Position(), target, speed * Time::DeltaTime()));
    }
};

// Turns its object by a number of degrees each frame, from a list that repeats.
class Turning : public Behaviour {
public:
    std::vector<float> degreesPerFrame{12};

protected:
    void Update() override {
        const float turn =
            degreesPerFrame[static_cast<std::size_t>(Time::FrameCount()) % degreesPerFrame.size()];
        const Vector3 e = transform().LocalEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y, e.z + turn});
    }
};

// Moves its object back and forth along a local direction, a little each frame.
class Bobbing : public Behaviour {
public:
    Vector3 direction;

protected:
    void Update() override {
        const float sign = Time::FrameCount() % 10 < 5 ? 1.0f : -1.0f;
        transform().SetLocalPosition(transform().LocalPosition() + direction * (0.01f * sign));
    }
};

class PhysicsWorldTest : public testing_support::EngineTest {
protected:
    SceneObject& MakeKnife(Vector3 position, Transform* parent = nullptr) {
        SceneObject& knife = CreateObject("knife", parent);
        knife.transform().SetPosition(position);
        knife.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
        knife.AddComponent<BoxCollider2D>().SetSize({0.3f, 1.2f});
        return knife;
    }
    CircleCollider2D& MakeBonus(Vector3 position, Transform* parent = nullptr) {
        SceneObject& bonus = CreateObject("bonus", parent);
        bonus.transform().SetPosition(position);
        CircleCollider2D& trigger = bonus.AddComponent<CircleCollider2D>();
        trigger.SetRadius(0.3f);
        trigger.SetIsTrigger(true);
        return trigger;
    }
};

TEST_F(PhysicsWorldTest, ThrownKnifeEntersASmallTriggerOnItsPathOncePerThrow) {
    // The knife moves 1.67 units a step. Off the centre line it overlaps a
    // trigger 0.6 across over less than that, so looking only at the poses
    // of the steps misses some of these placings at some phases.
    const float trials[][2] = {
        // trigger x, y
        {0, -5.0f},    {0, -1.3f},      {0, 1.9f},      {0.3f, 0},      {0.35f, -2.2f},
        {0.35f, 0.7f}, {-0.42f, -5.0f}, {0.42f, -3.6f}, {0.42f, -1.3f}, {-0.42f, 0.7f},
    };
    // Where between two steps the throw starts.
    std::vector<float> phases;
    for (int k = 0; k < 8; ++k) phases.push_back(static_cast<float>(k) * (100.0f / 60.0f) / 8);
    for (const auto& trial : trials) {
        for (const float phase : phases) {
            SCOPED_TRACE(testing::Message()
                         << "trigger at (" << trial[0] << ", " << trial[1] << "), phase " << phase);
            CircleCollider2D& bonus = MakeBonus({trial[0], trial[1], 0});
            Entries& bonusEntries = bonus.sceneObject().AddComponent<Entries>();
            for (int pass = 1; pass <= 2; ++pass) {
                SceneObject& knife = MakeKnife({0, -7 + phase, 0});
                knife.AddComponent<Flight>();
                Entries& knifeEntries = knife.AddComponent<Entries>();
                Frames(12);  // there in six, then resting on the target
                ASSERT_EQ(knife.transform().Position().y, 2.5f);
                ASSERT_EQ(bonusEntries.seen.size(), static_cast<std::size_t>(pass));
                EXPECT_EQ(bonusEntries.seen.back().Get(), knife.GetComponent<BoxCollider2D>());
                ASSERT_EQ(knifeEntries.seen.size(), 1u);
                EXPECT_EQ(knifeEntries.seen.back().Get(), &bonus);
                Destroy(knife);
            }
            Destroy(bonus.sceneObject());
            Frames(1);
        }
    }
}

TEST_F(PhysicsWorldTest, ThrownKnifeEntersATriggerOnATurningTarget) {
    // A bonus item on the rim of a target that rocks back and forth, so that
    // it stays under the throw. Its own frame turns while the knife passes.
    for (const float x : {0.0f, 0.3f, -0.3f}) {
        for (int k = 0; k < 8; ++k) {
            const float phase = static_cast<float>(k) * (100.0f / 60.0f) / 8;
            SCOPED_TRACE(testing::Message() << "bonus x " << x << ", phase " << phase);
            SceneObject& target = CreateObject("target");
            target.transform().SetPosition({0, 2.5f, 0});
            target.AddComponent<Turning>().degreesPerFrame = {3, -3};
            CircleCollider2D& bonus = MakeBonus({0, 0, 0}, &target.transform());
            bonus.transform().SetLocalPosition({x, -1.8f, 0});
            Entries& bonusEntries = bonus.sceneObject().AddComponent<Entries>();
            SceneObject& knife = MakeKnife({0, -7 + phase, 0});
            knife.AddComponent<Flight>().target = {0, 0.4f, 0};  // its tip on the rim
            Frames(12);
            EXPECT_EQ(bonusEntries.seen.size(), 1u);
            Destroy(target);
            Destroy(knife);
            Frames(1);
        }
    }
}

TEST_F(PhysicsWorldTest, ShapesChangingOverStillThingsEnterAndLeave) {
    SceneObject& knife = MakeKnife({0, 0, 0});
    BoxCollider2D& blade = *knife.GetComponent<BoxCollider2D>();
    CircleCollider2D& bonus = MakeBonus({1, 0, 0});
    Entries& entries = bonus.sceneObject().AddComponent<Entries>();
    Frames(3);
    EXPECT_TRUE(entries.seen.empty());
    bonus.transform().SetLocalScale({3, 3, 1});  // radius 0.9 reaches the blade's edge at 0.15
    Frames(1);
    EXPECT_EQ(entries.seen.size(), 1u);
    blade.SetSize({0.1f, 1.2f});  // its edge at 0.05 now: out
    Frames(3);
    blade.SetSize({0.3f, 1.2f});  // and in again
    Frames(1);
    EXPECT_EQ(entries.seen.size(), 2u);
}

TEST_F(PhysicsWorldTest, KnifePassingBesideATriggerNeverEntersIt) {
    for (const float x : {0.5f, -0.5f, 1.0f}) {
        Entries& bonus = MakeBonus({x, -1.0f, 0}).sceneObject().AddComponent<Entries>();
        SceneObject& knife = MakeKnife({0, -7, 0});
        knife.AddComponent<Flight>();
        Frames(12);
        EXPECT_TRUE(bonus.seen.empty()) << "x " << x;
        Destroy(knife);
        Destroy(bonus.sceneObject());
    }
}

TEST_F(PhysicsWorldTest, ThingsTurningTogetherNeverEnterEachOther) {
    // A knife stuck on the target and a bonus item beside it, 12 degrees
    // apart at radius 3 (0.63 apart; they touch at 0.45). The target turns
    // more than 12 degrees a step, so in the world's frame the knife sweeps
    // over where the bonus was; in the bonus item's frame it never moves.
    const std::vector<std::vector<float>> turnings = {{20}, {-20}, {25, -30, 0, 15}};
    for (const auto& turning : turnings) {
        SceneObject& target = CreateObject("target");
        target.transform().SetPosition({0, 2.5f, 0});
        target.AddComponent<CircleCollider2D>().SetRadius(1.5f);
        target.AddComponent<Turning>().degreesPerFrame = turning;
        SceneObject& knife = MakeKnife({0, 0, 0}, &target.transform());
        knife.transform().SetLocalPosition({0, -3, 0});
        Entries& knifeEntries = knife.AddComponent<Entries>();
        CircleCollider2D& bonus = MakeBonus({0, 0, 0}, &target.transform());
        bonus.transform().SetLocalPosition(Quaternion::Euler(0, 0, 12) * Vector3{0, -3, 0});
        Entries& bonusEntries = bonus.sceneObject().AddComponent<Entries>();
        // It bobs along the radius too, so the two are never quite still
        // against each other and are tested afresh every step.
        bonus.sceneObject().AddComponent<Bobbing>().direction =
            bonus.transform().LocalPosition().Normalized();
        // The target moves as well as turns.
        target.AddComponent<Flight>().target = {0, 4, 0};
        target.GetComponent<Flight>()->speed = 3;

        Frames(90);
        EXPECT_TRUE(knifeEntries.seen.empty());
        EXPECT_TRUE(bonusEntries.seen.empty());

        // Still, a knife thrown at it from outside enters it.
        target.GetComponent<Turning>()->SetEnabled(false);
        target.GetComponent<Flight>()->SetEnabled(false);
        bonus.sceneObject().GetComponent<Bobbing>()->SetEnabled(false);
        SceneObject& thrown = MakeKnife({bonus.transform().Position().x, -7, 0});
        thrown.AddComponent<Flight>().target = bonus.transform().Position() + Vector3{0, 1, 0};
        Frames(12);
        EXPECT_EQ(bonusEntries.seen.size(), 1u);
        Destroy(target);
        Destroy(thrown);
        Frames(1);
    }
}

TEST_F(PhysicsWorldTest, FallingBodyEntersATriggerOnce) {
    Entries& bonus = MakeBonus({0, 0, 0}).sceneObject().AddComponent<Entries>();
    SceneObject& ball = CreateObject("ball");
    ball.transform().SetPosition({0, 1.5f, 0});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    ball.AddComponent<Rigidbody2D>().SetVelocity({0, -30});
    Entries& ballEntries = ball.AddComponent<Entries>();
    Frames(30);
    EXPECT_LT(ball.transform().Position().y, -5.0f);
    EXPECT_EQ(bonus.seen.size(), 1u);
    EXPECT_EQ(ballEntries.seen.size(), 1u);
}

TEST_F(PhysicsWorldTest, OnlyCountingCollidersEnter) {
    const struct {
        const char* what;
        std::function<void(SceneObject& knife, CircleCollider2D& bonus)> before;
        std::size_t entries;
    } cases[] = {
        {"both live", [](SceneObject&, CircleCollider2D&) {}, 1},
        {"trigger disabled", [](SceneObject&, CircleCollider2D& bonus) { bonus.SetEnabled(false); },
         0},
        {"knife's collider disabled",
         [](SceneObject& knife, CircleCollider2D&) {
             knife.GetComponent<BoxCollider2D>()->SetEnabled(false);
         },
         0},
        {"trigger's object inactive",
         [](SceneObject&, CircleCollider2D& bonus) { bonus.sceneObject().SetActive(false); }, 0},
        {"two triggers",
         [](SceneObject& knife, CircleCollider2D&) {
             knife.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CircleCollider2D& bonus = MakeBonus({0, -1, 0});
        Entries& entries = bonus.sceneObject().AddComponent<Entries>();
        SceneObject& knife = MakeKnife({0, -7, 0});
        knife.AddComponent<Flight>();
        c.before(knife, bonus);
        Frames(12);
        EXPECT_EQ(entries.seen.size(), c.entries);
        Destroy(knife);
        Destroy(bonus.sceneObject());
        Frames(1);
    }
}

TEST_F(PhysicsWorldTest, BehavioursMayChangeAnythingWhileEntriesAreDelivered) {
    // The knife enters two triggers in one step. Each entry goes to the
    // trigger's side first, then to the knife's; what the first trigger's
    // behaviour does decides who hears of the rest.
    const struct {
        const char* what;
        std::function<void(SceneObject& knife, SceneObject& first)> onEnter;
        int knifeHears;
        int secondHears;
    } cases[] = {
        {"destroys the knife", [](SceneObject& knife, SceneObject&) { Destroy(knife); }, 0, 0},
        {"destroys itself", [](SceneObject&, SceneObject& first) { Destroy(first); }, 1, 1},
        {"deactivates the knife", [](SceneObject& knife, SceneObject&) { knife.SetActive(false); },
         0, 1},
        {"disables both colliders",
         [](SceneObject& knife, SceneObject& first) {
             knife.GetComponent<BoxCollider2D>()->SetEnabled(false);
             first.GetComponent<CircleCollider2D>()->SetEnabled(false);
         },
         2, 1},
        {"knocks the knife back",
         [](SceneObject& knife, SceneObject&) {
             Rigidbody2D& body = *knife.GetComponent<Rigidbody2D>();
             body.SetBodyType(RigidbodyType2D::Dynamic);
             body.AddForce({0, -8}, ForceMode2D::Impulse);
             body.AddTorque(7, ForceMode2D::Impulse);
             if (Flight* flight = knife.GetComponent<Flight>()) Destroy(*flight);
         },
         2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int firstHeard = 0;
        int secondHeard = 0;
        int knifeHeard = 0;
        SceneObject& first = MakeBonus({0, -1, 0}).sceneObject();
        SceneObject& second = MakeBonus({0.3f, -1, 0}).sceneObject();
        SceneObject& knife = MakeKnife({0, -7, 0});
        knife.AddComponent<Flight>();
        const Ref<SceneObject> knifeRef(knife);
        const Ref<SceneObject> firstRef(first);
        first.AddComponent<Entries>().onEnter = [&](Collider2D&) {
            ++firstHeard;
            if (knifeRef && firstRef) c.onEnter(*knifeRef, *firstRef);
        };
        second.AddComponent<Entries>().onEnter = [&](Collider2D&) { ++secondHeard; };
        knife.AddComponent<Entries>().onEnter = [&](Collider2D&) { ++knifeHeard; };
        Frames(12);
        EXPECT_EQ(firstHeard, 1);
        EXPECT_EQ(secondHeard, c.secondHears);
        EXPECT_EQ(knifeHeard, c.knifeHears);
        for (const Ref<SceneObject>& o : {knifeRef, firstRef, Ref<SceneObject>(second)}) {
            if (o) Destroy(*o);
        }
        Frames(1);
    }
}

TEST_F(PhysicsWorldTest, RefusesABadStep) {
    MakeBonus({0, 0, 0});
    LogCapture log;
    Engine().Physics().Step(-1);
    Engine().Physics().Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
