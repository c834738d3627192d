/*
 * Builds levels in the Game scene and checks what ends up on the target: where its eight rim
 * places lie, how many obstacles, coins and static knives take one, and which way they point.
 * Where a test describes its own level, UseLevel writes the catalogue and restarts the engine, so
 * it has to come before the scene loads. The tests then read the children of the current target,
 * through OnTarget or directly. Two tests pin chance down: one scripts the platform's shared
 * values draw by draw, the other replays a match from one seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/match_events.h"
#include "gameplay/coin_controller.h"
#include "gameplay/obstacle_controller.h"
#include "gameplay/static_knife_controller.h"
#include "match_fixture.h"
#include "support/single_match_platform.h"

namespace tessaro {
namespace {

using testing_support::TestLevel;

class LevelConstructionTest : public testing_support::MatchTest {
protected:
    // Looks only at direct children and keeps their order, which the angle test relies on to tell
    // the first obstacle from the second. The target must already exist, because Enemy()
    // dereferences it, and the pointers are not owned by the caller.
    template <class T>
    std::vector<T*> OnTarget() {
        std::vector<T*> found;
        for (engine::Transform* child : Enemy().transform().Children()) {
            if (auto* c = child->sceneObject().GetComponent<T>()) found.push_back(c);
        }
        return found;
    }
};

TEST_F(LevelConstructionTest, EightRimPlacesAtTheColliderRadius) {
    UseLevel({});
    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene("Game");
    // The places are made with the target, before anything takes one.
    Engine().RunUntil([this] { return Game().CurrentEnemy() != nullptr; }, 5);
    // This list shrinks as objects take places, so a full count of eight can only be seen on a
    // target that still has them all free.
    const auto& places = Game().TargetPositions();
    ASSERT_EQ(places.size(), 8u);
    const engine::Vector2 centre = Enemy().transform().Position().XY();
    // Top, bottom, left, right. The order matters as much as the positions, because a shared draw
    // picks a place by its index: 3.5 / 8 gives index 3, the right one.
    const engine::Vector2 expected[] = {{0, 2}, {0, -2}, {-2, 0}, {2, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(places[i].x - centre.x, expected[i].x, 1e-4f);
        EXPECT_NEAR(places[i].y - centre.y, expected[i].y, 1e-4f);
    }
    for (const auto& p : places) EXPECT_NEAR(engine::Vector2::Distance(p, centre), 2.0f, 1e-4f);
}

TEST_F(LevelConstructionTest, EachKindTakesAtMostHalfOfTheFreePlaces) {
    // Each kind gets the smaller of its wanted count and half of the places still free, rounded
    // up, in the order obstacles, coins, knives. For {4, 4, 4}: 4 of 8, then 2 of the 4 left, then
    // 1 of the 2 left.
    const struct {
        int obstacles;
        int coins;
        int knives;
        int placedObstacles;
        int placedCoins;
        int placedKnives;
    } cases[] = {
        {8, 0, 0, 4, 0, 0},  // not 8 on a fresh target
        {3, 5, 0, 3, 3, 0},  // 5 free after 3 obstacles: at most 3
        {4, 4, 4, 4, 2, 1}, {1, 1, 1, 1, 1, 1}, {0, 0, 2, 0, 0, 2},
    };
    for (const auto& c : cases) {
        UseLevel({.health = 3,
                  .coinChance = 99,
                  .coins = c.coins,
                  .staticKnifeChance = 99,
                  .staticKnives = c.knives,
                  .obstacleChance = 99,
                  .obstacles = c.obstacles});
        StartMatch();
        EXPECT_EQ(OnTarget<ObstacleController>().size(),
                  static_cast<std::size_t>(c.placedObstacles));
        EXPECT_EQ(OnTarget<CoinController>().size(), static_cast<std::size_t>(c.placedCoins));
        EXPECT_EQ(OnTarget<StaticKnifeController>().size(),
                  static_cast<std::size_t>(c.placedKnives));
        // A taken place leaves the list, so no two objects can share one: {3, 5, 0} leaves 8 - 3 -
        // 3 = 2.
        EXPECT_EQ(Game().TargetPositions().size(),
                  static_cast<std::size_t>(8 - c.placedObstacles - c.placedCoins - c.placedKnives));
    }
}

TEST_F(LevelConstructionTest, PlacedObjectsPointOutwardAndObstaclesTakeTheTargetsScale) {
    UseLevel({.health = 3,
              .coinChance = 99,
              .coins = 2,
              .staticKnifeChance = 99,
              .staticKnives = 2,
              .obstacleChance = 99,
              .obstacles = 4});
    StartMatch();
    const engine::Vector3 centre = Enemy().transform().Position();
    int checked = 0;
    for (engine::Transform* child : Enemy().transform().Children()) {
        const engine::SceneObject& object = child->sceneObject();
        const bool attached = object.GetComponent<ObstacleController>() ||
                              object.GetComponent<CoinController>() ||
                              object.GetComponent<StaticKnifeController>();
        // The target may have children that are not placed objects, and those follow none of the
        // rules below.
        if (!attached) continue;
        const engine::Vector3 out = (child->Position() - centre).Normalized();
        // Both vectors have length one, so a dot product of 1 means the object's up axis points
        // straight away from the centre.
        EXPECT_NEAR(engine::Vector3::Dot(child->Up(), out), 1.0f, 1e-4f) << object.Name();
        EXPECT_NEAR((child->Position() - centre).Magnitude(), 2.0f, 1e-3f);
        if (object.GetComponent<ObstacleController>()) {
            // A local scale of one under the target means the obstacle is drawn at whatever scale
            // the target has.
            EXPECT_EQ(child->LocalScale(), (engine::Vector3{1, 1, 1}));
        }
        // Counted so that the test cannot pass by finding nothing to check.
        ++checked;
    }
    // Obstacles take 4 of 8, coins 2 of the 4 left, knives 1 of the last 2.
    EXPECT_EQ(checked, 7);
}

TEST_F(LevelConstructionTest, TheRightPlaceTurnsBy270AndTheLeftBy90) {
    UseLevel({.health = 3, .obstacleChance = 99, .obstacles = 2});
    // The script must be in place before the scene loads, since the first value is drawn while the
    // scene is built. A place is the value times the number of free places, cut to an integer; the
    // added half keeps it clear of rounding. Taking index 3 first leaves index 2, the left place,
    // where it was.
    Platform().matchInProgress = true;
    // Backdrop; seed, colours, difficulty, level, health, speed; coin and
    // knife rolls fail, obstacles: count, then (place, template) twice: right
    // (3 of 8), then left (2 of the 7 left).
    Platform().sharedValues = {testing_support::BackdropDraw,
                               0.5f,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0.5f,
                               0.5f,
                               0.0f,
                               0.0f,
                               3.5f / 8,
                               0.0f,
                               2.5f / 7,
                               0.0f};
    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene("Game");
    // Read the angles before the target first turns: inside the build.
    std::vector<float> angles;
    // Subscribed before any frame runs, so the build cannot slip past. The vector is declared
    // first and therefore outlives the subscription that writes to it.
    const auto subscription = MatchEvents::OnLevel.Subscribe([&](const LevelRecord&) {
        for (auto* obstacle : OnTarget<ObstacleController>()) {
            angles.push_back(obstacle->transform().EulerAngles().z);
        }
    });
    Frames(3);
    ASSERT_EQ(angles.size(), 2u);
    // A turn by z degrees sends up to (-sin z, cos z): 270 gives (1, 0), outward on the right, and
    // 90 gives (-1, 0), outward on the left.
    EXPECT_NEAR(angles[0], 270.0f, 1e-3f);
    EXPECT_NEAR(angles[1], 90.0f, 1e-3f);
}

TEST_F(LevelConstructionTest, TheSameSharedSeedDealsTheSameLevels) {
    // With the shipped catalogue, played by a fixed rule: throw whenever ready.
    const auto play = [this](std::uint64_t seed) {
        // Engine and static match state are both reset, so that the second run cannot differ
        // through something the first left behind.
        RestartEngine();
        Data::RestoreInitialState();
        auto match = std::make_shared<platform::SingleMatchPlatform>(platform::MatchRules{}, seed);
        const auto previous = platform::SetTournament(match);
        std::vector<LevelRecord> levels;
        auto subscription =
            MatchEvents::OnLevel.Subscribe([&](const LevelRecord& r) { levels.push_back(r); });
        TutorialPanel::SetShouldShowTutorialOnStart(false);
        tessaro::scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Game");
        // Stops at five levels, at the end of the match or after 2400 frames, so a match that
        // stalls cannot hang the test.
        for (int frame = 0; frame < 60 * 40 && levels.size() < 5 && !InGameOverScene(); ++frame) {
            Frames(1);
            const auto* game = engine::FindFirstObjectByType<GameManager>();
            const auto* knife = game ? game->CurrentKnife() : nullptr;
            // A tap is pressed only in the next frame, so a pending one is waited for; otherwise
            // taps would queue up and the fixed rule would no longer hold.
            if (knife && knife->IsReadyToThrow() && !game->TouchesBlocked() &&
                !Backend().HasPendingInput()) {
                Tap();
            }
        }
        subscription.End();
        // The tournament is global, so the earlier one is put back for whatever runs next.
        platform::SetTournament(previous);
        return levels;
    };
    const auto first = play(2024);
    const auto second = play(2024);
    // At least two levels, so that the comparison also covers one dealt after play has begun, and
    // first[0] below exists.
    ASSERT_GE(first.size(), 2u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].difficulty, second[i].difficulty);
        EXPECT_EQ(first[i].levelName, second[i].levelName);
        EXPECT_EQ(first[i].health, second[i].health);
        EXPECT_EQ(first[i].speed, second[i].speed);
        EXPECT_EQ(first[i].coins, second[i].coins);
        EXPECT_EQ(first[i].staticKnives, second[i].staticKnives);
        EXPECT_EQ(first[i].obstacles, second[i].obstacles);
        EXPECT_EQ(first[i].targetSeed, second[i].targetSeed);
        EXPECT_EQ(first[i].initialAngle, second[i].initialAngle);
        EXPECT_EQ(first[i].face, second[i].face);
    }
    EXPECT_EQ(first[0].difficulty, Data::LevelDifficulty::VeryEasy);
    const auto other = play(7);
    ASSERT_FALSE(other.empty());
    // Single fields may coincide between seeds, health for instance, so one difference among the
    // four is enough.
    EXPECT_FALSE(other[0].targetSeed == first[0].targetSeed &&
                 other[0].initialAngle == first[0].initialAngle &&
                 other[0].health == first[0].health && other[0].face == first[0].face)
        << "another seed deals another first level";
}

}  // namespace
}  // namespace tessaro
