/*
 * Bots that play the game through its screen: after a frame they look at the live scene and queue
 * taps on the pointer script. AfterFrame in each bot first offers the frame to DrivePlatform,
 * TapPlayOnHome and ReadTutorial, and the first to return true ends it. DrivePlatform must come
 * before TapPlayOnHome, which claims every frame of the home scene, where the platform's screens
 * also show. What remains is the bot's own decision when to throw, or in one case to end the game.
 */
#include "balance/bot.h"

#include <algorithm>
#include <string_view>

#include "core/data.h"
#include "engine/core/find.h"
#include "engine/core/float_text.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_script.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "gameplay/dynamic_knife_controller.h"
#include "gameplay/game_manager.h"
#include "hud/tutorial_panel.h"

namespace tessaro::balance {
namespace {

engine::Vector2 TapPoint() {
    return {static_cast<float>(engine::Screen::Width()) * 0.5f,
            static_cast<float>(engine::Screen::Height()) * 0.5f};
}

// Every ray from across the knife's width meets the target itself.
bool PathIsBare(const DynamicKnifeController& knife, float margin = PerfectBot::Margin) {
    const float width = knife.mainBoxCollider2D ? knife.mainBoxCollider2D->Size().x : 0.3f;
    // The collider's size is scaled by the knife, then widened. Width 0.3 at scale 1 with a margin
    // of 0.05 gives half 0.2, so the rays start at -0.2, -0.1, 0, 0.1 and 0.2 from the middle.
    const float half = width * knife.transform().LocalScale().x * 0.5f + margin;
    const engine::Vector2 origin = knife.transform().Position().XY();
    for (const float dx : {-half, -half * 0.5f, 0.0f, half * 0.5f, half}) {
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(origin + engine::Vector2{dx, 0.0f}, engine::Vector2::Up(),
                                       DynamicKnifeController::RayLength);
        // A ray that meets nothing within RayLength counts against the path just like one that
        // meets a "Finish" object; one such ray is enough.
        if (!hit || hit.collider->sceneObject().CompareTag("Finish")) return false;
    }
    return true;
}

// Where a widget shows on the screen, in screen pixels.
engine::Vector2 ScreenPointOf(const engine::Transform& widget) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return TapPoint();
    const engine::Vector3 screen = camera->WorldToScreenPoint(widget.Position());
    return {screen.x, screen.y};
}

}  // namespace

// True means the tutorial has this frame and the caller must do nothing else. A pause without the
// tutorial gives false, which lets EnderBot go on tapping in a paused game.
bool Bot::ReadTutorial(engine::PointerScript& backend) {
    // The tutorial holds the match while it is up; nothing to look for otherwise.
    if (!Data::GamePaused()) {
        readingFrames_ = 0;
        return false;
    }
    const TutorialPanel* tutorial = engine::FindFirstObjectByType<TutorialPanel>();
    if (!tutorial || !tutorial->IsShown()) {
        readingFrames_ = 0;
        return false;
    }
    // The counter comes last in the condition, so it rises only in frames where the panel is idle
    // and no tap is on its way.
    if (tutorial->isProcessing || backend.HasPendingInput() || ++readingFrames_ < ReadingFrames)
        return true;
    readingFrames_ = 0;
    if (const engine::Button* next = tutorial->nextButton.Get())
        backend.Tap(ScreenPointOf(next->transform()));
    return true;
}

// Without a tournament the first card found will do. `matches` is the number of results screens
// after which the bot taps Exit.
void Bot::PlanPlatform(std::optional<std::string> tournament, int matches) {
    tournament_ = std::move(tournament);
    matches_ = matches;
}

