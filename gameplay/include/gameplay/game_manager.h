#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lerp_type.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "infra/singleton.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace tessaro {

class DynamicKnifeController;
class EnemyController;
struct LevelData;
class TimerView;

// Runs one match in the Game scene: builds each level, turns a tap into a
// throw, applies what each knife does, moves on when a target breaks and ends
// the match when the knives or lives run out.
class GameManager : public Singleton<GameManager> {
public:
    // Set where the scene is built.
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<TimerView> timerView;
    const engine::Template* movesLabelTemplate = nullptr;
    const engine::Template* livesLabelTemplate = nullptr;
    const engine::Template* scoreLabelTemplate = nullptr;
    engine::Ref<engine::SceneObject> startTutorialView;
    std::vector<const engine::Template*> coinTemplates;
    std::vector<const engine::Template*> obstacleTemplates;
    const engine::Template* enemyViewTemplate = nullptr;
    const engine::Template* staticKnifeTemplate = nullptr;
    const engine::Template* dynamicKnifeTemplate = nullptr;

    // Seconds for a reserve knife to reach its throwing position.
    static constexpr float KnifeMoveTime = 0.05f;
    // World units per second of a thrown knife.
    static constexpr float KnifeMoveSpeed = 100.0f;

    float EnemyRotatingSpeed() const { return enemyRotatingSpeed; }
    void SetEnemyRotatingSpeed(float speed) { enemyRotatingSpeed = speed; }
    const std::vector<LerpType>& ListLerpType() const { return listLerpType; }
    void SetListLerpType(std::vector<LerpType> types) { listLerpType = std::move(types); }
    engine::Vector3 EnemyPosition() const;

    void MoveKnifeToPosition();
    void HitEnemy(engine::Vector3 position);
    void FinishState();
    void HitBonus(Data::BonusType bonusType) { currentMoveBonus = bonusType; }
    void GameOver();
    void BlockTouches() { blockTouches = true; }
    void UpdateKnives();

    // For observers (the built-in players, tests): the knife a tap would throw.
    DynamicKnifeController* CurrentKnife() const { return currentDynamicKnifeControl.Get(); }
    EnemyController* CurrentEnemy() const { return enemyController.Get(); }
    bool TouchesBlocked() const { return blockTouches; }
    Data::BonusType PendingBonus() const { return currentMoveBonus; }
    const std::vector<engine::Vector2>& TargetPositions() const { return targetPositions; }
    // Knives in the reserve, made or still to be made.
    std::size_t ReserveCount() const {
        return listDynamicKnivesControl.size() + static_cast<std::size_t>(unmadeKnives);
    }
    // Those of them that exist as objects.
    std::size_t MadeReserveCount() const { return listDynamicKnivesControl.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine LoadLevel(float delay);
    void PrepareGame();
    void CreateLevel(const LevelData& levelData);
    void CreateObjects(std::int32_t coinNumber, std::int32_t staticKnifeNumber,
                       std::int32_t obstacleNumber);
    void PlayGame();
    engine::Routine UnblockTouchesAfterDelay(float delay);
    engine::Routine GameOverRoutine();
    engine::Routine EndMatch(std::string reason);
    void TimerView_TimeOut();
    bool CanThrow() const;
    void Throw();
    // A reserve knife made below the screen, inactive, or nothing without a template.
    engine::Ref<DynamicKnifeController> MakeReserveKnife();
    void ShowLabel(const engine::Template* labelTemplate, engine::Vector3 position,
                   std::int32_t amount, float delay);

    // Labels shown before, each with the template it was made from: one
    // done with its flight is shown again rather than a new one made.
    struct KeptLabel {
        const engine::Template* from = nullptr;
        engine::Ref<engine::SceneObject> object;
    };
    std::vector<KeptLabel> keptLabels;

    float enemyRotatingSpeed = 0.0f;
    std::vector<LerpType> listLerpType;
    std::vector<engine::Vector2> targetPositions;
    // The next knife to throw is the last one.
    std::vector<engine::Ref<DynamicKnifeController>> listDynamicKnivesControl;
    // Reserve knives not made yet, in front of those in the list: a level
    // makes MadeReserve ahead and the rest are made when they come up, so a
    // match with ten thousand knives to throw costs what one with fifty does.
    // No one sees the reserve, below the screen.
    std::int32_t unmadeKnives = 0;
    static constexpr std::size_t MadeReserve = 20;
    engine::Ref<EnemyController> enemyController;
    engine::Ref<DynamicKnifeController> currentDynamicKnifeControl;
    bool blockTouches = false;
    engine::Subscription timeOutSubscription;
    Data::BonusType currentMoveBonus = Data::BonusType::Unknown;
    std::int32_t levelIndex = 0;
    std::int32_t placedCoins = 0;
    std::int32_t placedStaticKnives = 0;
    std::int32_t placedObstacles = 0;
};

}  // namespace tessaro
