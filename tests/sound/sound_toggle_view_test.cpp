/*
 * Tests the button that mutes all sound and the trigger that plays an event on a click. Every test
 * gets a running engine with a sound manager and a fake social SDK that collects the reported
 * events. A click on the toggle goes to the stored settings, the manager's music, the shown sprite
 * and the SDK, and the first test follows all four. The trigger test goes from a button's click
 * through the manager to the backend's record of plays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sound/sound_manager.h"
#include "sound/sound_toggle_view.h"
#include "sound/sound_trigger.h"
#include "support/engine_fixture.h"
#include "support/fake_social_sdk.h"

using namespace tessaro;

namespace {

// Each call makes a separate sprite, so the tests can tell the on state from the off state by
// comparing sprites.
std::shared_ptr<engine::Sprite> Pixel(std::uint32_t rgba) {
    return engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {rgba}));
}

class SoundToggleViewTest : public testing_support::EngineTest {
protected:
    // The engine has to start first, since the manager's object is created in it. The SDK that was
    // set before is kept for TearDown.
    void SetUp() override {
        EngineTest::SetUp();
        manager = &engine::CreateObject("SoundManager").AddComponent<SoundManager>();
        previousSocial = platform::SetSocial(social);
    }
    // Puts the earlier SDK back so that the fake does not stay in place for later tests.
    void TearDown() override {
        platform::SetSocial(previousSocial);
        EngineTest::TearDown();
    }

    // A toggle on an inactive object, so that it awakes once it is wired.
    SoundToggleView& NewToggle() {
        engine::SceneObject& object = engine::CreateObject("SoundToggle");
        object.SetActive(false);
        SoundToggleView& toggle = object.AddComponent<SoundToggleView>();
        toggle.content = &object.AddComponent<engine::Image>();
        toggle.enabledState = on;
        toggle.disabledState = off;
        object.SetActive(true);
        return toggle;
    }

    // Not owned: the component belongs to the engine, so the pointer is good only until TearDown
    // ends it.
    SoundManager* manager = nullptr;
    std::shared_ptr<platform::FakeSocialSdk> social = std::make_shared<platform::FakeSocialSdk>();
    std::shared_ptr<platform::SocialSdk> previousSocial;
    std::shared_ptr<engine::Sprite> on = Pixel(0xFFFFFFFFu);
    std::shared_ptr<engine::Sprite> off = Pixel(0x000000FFu);
};

TEST_F(SoundToggleViewTest, OneClickMutesEffectsAndMusicAndTheNextUnmutesBoth) {
    SoundToggleView& toggle = NewToggle();
    EXPECT_EQ(toggle.content->GetSprite(), on) << "a fresh install has sound";

    toggle.OnSoundClick();
    EXPECT_EQ(Engine().Settings().GetInt(SoundManager::IsSoundsMutedKey), 1);
    EXPECT_EQ(Engine().Settings().GetInt(SoundManager::IsMusicMutedKey), 1);
    EXPECT_TRUE(manager->musicSource->Mute()) << "the music follows at once";
    EXPECT_EQ(toggle.content->GetSprite(), off);

    toggle.OnSoundClick();
    EXPECT_EQ(Engine().Settings().GetInt(SoundManager::IsSoundsMutedKey), 0);
    EXPECT_FALSE(manager->musicSource->Mute());
    EXPECT_EQ(toggle.content->GetSprite(), on);
    EXPECT_EQ(social->EventNames(),
              (std::vector<std::string>{"OnSoundClick_True", "OnSoundClick_False"}))
        << "named after the muted value each click left";
    EXPECT_EQ(social->events[0].valueToSum, 1.0f);

    // A view made while muted shows the off sprite.
    SoundManager::SetIsSoundsMuted(true);
    EXPECT_EQ(NewToggle().content->GetSprite(), off);
}

TEST_F(SoundToggleViewTest, ATriggerPlaysItsEventWhenItsButtonIsClicked) {
    SoundConfig whoosh;
    whoosh.soundEvent = SoundEvent::Whoosh;
    ClipConfig clip;
    clip.clip = engine::AudioClip::FromSamples(std::vector<std::int16_t>(441, 0), 1,
                                               engine::AudioClip::SampleRate, "whoosh_test");
    whoosh.clips.push_back(clip);
    // Replacing the whole table leaves this clip as the only effect that can play.
    manager->soundConfigs = {whoosh};

    engine::SceneObject& object = engine::CreateObject("Button");
    engine::Button& button = object.AddComponent<engine::Button>();
    // The event is set after the trigger was added to an active object, so it has to be read at
    // the click and not when the trigger awakes.
    object.AddComponent<SoundTrigger>().soundEvent = SoundEvent::Whoosh;
    // Drops the record of the music started in SetUp, so the single play counted below is the
    // effect.
    Backend().ClearPlayedSounds();
    button.onClick.Raise();
    // Even a clip without delay waits for the next frame.
    Frames(2);
    ASSERT_EQ(Backend().PlayedSounds().size(), 1u);
    EXPECT_EQ(Backend().PlayedSounds()[0].clip, "whoosh_test");
}

}  // namespace
