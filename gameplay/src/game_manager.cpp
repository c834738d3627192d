/*
 * Runs a match from its first level to the change of scene. LoadLevel makes a target, fills its
 * rim and brings up a knife; Update turns a press into a throw; the knife then reports back
 * through HitEnemy and either MoveKnifeToPosition or FinishState, which loads the next level. Game
 * over and time-out both end in EndMatch. Two things hold this together: blockTouches, which with
 * CanThrow keeps throws apart, and the knife reserve, which must cover the count of knives left
 * before the next one is brought up.
 */
#include "gameplay/game_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game_param.h"
#include "core/levels_data.h"
#include "core/match_events.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/maths/portable_math.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "flow/persistent_manager.h"
#include "gameplay/dynamic_knife_controller.h"
#include "gameplay/enemy_controller.h"
#include "hud/lives_label.h"
#include "hud/message_box.h"
#include "hud/moves_label.h"
#include "hud/over_ui_panel.h"
#include "hud/score_label.h"
#include "hud/timer_view.h"
#include "motion/utils.h"
#include "sound/sound_manager.h"

namespace tessaro {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float LevelDelay = 1.0f;
constexpr float PrepareUnblockDelay = 1.0f;
constexpr float GameOverDelay = 2.0f;
// Longer than GameOverDelay, so the banner is still up when the scene changes.
constexpr float BannerSeconds = 10.0f;
// The hit that breaks the target shows its own score label at once; the one for the destruction
// follows half a second later.
constexpr float DestroyedLabelDelay = 0.5f;
const Vector3 CountLabelOffset{0.0f, -0.5f, 0.0f};
const Vector3 DestroyedLabelOffset{0.0f, 2.5f, 0.0f};

// Degrees to turn an object at rim point p so its up points away from the centre.
float RimAngle(Vector2 centre, Vector2 p) {
    // With the centre at (0, 0), the point (-1, 0) has a dot product of 0 and an angle of 90,
    // which turns up to the left. The point (1, 0) gives the same 90, and being right of the
    // centre it becomes 270.
    const Vector2 out = (p - centre).Normalized();
    // Rounding can carry the product of two unit vectors slightly past 1, where the arc cosine is
    // undefined.
    const float cosine = std::clamp(Vector2::Dot(out, Vector2::Up()), -1.0f, 1.0f);
    const float a = engine::PortableMath::Acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    // The arc cosine covers only 0 to 180 degrees and cannot tell left from right, so the side is
    // taken from x.
    return p.x > centre.x ? 360.0f - a : a;
}

}  // namespace

Vector3 GameManager::EnemyPosition() const {
    return enemyController ? enemyController->transform().Position() : Vector3::Zero();
}

void GameManager::OnEnable() {
    timeOutSubscription = TimerView::OnTimeOut.Subscribe([this] { TimerView_TimeOut(); });
}

void GameManager::OnDisable() { timeOutSubscription.End(); }

void GameManager::Start() {
    PersistentManager::StopLoading(false);
    if (GameParam::isCash()) {
        Data::SetCountOfProGamesPlayed(Data::CountOfProGamesPlayed() + 1);
    } else {
        Data::SetCountOfPracticeGamesPlayed(Data::CountOfPracticeGamesPlayed() + 1);
    }
    // The level is built after the wait at the head of LoadLevel. CreateLevel reads the match
    // data, so Data::Init has to be done by then.
    StartRoutine(LoadLevel(0.0f));
    Data::Init();
    // Read before the next line sets the flag, so the tutorial shows in the first match and not in
    // later ones.
    if (startTutorialView) startTutorialView->SetActive(!Data::StartTutorialWasShowed());
    Data::SetStartTutorialWasShowed(true);
}

engine::Routine GameManager::LoadLevel(float delay) {
    // Covers the delay too: no knife can be thrown between a finished level and the next.
    blockTouches = true;
    co_await engine::WaitForSeconds(delay);
    PrepareGame();
    const auto levels = LevelsData::GetFile();
    // Without the catalogue the routine ends with the state still at Prepare, in which CanThrow
    // refuses every press.
    if (!levels) {
        engine::Log::Error("game", "no level can be built without the level catalogue");
        co_return;
    }
    const Data::LevelDifficulty difficulty = LevelsData::DrawDifficulty();
    const LevelData& level = levels->GetRandomLevelData(difficulty);
    CreateLevel(level);
    // Recorded after CreateLevel, which sets the health, speed, curves and placed counts, and
    // raised before PlayGame, so listeners have the level before its first knife comes up.
    if (EnemyController* enemy = enemyController.Get()) {
        LevelRecord record;
        record.index = levelIndex++;
        record.difficulty = difficulty;
        record.levelName = level.name;
        record.health = Data::EnemyHealth();
        record.speed = enemyRotatingSpeed;
        record.lerpTypes = listLerpType;
        record.targetSeed = enemy->Seed();
        record.rotatingAngle = enemy->rotatingAngle;
        record.initialAngle = enemy->InitialAngle();
        record.face = enemy->FaceIndex();
        record.coins = placedCoins;
        record.staticKnives = placedStaticKnives;
        record.obstacles = placedObstacles;
        MatchEvents::OnLevel.Raise(record);
    }
    PlayGame();
}