bool Bot::DrivePlatform(engine::PointerScript& backend) {
    // The platform's screens come up over the home screen and the summary
    // only; a player glances at the screen now and then, not every frame.
    const std::string& scene = engine::SceneManager::GetActiveScene().Name();
    if (scene != "Home" && scene != "GameOver") return false;
    // Once a wait has begun, platformFrames_ is above zero and the screen is looked at every
    // frame, so the wait isn't stretched by the glances.
    if (platformFrames_ == 0 && ++glances_ % PlatformGlance != 0) return false;
    const engine::Button* playAgain = nullptr;
    const engine::Button* exit = nullptr;
    const engine::Button* card = nullptr;
    for (const engine::Button* button : engine::FindObjectsByType<engine::Button>()) {
        const std::string& name = button->sceneObject().Name();
        if (name == "PlayAgain") playAgain = button;
        if (name == "Exit") exit = button;
        if (name.starts_with("Tournament:") && !card &&
            (!tournament_ || name == "Tournament:" + *tournament_)) {
            card = button;
        }
    }
    // Results go before a card when both are found, and both buttons must be there, since either
    // may become the target.
    const bool results = playAgain && exit && playAgain->IsInteractable();
    if (!results) onResults_ = false;
    if (!results && !(card && card->IsInteractable())) {
        platformFrames_ = 0;
        return false;
    }
    // Counts a results screen once however many frames it stays; onResults_ is cleared when a look
    // finds it gone.
    if (results && !onResults_) {
        onResults_ = true;
        ++resultsSeen_;
    }
    // A player looks at the screen a moment before tapping.
    if (backend.HasPendingInput() || ++platformFrames_ < HomePatience) return true;
    platformFrames_ = 0;
    // With matches at 3, the first and second results screens get PlayAgain and the third gets
    // Exit.
    const engine::Button* target = results ? (resultsSeen_ < matches_ ? playAgain : exit) : card;
    backend.Tap(ScreenPointOf(target->transform()));
    return true;
}

bool Bot::TapPlayOnHome(engine::PointerScript& backend) {
    if (engine::SceneManager::GetActiveScene().Name() != "Home") return false;
    // The counter runs on without a reset, so Play is tapped again after another HomePatience
    // frames if the scene is still there.
    if (backend.HasPendingInput() || ++homeFrames_ % HomePatience != 0) return true;
    // A player taps the Play button where it shows on the screen.
    for (engine::Button* button : engine::FindObjectsByType<engine::Button>()) {
        if (button->sceneObject().Name() == "Play") backend.Tap(ScreenPointOf(button->transform()));
    }
    return true;
}

// "skilled:0.5" gives 0.5; "skilled:" and "skilled:1.5" give nothing. The range test is written so
// that a NaN fails it too.
std::optional<float> Bot::SkillOf(const std::string& name) {
    constexpr std::string_view Prefix = "skilled:";
    if (!name.starts_with(Prefix) || name.size() == Prefix.size()) return std::nullopt;
    const std::optional<float> skill =
        engine::ParseFloat(std::string_view(name).substr(Prefix.size()));
    if (!skill || !(*skill >= 0.0f && *skill <= 1.0f)) return std::nullopt;
    return skill;
}

// Null for an unknown name, which FieldMix::Parse uses to check names. The seed matters to the
// random and skilled bots alone.
std::unique_ptr<Bot> Bot::Make(const std::string& name, std::uint64_t seed) {
    if (name == "perfect") return std::make_unique<PerfectBot>();
    if (name == "random") return std::make_unique<RandomBot>(seed);
    if (name == "quitter") return std::make_unique<QuitterBot>();
    if (name == "ender") return std::make_unique<EnderBot>();
    if (const std::optional<float> skill = SkillOf(name)) {
        return std::make_unique<SkilledBot>(*skill, seed);
    }
    return nullptr;
}

// Throws in the first frame that the knife is ready and the path bare, with no delay and no chance
// in it.
void PerfectBot::AfterFrame(engine::PointerScript& backend) {
    if (DrivePlatform(backend) || TapPlayOnHome(backend) || ReadTutorial(backend) ||
        backend.HasPendingInput()) {
        return;
    }
    const GameManager* manager = engine::FindFirstObjectByType<GameManager>();
    if (!manager || manager->TouchesBlocked()) return;
    if (Data::CurrentGameState() != Data::GameState::Playing) return;
    const DynamicKnifeController* knife = manager->CurrentKnife();
    if (!knife || !knife->IsReadyToThrow() || !PathIsBare(*knife)) return;
    backend.Tap(TapPoint());
}

namespace {

// The knife waiting to be thrown, when a throw would be taken now.
const DynamicKnifeController* ReadyKnife() {
    const GameManager* manager = engine::FindFirstObjectByType<GameManager>();
    if (!manager || manager->TouchesBlocked()) return nullptr;
    if (Data::CurrentGameState() != Data::GameState::Playing) return nullptr;
    const DynamicKnifeController* knife = manager->CurrentKnife();
    return knife && knife->IsReadyToThrow() ? knife : nullptr;
}

}  // namespace

// The square makes early skill count most: 0 gives the slowest reaction, 0.5 is already three
// quarters of the way to the fastest, and 1 reaches it.
float SkilledBot::ReactionAt(float skill) {
    const float unskilled = (1.0f - skill) * (1.0f - skill);
    return FastestReaction + (SlowestReaction - FastestReaction) * unskilled;
}

