/*
 * Runs the Mixer on SDL's dummy audio driver, so voices can be started, stopped and counted
 * without sound hardware. Each test sets SDL_AUDIODRIVER through ScopedEnv before it constructs
 * the Mixer, because the driver is picked when the device is opened. The caller numbers the
 * voices, and the tests ask for them by number or by count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Samples are interleaved, so the count is frames times channels: 0.05 s in stereo is 2205 * 2 =
// 4410 samples.
std::shared_ptr<AudioClip> Tone(int channels, double seconds) {
    const auto count = static_cast<std::size_t>(seconds * AudioClip::SampleRate) *
                       static_cast<std::size_t>(channels);
    std::vector<std::int16_t> samples(count);
    // A ramp from 0 to 9900 that repeats after 100 samples, well inside the 16-bit range.
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>((i % 100) * 100);
    return AudioClip::FromSamples(std::move(samples), channels, AudioClip::SampleRate, "tone");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty()) {
            ::unsetenv(name_.c_str());
        } else {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        }
    }
    // A copy would put the old value back a second time, possibly while the first is still meant
    // to hold.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    // Stays empty when the variable was not set, which makes the destructor unset it again.
    std::string old_;
};

// Looping voices so that nothing depends on how fast the dummy device drains.
TEST(AudioMixerTest, PlaysOverlappingVoicesAndStopsThemByVoice) {
    // Declared before the mixer and so destroyed after it: the environment changes back once the
    // mixer is gone.
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Mixer mixer;
    ASSERT_TRUE(mixer.IsOpen());
    const AudioPlay plays[] = {{1, Tone(1, 0.05), 1.0F, true, false},
                               {2, Tone(2, 0.05), 0.5F, true, false},
                               {3, Tone(1, 0.05), 0.2F, true, true}};
    for (const AudioPlay& play : plays) mixer.Play(play);
    EXPECT_EQ(mixer.PlayingVoiceCount(), 3);
    for (const AudioPlay& play : plays) EXPECT_TRUE(mixer.IsVoicePlaying(play.voice));
    mixer.SetVolume(2, 0.1F, true);
    mixer.Stop(2);
    EXPECT_FALSE(mixer.IsVoicePlaying(2));
    EXPECT_TRUE(mixer.IsVoicePlaying(1));
    EXPECT_TRUE(mixer.IsVoicePlaying(3));
    EXPECT_EQ(mixer.PlayingVoiceCount(), 2);
    mixer.Stop(99);  // unknown voices are ignored
    EXPECT_EQ(mixer.PlayingVoiceCount(), 2);
}

TEST(AudioMixerTest, MoreVoicesThanChannelsGrowTheChannels) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Mixer::Options options;
    options.channels = 2;
    options.maxChannels = 4;
    Mixer mixer(options);
    ASSERT_TRUE(mixer.IsOpen());
    const auto clip = Tone(2, 0.05);
    LogCapture log;
    // Voices 1 and 2 fill the channels at hand and 3 and 4 make them grow to the limit. As the
    // voices loop, none frees a channel for voice 5, which is dropped with a warning. The five
    // share one clip.
    for (std::uint64_t voice = 1; voice <= 5; ++voice) mixer.Play({voice, clip, 1.0F, true, false});
    EXPECT_EQ(mixer.PlayingVoiceCount(), 4);
    EXPECT_FALSE(mixer.IsVoicePlaying(5));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "busy"));
}

TEST(AudioMixerTest, AnUnknownDriverFallsBackOrStaysSilent) {
    struct Case {
        const char* fallback;
        bool open;
    };
    // The first driver is unknown in both cases. With a usable fallback the mixer opens and logs
    // no error; with a second unknown name it stays closed and logs exactly one.
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.fallback);
        const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        LogCapture log;
        Mixer::Options options;
        options.fallbackDriver = c.fallback;
        Mixer mixer(options);
        EXPECT_EQ(mixer.IsOpen(), c.open);
        EXPECT_EQ(log.Count(LogLevel::Error), c.open ? 0u : 1u);
        // The calls are the same for an open and a closed mixer, so callers need not ask IsOpen
        // first: when closed, the voice just never plays.
        mixer.Play({1, Tone(1, 0.05), 1.0F, true, false});
        EXPECT_EQ(mixer.IsVoicePlaying(1), c.open);
        mixer.Stop(1);
        EXPECT_FALSE(mixer.IsVoicePlaying(1));
    }
}

TEST(AudioMixerTest, EmptyClipsAreNotPlayed) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Mixer mixer;
    // A clip without samples and a missing clip are both turned away before they take up a voice.
    mixer.Play({1, AudioClip::FromSamples({}, 1), 1.0F, false, false});
    mixer.Play({2, nullptr, 1.0F, false, false});
    EXPECT_EQ(mixer.PlayingVoiceCount(), 0);
}

}  // namespace