void GameManager::PrepareGame() {
    Data::SetCurrentGameState(Data::GameState::Prepare);
    if (!enemyViewTemplate) return;
    engine::SceneObject& target = engine::Instantiate(*enemyViewTemplate);
    enemyController = target.GetComponent<EnemyController>();
    target.SetActive(true);

    targetPositions.clear();
    if (EnemyController* enemy = enemyController.Get()) {
        const float radius =
            enemy->mainCircleCollider2D ? enemy->mainCircleCollider2D->Radius() : 0.0f;
        // The collider's radius is in the target's own units: 1.5 at a scale of 2 puts the rim at
        // 3.
        const float r = radius * enemy->transform().LocalScale().x;
        const Vector2 centre = enemy->transform().Position().XY();
        // Eight rim points, 45 degrees apart; with a radius of 2 the upper right one lies near
        // (1.41, 1.41). Their order matters, because CreateObjects picks places by a drawn index
        // into this list.
        const Vector2 directions[] = {{0, 1},
                                      {0, -1},
                                      {-1, 0},
                                      {1, 0},
                                      Vector2{-1, 1}.Normalized(),
                                      Vector2{1, 1}.Normalized(),
                                      Vector2{-1, -1}.Normalized(),
                                      Vector2{1, -1}.Normalized()};
        for (const Vector2 d : directions) targetPositions.push_back(centre + d * r);
    }
    blockTouches = true;
    StartRoutine(UnblockTouchesAfterDelay(PrepareUnblockDelay));
}

void GameManager::CreateLevel(const LevelData& levelData) {
    // Cleared for each new target; FinishState reads it to decide whether the level was clean.
    Data::IsLostLivesOnCurrentEnemy = false;
    Data::SetEnemyHealth(levelData.enemyHealth.GetIntRandomValue());
    enemyRotatingSpeed = static_cast<float>(levelData.rotatingSpeed.GetIntRandomValue());
    listLerpType = levelData.lerpTypes;
    // Tops up the reserve before the first knife is called, which also covers knives granted when
    // the last target broke.
    UpdateKnives();
    // For each kind the chance is tried first, and a count is drawn only if it succeeds. All three
    // counts are settled before any object is placed.
    const std::int32_t coinNumber = Utils::CanDoWithChance(static_cast<float>(levelData.coinChance))
                                        ? levelData.coinsCount.GetIntRandomValue()
                                        : 0;
    const std::int32_t staticKnifeNumber =
        Utils::CanDoWithChance(static_cast<float>(levelData.staticKnifeChance))
            ? levelData.staticKnivesCount.GetIntRandomValue()
            : 0;
    const std::int32_t obstacleNumber =
        Utils::CanDoWithChance(static_cast<float>(levelData.obstacleChance))
            ? levelData.obstaclesCount.GetIntRandomValue()
            : 0;
    CreateObjects(coinNumber, staticKnifeNumber, obstacleNumber);
    Data::OnLevelCreated.Raise(levelData);
}