// Scales the draw from Normal, so it is the standard deviation of the tap's timing.
float SkilledBot::ErrorAt(float skill) {
    const float unskilled = (1.0f - skill) * (1.0f - skill);
    return NarrowestError + (WidestError - NarrowestError) * unskilled;
}

SkilledBot::SkilledBot(float skill, std::uint64_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)), random_(seed) {}

float SkilledBot::Normal() {
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) sum += random_.Value();
    // Four uniforms: mean 2, variance 4/12.
    return (sum - 2.0f) * 1.7320508f;
}

// Two states: with tapAt_ empty the bot looks for a gap, with it set it waits for the moment and
// no longer looks.
void SkilledBot::AfterFrame(engine::PointerScript& backend) {
    if (DrivePlatform(backend) || TapPlayOnHome(backend) || ReadTutorial(backend) ||
        backend.HasPendingInput()) {
        return;
    }
    // A tap lands in the frame nearest its moment.
    const float now = engine::Time::TimeSinceStart() + engine::Time::DeltaTime() * 0.5f;
    if (tapAt_) {
        // Meant already: the tap lands whatever the target did meanwhile.
        if (now >= *tapAt_) {
            tapAt_.reset();
            backend.Tap(TapPoint());
        }
        return;
    }
    const DynamicKnifeController* knife = ReadyKnife();
    if (!knife) return;
    // One draw a frame it looks, whatever it sees, so its taps follow its seed.
    const bool blind = random_.Value() < (1.0f - skill_) * RandomBot::TapChance;
    // It waits for a gap wide enough to take its own lateness.
    if (PathIsBare(*knife, PerfectBot::Margin + SafetyMargin * skill_)) {
        // The half frame is taken off again so the delay counts from the frame's real time. A
        // reaction of 0.2 with an error of 0.1 and a draw of -2.5 would be -0.05, so it is held at
        // zero.
        tapAt_ = now - engine::Time::DeltaTime() * 0.5f +
                 std::max(0.0f, ReactionAt(skill_) + ErrorAt(skill_) * Normal());
        // A delay of half a frame or less belongs to this very frame.
        if (now >= *tapAt_) {
            tapAt_.reset();
            backend.Tap(TapPoint());
        }
    } else if (blind) {
        backend.Tap(TapPoint());
    }
}

void QuitterBot::AfterFrame(engine::PointerScript& backend) {
    if (DrivePlatform(backend) || TapPlayOnHome(backend) || ReadTutorial(backend) ||
        backend.HasPendingInput()) {
        return;
    }
    const DynamicKnifeController* knife = ReadyKnife();
    if (!knife) return;
    // With nothing in the way all round, a throw sticks, and then there is.
    if (!PathIsBare(*knife) || ++waitedFrames_ > Patience) {
        waitedFrames_ = 0;
        backend.Tap(TapPoint());
    }
}

void EnderBot::AfterFrame(engine::PointerScript& backend) {
    if (DrivePlatform(backend) || TapPlayOnHome(backend) || ReadTutorial(backend) ||
        backend.HasPendingInput()) {
        return;
    }
    if (Data::CurrentGameState() != Data::GameState::Playing) return;
    const engine::Button* pause = nullptr;
    const engine::Button* end = nullptr;
    for (const engine::Button* button : engine::FindObjectsByType<engine::Button>()) {
        const std::string& name = button->sceneObject().Name();
        // Hidden or disabled buttons are passed over, so a button found here can take the tap.
        if (!button->IsInteractable() || !button->sceneObject().ActiveInHierarchy()) continue;
        if (name == "PauseButton") pause = button;
        if (name == "EndGame") end = button;
    }
    // The panel fades in; End game answers once it is up.
    if (end) {
        backend.Tap(ScreenPointOf(end->transform()));
    } else if (pause) {
        backend.Tap(ScreenPointOf(pause->transform()));
    }
}

void RandomBot::AfterFrame(engine::PointerScript& backend) {
    if (DrivePlatform(backend) || TapPlayOnHome(backend) || ReadTutorial(backend) ||
        backend.HasPendingInput()) {
        return;
    }
    // Looks at neither knife nor path, so a tap may fall when no throw would be taken.
    if (random_.Value() < TapChance) backend.Tap(TapPoint());
}

}  // namespace tessaro::balance
