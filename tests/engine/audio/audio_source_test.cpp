/*
 * Drives an AudioSource through the engine fixture and checks what reaches the recording backend.
 * NewSource puts a source on a fresh object, the test calls it and steps frames, and the backend's
 * lists then show which voices were started, stopped or changed in volume. Plays are listed in
 * call order until ClearPlayedSounds, so an index into Played() is the position of that play in
 * the test. Game time moves with Frames, which makes clip ends and time stamps exact.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Silence of the given length, 44100 frames a second.
std::shared_ptr<AudioClip> Clip(std::string name, double seconds) {
    // The cast drops a fraction of a frame: 0.5 s gives 22050 frames. With one channel the sample
    // count is the frame count.
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
    return AudioClip::FromSamples(std::vector<std::int16_t>(frames, 0), 1, AudioClip::SampleRate,
                                  std::move(name));
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    // The source belongs to the new object, so the reference is good only until that object is
    // destroyed and freed. A null clip may be passed, as the last test does.
    AudioSource& NewSource(std::shared_ptr<AudioClip> clip) {
        AudioSource& source = CreateObject("speaker").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    // Refers to the backend's growing list, so a reference to one element should not be held
    // across another play.
    const std::vector<RecordedSound>& Played() { return Backend().PlayedSounds(); }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInGameTime) {
    // 1/60 s frames: a 0.5 s clip started at 0 ends at frame 30.
    AudioSource& source = NewSource(Clip("hit", 0.5));
    source.Play();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "hit");
    EXPECT_FALSE(Played()[0].loop);
    struct Step {
        int frames;
        bool playing;
    };
    // The steps add up: still playing after 29 frames, over at frame 30, and at frame 90 it has
    // not come back.
    for (const Step step : {Step{29, true}, Step{1, false}, Step{60, false}}) {
        Frames(step.frames);
        EXPECT_EQ(source.IsPlaying(), step.playing) << "at " << Time::TimeSinceStart();
    }
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
    AudioSource& source = NewSource(Clip("music", 0.5));
    source.Play();
    Frames(20);
    source.Play();  // restarts: the old voice is stopped, the length counts anew
    // Frame 40 lies past the first play's end at 30 but before the second's, which started at 20
    // and ends at 50.
    Frames(20);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_NE(Played()[0].voice, Played()[1].voice);
    EXPECT_EQ(Backend().StoppedVoices(), (std::vector<std::uint64_t>{Played()[0].voice}));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Backend().StoppedVoices().back(), Played()[1].voice);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    AudioSource& source = NewSource(Clip("theme", 0.1));
    source.SetLoop(true);
    source.Play();
    // 600 frames are 10 s, a hundred times the clip's length.
    Frames(600);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(Played().at(0).loop);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheScaledVolumeAndIgnoreStop) {
    AudioSource& source = NewSource(Clip("music", 1.0));
    source.SetVolume(0.5F);
    source.Play();
    struct Case {
        const char* clip;
        float scale;
        float volume;
    };
    // The expected volume is the source's 0.5 times the scale, held to at most 1: 0.5 * 4 = 2
    // becomes 1. A scale of 0 still starts a voice, at volume 0.
    const Case cases[] = {
        {"knife", 1.0F, 0.5F}, {"knife", 0.5F, 0.25F}, {"apple", 0.0F, 0.0F}, {"loud", 4.0F, 1.0F}};
    for (const Case& c : cases) source.PlayOneShot(Clip(c.clip, 0.2), c.scale);
    // Entry 0 is the source's own clip, so the four one-shots sit at i + 1.
    ASSERT_EQ(Played().size(), 5u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Played()[i + 1].clip, cases[i].clip);
        EXPECT_FLOAT_EQ(Played()[i + 1].volume, cases[i].volume);
        EXPECT_FALSE(Played()[i + 1].loop);
        // Two plays of the same clip name in a row still get voices of their own.
        EXPECT_NE(Played()[i + 1].voice, Played()[i].voice);
    }
    // The one-shots leave the source's own clip alone, and Stop leaves them alone.
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_EQ(Backend().StoppedVoices(), (std::vector<std::uint64_t>{Played()[0].voice}));
}

TEST_F(AudioSourceTest, MuteFollowsTheOwnClipButNotStartedOneShots) {
    AudioSource& source = NewSource(Clip("music", 1.0));
    source.SetVolume(0.8F);
    source.Play();
    source.PlayOneShot(Clip("knife", 0.5));
    source.SetMute(true);
    // Two voices are sounding but one change is sent: the knife started before the mute is left as
    // it was.
    ASSERT_EQ(Backend().VolumeChanges().size(), 1u);
    EXPECT_EQ(Backend().VolumeChanges()[0].voice, Played()[0].voice);
    EXPECT_TRUE(Backend().VolumeChanges()[0].muted);
    // Mute travels beside the volume and does not replace it with 0, so the 0.8 is still known
    // when the mute ends.
    EXPECT_FLOAT_EQ(Backend().VolumeChanges()[0].volume, 0.8F);
    EXPECT_TRUE(source.IsPlaying());  // muted is still playing

    source.PlayOneShot(Clip("apple", 0.5));
    // Restarts the own clip under mute, so the new voice has to start muted without a volume
    // change being sent.
    source.Play();
    ASSERT_EQ(Played().size(), 4u);
    // In play order: music, knife, apple, then music again.
    const bool mutedAtPlay[] = {false, false, true, true};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Played()[i].muted, mutedAtPlay[i]) << i;

    // Once the own clip is over, a change has nothing to follow.
    source.Stop();
    source.SetMute(false);
    // Still the one change from the first mute: neither the later plays nor the unmute after Stop
    // added any.
    EXPECT_EQ(Backend().VolumeChanges().size(), 1u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheOwnClip) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "disable");
        // The comparison at the end of the round expects one voice, so this has to clear the
        // stopped voices of the round before as well as its plays.
        Backend().ClearPlayedSounds();
        AudioSource& source = NewSource(Clip("music", 1.0));
        source.Play();
        // Copied now because the comparison below also runs after the source has been destroyed.
        const std::uint64_t voice = Played().at(0).voice;
        if (destroy) {
            Destroy(source.sceneObject());
        } else {
            source.SetEnabled(false);
            EXPECT_FALSE(source.IsPlaying());
            LogCapture log;
            source.Play();
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled"));
            EXPECT_EQ(Played().size(), 1u);
        }
        // Checked before a frame runs: the voice is stopped at once, not when the object is freed.
        EXPECT_EQ(Backend().StoppedVoices(), (std::vector<std::uint64_t>{voice}));
        Frames(1);
    }
}

TEST_F(AudioSourceTest, PlaysAreRecordedAtTheirGameTime) {
    AudioSource& source = NewSource(Clip("tick", 0.1));
    // The counts are gaps, not positions: the plays fall on frames 0, 30, 45 and 90, which at 60
    // frames a second are 0, 0.5, 0.75 and 1.5 s.
    const int framesBetween[] = {0, 30, 15, 45};
    const double expected[] = {0.0, 0.5, 0.75, 1.5};
    for (const int frames : framesBetween) {
        Frames(frames);
        // Play was never called here, so a one-shot does not need the own clip to be running.
        source.PlayOneShot(source.Clip(), 0.5F);
    }
    ASSERT_EQ(Played().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Played()[i].time, expected[i]) << i;
    Backend().ClearPlayedSounds();
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPlayWithoutAClipWarns) {
    AudioSource& source = NewSource(nullptr);
    const float set[] = {-1.0F, 0.3F, 2.0F};
    const float got[] = {0.0F, 0.3F, 1.0F};
    for (std::size_t i = 0; i < 3; ++i) {
        source.SetVolume(set[i]);
        EXPECT_FLOAT_EQ(source.Volume(), got[i]);
    }
    LogCapture log;
    source.Play();
    source.PlayOneShot(nullptr);
    // One warning for each of the two calls, and neither reaches the backend.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