void GameManager::CreateObjects(std::int32_t coinNumber, std::int32_t staticKnifeNumber,
                                std::int32_t obstacleNumber) {
    EnemyController* enemy = enemyController.Get();
    // Reset before the early return, so that the counts of the previous level cannot remain.
    placedCoins = placedStaticKnives = placedObstacles = 0;
    if (!enemy) return;
    engine::Transform& target = enemy->transform();
    const Vector2 centre = target.Position().XY();
    // The stop test compares this kind's own step with the shrinking number of
    // free places, so a kind takes at most half (rounded up) of what is free.
    const auto place = [&](std::int32_t count, const auto& pickTemplate, bool takeTargetScale,
                           std::int32_t& placed) {
        for (std::int32_t i = 0; i < count; ++i) {
            const auto free = static_cast<std::int32_t>(targetPositions.size());
            // With 8 free places and 10 obstacles asked for, i runs 0, 1, 2, 3 against 8, 7, 6, 5
            // and stops at 4 against 4, so 4 are placed. From the 4 left, coins take at most 2,
            // and from the last 2, static knives take 1.
            if (i >= free) break;
            const std::int32_t index = Data::GetRandomNumber(0, free);
            const Vector2 p = targetPositions[static_cast<std::size_t>(index)];
            const float angle = RimAngle(centre, p);
            const engine::Template* original = pickTemplate();
            // A missing template makes no object and is not counted, but its place is used up all
            // the same.
            if (original) {
                engine::SceneObject& object = engine::Instantiate(
                    *original, {p.x, p.y, 0.0f}, engine::Quaternion::Euler(0.0f, 0.0f, angle));
                object.transform().SetParent(&target, true);
                // A local scale of 1 makes the object take on the target's scale. Only obstacles
                // ask for this.
                if (takeTargetScale) object.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
                ++placed;
            }
            // Erasing keeps the remaining places in order. Moving the last one into the gap would
            // be quicker, but the same draws would then lead to other places.
            targetPositions.erase(targetPositions.begin() + index);
        }
    };
    const auto pickFrom = [](const std::vector<const engine::Template*>& list) {
        // Holds the list by reference, which is sound because the lists passed in are members and
        // outlast the calls below. An empty list gives null without drawing a number.
        return [&list]() -> const engine::Template* {
            if (list.empty()) return nullptr;
            return list[static_cast<std::size_t>(
                Data::GetRandomNumber(0, static_cast<std::int32_t>(list.size())))];
        };
    };
    // The order is a rule of its own: each kind chooses from what the one before left free, and a
    // different order would give the same draws another meaning.
    place(obstacleNumber, pickFrom(obstacleTemplates), true, placedObstacles);
    place(coinNumber, pickFrom(coinTemplates), false, placedCoins);
    place(
        staticKnifeNumber, [this] { return staticKnifeTemplate; }, false, placedStaticKnives);
}

static_assert(GameManager::KnifeMoveTime == GameParam::ShortestThrowInterval,
              "the score bounds count a throw at most every KnifeMoveTime");

void GameManager::PlayGame() {
    Data::SetCurrentGameState(Data::GameState::Playing);
    MoveKnifeToPosition();
}

void GameManager::MoveKnifeToPosition() {
    // With no knives left there is nothing to bring up, and touches stay blocked from the throw
    // before.
    if (Data::MovesCount() == 0) return;
    const std::int32_t index = Data::MovesCount() - 1;
    // The reserve must hold at least as many knives as are left: with 3 to throw, index 2 needs a
    // reserve of 3 or more, counting those not made yet.
    if (index < 0 || index >= static_cast<std::int32_t>(ReserveCount())) {
        engine::Log::Error("game", "the knife reserve holds " + std::to_string(ReserveCount()) +
                                       " knives, fewer than the count of knives left");
        return;
    }
    // The reserve's last knife: made now if it is still to be made.
    if (listDynamicKnivesControl.empty()) {
        // The check above passed with an empty list, so the knife needed is one that was counted
        // but not made.
        --unmadeKnives;
        listDynamicKnivesControl.push_back(MakeReserveKnife());
    }
    // Copied before pop_back, which destroys the list's own entry.
    const engine::Ref<DynamicKnifeController> knife = listDynamicKnivesControl.back();
    listDynamicKnivesControl.pop_back();
    currentDynamicKnifeControl = knife;
    // Null when the template is missing or carries no knife controller. CanThrow then refuses, as
    // there is no current knife.
    if (!knife) return;
    knife->sceneObject().SetActive(true);
    knife->MoveToOriginalPosition(KnifeMoveTime);
    // Lifts the block after the same time the rise takes, so that the next press finds the knife
    // in place.
    StartRoutine(UnblockTouchesAfterDelay(KnifeMoveTime));
}

void GameManager::UpdateKnives() {
    if (!dynamicKnifeTemplate) return;
    // Counted in at the front, and made there as many as a level throws, so
    // that a throw or a hit makes nothing; the rest when each comes up.
    const auto wanted = static_cast<std::size_t>(std::max(Data::MovesCount(), 0));
    // With 7 knives wanted and 5 in reserve, 2 are added to the count. A reserve that is already
    // large enough is not cut down.
    if (ReserveCount() < wanted) unmadeKnives += static_cast<std::int32_t>(wanted - ReserveCount());
    while (unmadeKnives > 0 && listDynamicKnivesControl.size() < MadeReserve) {
        --unmadeKnives;
        // New knives go in at the front because MoveKnifeToPosition takes from the back, so those
        // already waiting keep their turn.
        listDynamicKnivesControl.insert(listDynamicKnivesControl.begin(), MakeReserveKnife());
    }
}

