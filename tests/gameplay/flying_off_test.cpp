/*
 * Breaks a target that carries knives, a static knife, an obstacle and a bonus item, and checks
 * the velocity each gets at that moment. The shared values fix the layout before the match starts,
 * two throws land, and a listener added before the third records every loose body when the finish
 * state is announced. The records are checked after the throw, and later frames show that the
 * loose pieces are gone.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/rigidbody2d.h"
#include "gameplay/coin_controller.h"
#include "gameplay/obstacle_controller.h"
#include "gameplay/static_knife_controller.h"
#include "match_fixture.h"

namespace tessaro {
namespace {

using engine::Vector2;

class FlyingOffTest : public testing_support::MatchTest {};

TEST_F(FlyingOffTest, EverythingOnABreakingTargetFliesOffWithItsOwnImpulse) {
    // With a health of 3, the third clean throw is the one that breaks the target.
    UseLevel({.health = 3,
              .speed = 90,
              .coinChance = 99,
              .coins = 1,
              .staticKnifeChance = 99,
              .staticKnives = 1,
              .obstacleChance = 99,
              .obstacles = 1});
    // This flag and the list below must be in place before StartMatch, which uses up the values
    // while it builds the target. They are taken in order, so one more or one fewer draw in the
    // game's set-up would shift every value after it.
    Platform().matchInProgress = true;
    // Backdrop; seed, colours, difficulty, level, health, speed; the three
    // rolls and counts; then an obstacle at the top, a life at the left, a
    // knife at the right.
    Platform().sharedValues = {testing_support::BackdropDraw,
                               0.5f,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0.0f,
                               0.0f,
                               1.5f / 7,
                               0.0f,
                               1.5f / 6};
    StartMatch();

    struct Seen {
        Vector2 velocity;
        Vector2 fromCentre;
    };
    // Reading a kind that was never recorded yields an empty list, so a missing piece shows up as
    // a size of 0 in the checks below.
    std::map<std::string, std::vector<Seen>> seen;
    // Two knives in; the third is already out, so this listener comes after
    // everything that reacts to the break.
    ThrowCleanly();
    ThrowCleanly();
    auto subscription = Data::OnGameStateChanged.Subscribe([&](Data::GameState state) {
        if (state != Data::GameState::FinishState) return;
        // Taken inside the listener, so the centre and the positions belong to the same instant as
        // the velocities.
        const Vector2 centre = Game().EnemyPosition().XY();
        for (auto* body : engine::FindObjectsByType<engine::Rigidbody2D>()) {
            const engine::SceneObject& o = body->sceneObject();
            std::string kind;
            if (o.GetComponent<DynamicKnifeController>()) kind = "knife";
            if (o.GetComponent<StaticKnifeController>()) kind = "static knife";
            if (o.GetComponent<ObstacleController>()) kind = "obstacle";
            if (o.GetComponent<CoinController>()) kind = "coin";
            // Leaves out bodies of no listed kind, and those not dynamic, which have not been set
            // free to fly.
            if (kind.empty() || body->BodyType() != engine::RigidbodyType2D::Dynamic) continue;
            seen[kind].push_back({body->Velocity(), (body->transform().Position().XY() - centre)});
        }
    });
    ThrowCleanly();
    // Ended before more frames run, so a later finish state cannot add to the records.
    subscription.End();

    ASSERT_EQ(seen["knife"].size(), 3u);
    int straightUp = 0;
    for (const Seen& knife : seen["knife"]) {
        // The breaking knife is told apart by its velocity, (0, 25); the two already stuck leave
        // at speed 8.
        if (std::abs(knife.velocity.x) < 1e-3f && std::abs(knife.velocity.y - 25.0f) < 1e-3f) {
            ++straightUp;  // the knife that broke it
        } else {
            EXPECT_NEAR(knife.velocity.Magnitude(), 8.0f, 1e-3f);
            // The dot product of two unit vectors is the cosine of the angle between them, so
            // above 0.999 means within about 2.6 degrees of straight out from the centre.
            EXPECT_GT(Vector2::Dot(knife.velocity.Normalized(), knife.fromCentre.Normalized()),
                      0.999f);
        }
    }
    EXPECT_EQ(straightUp, 1);
    ASSERT_EQ(seen["static knife"].size(), 1u);
    EXPECT_NEAR(seen["static knife"][0].velocity.Magnitude(), 8.0f, 1e-3f);
    EXPECT_GT(Vector2::Dot(seen["static knife"][0].velocity.Normalized(),
                           seen["static knife"][0].fromCentre.Normalized()),
              0.999f);
    ASSERT_EQ(seen["obstacle"].size(), 1u);
    EXPECT_NEAR(seen["obstacle"][0].velocity.Magnitude(), 6.0f, 1e-3f);
    EXPECT_GT(Vector2::Dot(seen["obstacle"][0].velocity.Normalized(),
                           seen["obstacle"][0].fromCentre.Normalized()),
              0.999f);
    // A bonus item goes straight up, wherever it sits (unless a knife took it on the way).
    for (const Seen& coin : seen["coin"]) {
        // When a knife took the item on the way the list is empty, and this loop checks nothing.
        EXPECT_NEAR(coin.velocity.x, 0.0f, 1e-3f);
        EXPECT_NEAR(coin.velocity.y, 10.0f, 1e-3f);
    }
    // All of it is gone two seconds later.
    Frames(125);
    // The next target may already carry pieces of the same kind. Those have a parent, while one
    // still flying loose would not, so either no piece or an attached first one passes.
    EXPECT_TRUE(engine::FindObjectsByType<StaticKnifeController>().empty() ||
                engine::FindObjectsByType<StaticKnifeController>().front()->transform().Parent());
    EXPECT_TRUE(engine::FindObjectsByType<ObstacleController>().empty() ||
                engine::FindObjectsByType<ObstacleController>().front()->transform().Parent());
}

}  // namespace
}  // namespace tessaro
