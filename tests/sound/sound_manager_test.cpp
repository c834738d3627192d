/*
 * Tests how sound events become played clips and how mute and volume settings reach the effects
 * and the music. A test usually makes a manager, replaces its table of configurations, raises
 * events through the static calls and runs frames, then reads what the headless backend recorded.
 * The stored settings are shared by the test and the manager, so the order of writing a setting,
 * raising an event and running frames decides the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/storage/stored_settings.h"
#include "sound/sound_manager.h"
#include "support/engine_fixture.h"

using namespace tessaro;

namespace {

// The samples are silent, since the tests look only at the recorded plays. The name is what
// identifies the clip in those records.
std::shared_ptr<engine::AudioClip> Clip(std::string name) {
    return engine::AudioClip::FromSamples(std::vector<std::int16_t>(441, 0), 1,
                                          engine::AudioClip::SampleRate, std::move(name));
}

// A clip played once, at once, at full volume.
ClipConfig Once(std::string name) {
    ClipConfig config;
    config.clip = Clip(std::move(name));
    return config;
}

SoundConfig Config(SoundEvent event, std::vector<ClipConfig> clips) {
    return {.name = {}, .soundEvent = event, .clips = std::move(clips)};
}

class SoundManagerTest : public testing_support::EngineTest {
protected:
    // A manager on the shipped table and music.
    SoundManager& NewManager() {
        return engine::CreateObject("SoundManager").AddComponent<SoundManager>();
    }
    engine::StoredSettings& Settings() { return Engine().Settings(); }
    // The effects played so far: everything but the music.
    std::vector<engine::RecordedSound> Effects() {
        // Looping is the only thing that tells music from effects here, so a looping effect would
        // be left out. The result is a copy and does not grow as more frames run.
        std::vector<engine::RecordedSound> effects;
        for (const auto& sound : Backend().PlayedSounds()) {
            if (!sound.loop) effects.push_back(sound);
        }
        return effects;
    }
};

TEST_F(SoundManagerTest, TheShippedMusicLoopsAtItsStoredVolumeAndMute) {
    SoundManager& fresh = NewManager();
    // No frame has run yet: the music starts as soon as the component is added.
    ASSERT_EQ(Backend().PlayedSounds().size(), 1u);
    const engine::RecordedSound music = Backend().PlayedSounds()[0];
    EXPECT_EQ(music.clip, "music_loop");
    EXPECT_TRUE(music.loop);
    EXPECT_FALSE(music.muted) << "a fresh install plays the music";
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
    EXPECT_FALSE(fresh.soundConfigs.empty());
    engine::Destroy(fresh.sceneObject());
    Frames(1);

    // The settings are stored before the second manager is made because it takes its mute and
    // volume from them at its start.
    Settings().SetInt(SoundManager::IsMusicMutedKey, 1);
    Settings().SetFloat(SoundManager::MusicVolumeKey, 0.25f);
    // Without this the first manager's music would still be entry 0.
    Backend().ClearPlayedSounds();
    NewManager();
    ASSERT_EQ(Backend().PlayedSounds().size(), 1u);
    EXPECT_TRUE(Backend().PlayedSounds()[0].muted);
    EXPECT_FLOAT_EQ(Backend().PlayedSounds()[0].volume, 0.25f);
}

TEST_F(SoundManagerTest, ADelayedRepeatedClipPlaysOnItsScheduleAtTheStoredVolume) {
    SoundManager& manager = NewManager();
    // The plays fall at 0.1, 0.1 + 0.2 = 0.3 and 0.5 seconds after the event. Each is as loud as
    // the clip's volume times the stored one, 0.5 * 0.8 = 0.4.
    manager.soundConfigs = {Config(SoundEvent::HitCoin, {{.clip = Clip("coin"),
                                                          .repeat = {.count = 3, .interval = 0.2f},
                                                          .delay = 0.1f,
                                                          .volume = 0.5f}})};
    Settings().SetFloat(SoundManager::SoundVolumeKey, 0.8f);
    Frames(3);
    const double raisedAt = engine::Time::TimeSinceStart();
    SoundManager::PlaySound(SoundEvent::HitCoin);
    // Muting after the event does not stop the plays under way.
    Frames(1);
    SoundManager::SoundToggled(true);
    // A full second goes well past the last play at 0.5 s, so a fourth one at 0.7 s would be
    // caught by the count.
    Frames(60);
    const auto effects = Effects();
    ASSERT_EQ(effects.size(), 3u);
    const double expected[] = {0.1, 0.3, 0.5};
    for (std::size_t i = 0; i < 3; ++i) {
        // Sounds can start only on a frame, so a play may be off by up to one frame of 1/60 s; the
        // tiny extra absorbs rounding.
        EXPECT_NEAR(effects[i].time - raisedAt, expected[i], 1.0 / 60.0 + 1e-6) << i;
        EXPECT_FLOAT_EQ(effects[i].volume, 0.4f);
        EXPECT_EQ(effects[i].clip, "coin");
    }
}

TEST_F(SoundManagerTest, OnlyTheFirstConfigurationForAnEventPlaysAndOnlyAtTheNextFrame) {
    SoundManager& manager = NewManager();
    // The table covers an event without clips and an event listed twice, while Whoosh is left out
    // altogether.
    manager.soundConfigs = {Config(SoundEvent::MissShot, {}),
                            Config(SoundEvent::HitTarget, {Once("first")}),
                            Config(SoundEvent::HitTarget, {Once("second")})};
    SoundManager::PlaySound(SoundEvent::HitTarget);
    SoundManager::PlaySound(SoundEvent::MissShot);  // no clips: nothing
    SoundManager::PlaySound(SoundEvent::Whoosh);    // no configuration: nothing
    EXPECT_TRUE(Effects().empty()) << "a delay of 0 still waits for the next frame";
    Frames(2);
    const auto effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].clip, "first");
}

TEST_F(SoundManagerTest, MutedEffectsLeaveNoTraceAndOnlyAStoredOneMutes) {
    SoundManager& manager = NewManager();
    manager.soundConfigs = {Config(SoundEvent::ButtonClick, {Once("click")})};
    const struct {
        std::int32_t stored;
        std::size_t plays;
    } cases[] = {{1, 0}, {2, 1}, {0, 1}, {-1, 1}};
    // Just the stored value 1 mutes; 2 and -1 count as not muted, the same as 0.
    for (const auto& c : cases) {
        Backend().ClearPlayedSounds();
        Settings().SetInt(SoundManager::IsSoundsMutedKey, c.stored);
        SoundManager::PlaySound(SoundEvent::ButtonClick);
        Frames(2);
        EXPECT_EQ(Effects().size(), c.plays) << "stored " << c.stored;
    }
    // Unmuting replays nothing missed.
    Settings().SetInt(SoundManager::IsSoundsMutedKey, 1);
    Backend().ClearPlayedSounds();
    // The mute is looked at when the event is raised, so this one is dropped for good and not held
    // back until sound returns.
    SoundManager::PlaySound(SoundEvent::ButtonClick);
    SoundManager::SoundToggled(false);
    Frames(5);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(SoundManagerTest, TheTogglesMuteTheMusicAtOnceAndAreStoredEvenWithoutAManager) {
    SoundManager::SoundToggled(true);
    SoundManager::MusicToggled(true);
    EXPECT_EQ(Settings().GetInt(SoundManager::IsSoundsMutedKey), 1);
    EXPECT_EQ(Settings().GetInt(SoundManager::IsMusicMutedKey), 1);
    SoundManager::PlaySound(SoundEvent::ButtonClick);  // no manager: nothing, no crash

    // The manager starts while the music is stored as muted, so finding its source unmuted after
    // the toggle shows that the change reached the running source as well as the settings.
    SoundManager& manager = NewManager();
    SoundManager::MusicToggled(false);
    ASSERT_NE(manager.musicSource.Get(), nullptr);
    EXPECT_FALSE(manager.musicSource->Mute());
    EXPECT_EQ(Settings().GetInt(SoundManager::IsMusicMutedKey), 0);
    SoundManager::MusicVolumeChanged(0.5f);
    EXPECT_FLOAT_EQ(manager.musicSource->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Settings().GetFloat(SoundManager::MusicVolumeKey), 0.5f);
}

}  // namespace