engine::Ref<DynamicKnifeController> GameManager::MakeReserveKnife() {
    if (!dynamicKnifeTemplate) return {};
    // Used only without a camera. Otherwise the point is in the middle of the view's width, a
    // tenth of its height below the lower edge, brought back to z = 0.
    Vector3 reservePoint{0.0f, -12.0f, 0.0f};
    if (const engine::Camera* camera = engine::Camera::Main()) {
        reservePoint = camera->ViewportToWorldPoint({0.5f, -0.1f, 0.0f});
        reservePoint.z = 0.0f;
    }
    engine::SceneObject& knife =
        engine::Instantiate(*dynamicKnifeTemplate, Vector3::Zero(), engine::Quaternion::Identity());
    knife.transform().SetPosition(reservePoint);
    // Knives in reserve stay inactive until MoveKnifeToPosition wakes them.
    knife.SetActive(false);
    return knife.GetComponent<DynamicKnifeController>();
}

engine::Routine GameManager::UnblockTouchesAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Waiting for the end of the frame means a press in that same frame is not taken, since Update
    // has already run.
    co_await engine::EndOfFrame();
    blockTouches = false;
}

bool GameManager::CanThrow() const {
    if (Data::CurrentGameState() != Data::GameState::Playing) return false;
    if (!engine::Input::PointerDown()) return false;
    // A press on the interface, such as on a button, must not throw a knife as well.
    if (Utils::IsPointerOverUiObject() || blockTouches) return false;
    // Only the current knife, standing at its throwing position and not yet
    // thrown: the one-second unblock of a new level may clear the block while
    // a knife is still flying or still coming up.
    const DynamicKnifeController* knife = currentDynamicKnifeControl.Get();
    return knife && knife->IsReadyToThrow();
}

void GameManager::Update() {
    if (CanThrow()) Throw();
}

void GameManager::Throw() {
    Data::SetGameStarted(true);
    if (startTutorialView) startTutorialView->SetActive(false);
    SoundManager::PlaySound(SoundEvent::ThrowKnife);
    // Stays set while the knife flies; MoveKnifeToPosition starts the routine that clears it.
    blockTouches = true;
    // Counted at the throw, so when the knife lands the number already excludes it. After the last
    // throw it is 0, and the landing can end the match unless the hit earned another knife.
    Data::SetMovesCount(Data::MovesCount() - 1);
    MatchEvents::OnThrow.Raise(Data::MovesCount());
    // Not tested here: Throw may be called only after CanThrow, which requires a current knife.
    currentDynamicKnifeControl->MoveUp(KnifeMoveSpeed);
}

// Shows a label, reusing an earlier one when it came from the same template, has the same parent
// and is inactive by now. Labels still on show are left alone, so several can be visible at once.
void GameManager::ShowLabel(const engine::Template* labelTemplate, Vector3 position,
                            std::int32_t amount, float delay) {
    if (!labelTemplate) return;
    engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
    engine::SceneObject* label = nullptr;
    for (const KeptLabel& kept : keptLabels) {
        if (kept.from == labelTemplate && kept.object && !kept.object->ActiveSelf() &&
            kept.object->transform().Parent() == parent) {
            label = kept.object.Get();
            break;
        }
    }
    const bool again = label != nullptr;
    if (again) {
        label->transform().SetPosition(position);
        label->transform().SetRotation(engine::Quaternion::Identity());
        label->SetActive(true);
    } else {
        // Entries whose object has been destroyed are dropped here, when a new label is about to
        // be added, so the list does not fill up with them.
        std::erase_if(keptLabels, [](const KeptLabel& kept) { return !kept.object; });
        label =
            &engine::Instantiate(*labelTemplate, position, engine::Quaternion::Identity(), parent);
        keptLabels.push_back({labelTemplate, label});
    }
    // The label's kind is found by its component; those it lacks are null and skipped.
    auto* score = label->GetComponent<ScoreLabel>();
    auto* moves = label->GetComponent<MovesLabel>();
    auto* lives = label->GetComponent<LivesLabel>();
    if (score) score->Init(amount, delay);
    if (moves) moves->Init(amount);
    if (lives) lives->Init(amount);
    // Kept to be shown again; shown again, it starts over with its amount.
    const auto keep = [again](auto* shown) {
        if (!shown) return;
        shown->keptForReuse = true;
        if (again) shown->Replay();
    };
    // Runs after Init, because a replayed label has to start over with the new amount, not the old
    // one.
    keep(score);
    keep(moves);
    keep(lives);
}

void GameManager::HitEnemy(Vector3 position) {
    // Lowered first, since the bonuses below and the knife's own check for a destroyed target rely
    // on the new value.
    Data::SetEnemyHealth(Data::EnemyHealth() - 1);
    std::int32_t points = Data::AddHitScore();
    // Copied because the member is reset before the event at the end, which still has to report
    // the bonus.
    const Data::BonusType bonus = currentMoveBonus;
    if (bonus != Data::BonusType::Unknown) {
        points += Data::AddHitBonusScore();
        switch (bonus) {
            case Data::BonusType::Life:
                // At the ceiling the bonus points are all it gives.
                if (Data::LivesCount() < GameParam::lives()) {
                    Data::SetLivesCount(Data::LivesCount() + 1);
                    ShowLabel(livesLabelTemplate, position + CountLabelOffset, 1, 0.0f);
                }
                break;
            case Data::BonusType::Knife:
                Data::AddBonusKnife();
                // The reserve must grow along with the count of knives left, or
                // MoveKnifeToPosition would find too few.
                UpdateKnives();
                ShowLabel(movesLabelTemplate, position + CountLabelOffset,
                          GameParam::movesHitEnemyBonusValue(), 0.0f);
                break;
            case Data::BonusType::DoubleDamage:
                // Health 3 falls to 2 by the hit and to 1 by the bonus. From 1 the hit alone
                // reaches 0 and the second step is skipped, so health does not go negative, while
                // the second hit score is still added.
                if (Data::EnemyHealth() > 0) Data::SetEnemyHealth(Data::EnemyHealth() - 1);
                points += Data::AddHitScore();
                break;
            case Data::BonusType::Unknown: break;
        }
    }
    // Used up by this hit, so the same bonus cannot count again for the next one.
    currentMoveBonus = Data::BonusType::Unknown;
    if (enemyController) enemyController->BounceEnemy();
    ShowLabel(scoreLabelTemplate, position, points, 0.0f);
    MatchEvents::OnHit.Raise(Data::EnemyHealth(), points, bonus);
}

void GameManager::FinishState() {
    // The change of state is what sets the rest going: the target breaks up and the knives stuck
    // in it fly off.
    Data::SetCurrentGameState(Data::GameState::FinishState);
    const std::int32_t points = Data::AddEnemyDestroyedScore();
    ShowLabel(scoreLabelTemplate, EnemyPosition() + DestroyedLabelOffset, points,
              DestroyedLabelDelay);
    const bool clean = !Data::IsLostLivesOnCurrentEnemy;
    if (clean) {
        // Only the count grows here. The reserve catches up when CreateLevel calls UpdateKnives
        // for the next target.
        Data::AddKnivesForCleanMonster();
        ShowLabel(movesLabelTemplate, EnemyPosition() + CountLabelOffset,
                  GameParam::countOfKnivesForCleanMonsterValue(), 0.0f);
    }
    SoundManager::PlaySound(SoundEvent::FinishState);
    MatchEvents::OnLevelDestroyed.Raise(points, clean);
    StartRoutine(LoadLevel(LevelDelay));
}

void GameManager::GameOver() { StartRoutine(GameOverRoutine()); }

engine::Routine GameManager::GameOverRoutine() {
    blockTouches = true;
    Data::SetCurrentGameState(Data::GameState::GameOver);
    if (timerView) timerView->StopTimer();
    // If knives and lives run out together, the banner names the knives, in line with the order of
    // the knife's own check.
    co_await EndMatch(Data::IsOutOfMoves() ? "Out of Knives" : "Out of Lives");
}

void GameManager::TimerView_TimeOut() { StartRoutine(EndMatch("Out of Time")); }

// Every end of a match but the pause panel's. The time-out leaves the game
// state alone, so that a knife still in the air lands and scores.
engine::Routine GameManager::EndMatch(std::string reason) {
    // Blocks further throws, which matters most for a time-out, where the state may still be
    // Playing.
    blockTouches = true;
    if (MessageBox* banner = MessageBox::Instance()) {
        banner->SetRed();
        banner->ShowMessage(reason, BannerSeconds);
    }
    SoundManager::PlaySound(SoundEvent::GameOver);
    if (OverUiPanel* shield = OverUiPanel::Instance()) shield->Show();
    // Reported before the wait, so listeners learn of the end while the banner is up and before
    // the scene is replaced.
    MatchEvents::EndMatch(reason);
    co_await engine::WaitForSeconds(GameOverDelay);
    engine::SceneManager::LoadScene(ToString(Scenes::GameOver));
}

}  // namespace tessaro
