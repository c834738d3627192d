/*
 * Checks the synthesised game sounds twice: as samples in memory, and as the files written from
 * them. Small measuring helpers take one channel of a sound and reduce it to a peak, a loudness or
 * a brightness, and the tests compare those numbers with limits in seconds, decibels or hertz. The
 * table of effects feeds both the per-effect tests and the check of the catalogue's names. The
 * effects and the music are each made once and shared read-only by their fixtures, while the tests
 * on files work in a folder of their own that is emptied before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "soundgen/generate.h"
#include "soundgen/sound_catalog.h"
#include "soundgen/wav_file.h"

namespace soundgen {
namespace {

// Decibels relative to full scale: a gain of 1 gives 0, 0.5 gives about -6. Silence gives minus
// infinity, so it fails any lower limit.
double Db(double gain) { return 20.0 * std::log10(gain); }

// One channel of a sound, optionally only between two times.
std::vector<double> Channel(const Sound& sound, int channel, double from = 0.0, double to = 1e9) {
    std::vector<double> out;
    // Kept as a double so that the clamp happens before the cast: the default end of 1e9 seconds
    // times the rate would not fit an int.
    const double frames = sound.FrameCount();
    const int first = static_cast<int>(std::clamp(from * SampleRate, 0.0, frames));
    const int last = static_cast<int>(std::clamp(to * SampleRate, 0.0, frames));
    for (int i = first; i < last; ++i) {
        // Samples are interleaved, so frame i starts at i times the channel count. In stereo,
        // frame 3 of the right channel is sample 7.
        out.push_back(sound.samples[static_cast<std::size_t>(i * sound.channels + channel)]);
    }
    return out;
}

double PeakOf(const std::vector<double>& x) {
    double peak = 0.0;
    for (const double s : x) peak = std::max(peak, std::abs(s));
    return peak;
}

// An empty window divides zero by zero and gives NaN, which fails every comparison, so a window
// past the end of a sound cannot pass by accident.
double RmsOf(const std::vector<double>& x) {
    double sum = 0.0;
    for (const double s : x) sum += s * s;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

// Energy-weighted mean frequency: for a sine the mean squared step over the
// mean square is (2 pi f / rate)^2, so this reads a sine's pitch back.
double Brightness(const std::vector<double>& x) {
    double steps = 0.0;
    double energy = 0.0;
    // Starts at 1 because each step needs the sample before it; the first sample's own energy is
    // left out.
    for (std::size_t i = 1; i < x.size(); ++i) {
        steps += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        energy += x[i] * x[i];
    }
    // The formula takes the sine of a small angle as the angle, so it reads slightly low: at 44100
    // a second, 1000 Hz comes back as about 999. In a mix, strong high partials pull the result
    // up.
    return SampleRate / (2.0 * std::numbers::pi) * std::sqrt(steps / energy);
}

// The result points into the caller's vector, which must outlive it, so don't pass a temporary. An
// unknown name throws, which fails the test with that name in the message.
const Sound& Find(const std::vector<Sound>& sounds, const std::string& name) {
    const auto found =
        std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    if (found == sounds.end()) throw std::runtime_error("no sound " + name);
    return *found;
}

// Both limits are in seconds and inclusive.
struct EffectCase {
    const char* name;
    double shortest;
    double longest;
};

// Names the case in gtest's output instead of dumping its bytes.
void PrintTo(const EffectCase& effect, std::ostream* out) { *out << effect.name; }

// A new effect needs a row here, or the catalogue test fails on its name; the file count of 13 in
// the generation test also has to grow.
constexpr EffectCase Effects[] = {
    {"throw_0", 0.15, 0.25},     {"throw_1", 0.15, 0.25}, {"hit_target_0", 0.15, 0.3},
    {"hit_target_1", 0.15, 0.3}, {"miss_shot", 0.3, 0.5}, {"hit_coin", 0.3, 0.5},
    {"finish_state", 0.6, 1.0},  {"game_over", 1.0, 1.6}, {"time_left", 0.2, 0.35},
    {"button_click", 0.05, 0.1}, {"whoosh", 0.25, 0.35},  {"game_start", 0.5, 0.8},
};

class SoundEffect : public testing::TestWithParam<EffectCase> {
protected:
    static const std::vector<Sound>& Sounds() {
        // A function static, so the effects are synthesised on first use and then shared, though
        // gtest builds a new fixture for each case.
        static const std::vector<Sound> sounds = MakeEffects();
        return sounds;
    }
};

TEST_P(SoundEffect, IsMonoOfTheRightLengthLoudButNotClipping) {
    const Sound& sound = Find(Sounds(), GetParam().name);
    EXPECT_EQ(sound.channels, 1);
    const double seconds = static_cast<double>(sound.FrameCount()) / SampleRate;
    EXPECT_GE(seconds, GetParam().shortest);
    EXPECT_LE(seconds, GetParam().longest);

    const std::vector<double> x = Channel(sound, 0);
    // A window of -3.5 to -2.5 dB, which is a peak between about 0.67 and 0.75 of full scale.
    EXPECT_NEAR(Db(PeakOf(x)), -3.0, 0.5);
    EXPECT_GT(Db(RmsOf(x)), -30.0) << "too quiet to hear";
}

TEST_P(SoundEffect, StartsAndEndsAtSilenceSoItDoesNotClick) {
    const std::vector<double> x = Channel(Find(Sounds(), GetParam().name), 0);
    // Has to stop the test on failure: front() and back() need a sample, and the tail below steps
    // back a whole millisecond from the end.
    ASSERT_GT(x.size(), 100u);
    EXPECT_LT(std::abs(x.front()), 0.005);
    EXPECT_LT(std::abs(x.back()), 0.005);
    // The last millisecond is a tail, not a cut-off.
    const std::vector<double> tail(x.end() - SampleRate / 1000, x.end());
    EXPECT_LT(PeakOf(tail), 0.05);
}

// The effect's name becomes the test's suffix, so names must stay unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundEffect, testing::ValuesIn(Effects),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SoundCatalog, HoldsExactlyTheGamesSoundsWithMusicLast) {
    const std::vector<Sound> sounds = MakeSounds();
    std::set<std::string> names;
    for (const Sound& sound : sounds) names.insert(sound.name);
    std::set<std::string> expected{"music_loop"};
    for (const EffectCase& effect : Effects) expected.insert(effect.name);
    EXPECT_EQ(names, expected);
    // The set swallows duplicates, so a repeated name shows only as a set smaller than the list.
    EXPECT_EQ(names.size(), sounds.size()) << "a name is used twice";
    EXPECT_EQ(sounds.back().name, "music_loop");
}

TEST(SoundCatalog, VariantsDiffer) {
    const std::vector<Sound> sounds = MakeEffects();
    EXPECT_NE(Find(sounds, "throw_0").samples, Find(sounds, "throw_1").samples);
    EXPECT_NE(Find(sounds, "hit_target_0").samples, Find(sounds, "hit_target_1").samples);
}

TEST(SoundCharacter, ThunkIsLowAndChimesAreBright) {
    const std::vector<Sound> sounds = MakeEffects();
    // The limits are in hertz, as Brightness reads them over the whole sound, tail included.
    EXPECT_LT(Brightness(Channel(Find(sounds, "hit_target_0"), 0)), 800.0);
    EXPECT_LT(Brightness(Channel(Find(sounds, "hit_target_1"), 0)), 800.0);
    EXPECT_GT(Brightness(Channel(Find(sounds, "hit_coin"), 0)), 1000.0);
    EXPECT_GT(Brightness(Channel(Find(sounds, "throw_0"), 0)), 500.0);
}

TEST(SoundCharacter, GameOverFallsAndGameStartRises) {
    const std::vector<Sound> sounds = MakeEffects();
    const Sound& over = Find(sounds, "game_over");
    // Windows in time order, each of which must read lower than the one before; the stretches
    // between them are not measured.
    EXPECT_GT(Brightness(Channel(over, 0, 0.05, 0.22)), Brightness(Channel(over, 0, 0.33, 0.5)));
    EXPECT_GT(Brightness(Channel(over, 0, 0.33, 0.5)), Brightness(Channel(over, 0, 0.65, 0.9)));
    const Sound& start = Find(sounds, "game_start");
    EXPECT_LT(Brightness(Channel(start, 0, 0.02, 0.14)), Brightness(Channel(start, 0, 0.3, 0.5)));
    const Sound& coin = Find(sounds, "hit_coin");
    EXPECT_LT(Brightness(Channel(coin, 0, 0.005, 0.07)), Brightness(Channel(coin, 0, 0.15, 0.3)));
}

class SoundMusic : public testing::Test {
protected:
    static const Sound& Music() {
        static const Sound music = MakeMusicLoop();
        return music;
    }
};

TEST_F(SoundMusic, IsAStereoLoopOfTheRightLengthAndLevel) {
    const Sound& music = Music();
    EXPECT_EQ(music.channels, 2);
    const double seconds = static_cast<double>(music.FrameCount()) / SampleRate;
    EXPECT_GE(seconds, 8.0);
    EXPECT_LE(seconds, 16.0);
    const std::vector<double> left = Channel(music, 0);
    const std::vector<double> right = Channel(music, 1);
    // The level is that of the louder channel: a peak between about 0.28 and 0.35 of full scale.
    EXPECT_NEAR(Db(std::max(PeakOf(left), PeakOf(right))), -10.0, 1.0);
    EXPECT_GT(Db(RmsOf(left)), -35.0);
    EXPECT_GT(Db(RmsOf(right)), -35.0);
    EXPECT_NE(left, right) << "the mix should have some width";
}

TEST_F(SoundMusic, SoundsThroughoutWithNoGap) {
    const Sound& music = Music();
    const double seconds = static_cast<double>(music.FrameCount()) / SampleRate;
    // Steps of a quarter second are exact in binary, so the sum doesn't drift. An 8 second loop
    // gives 32 windows; a last part shorter than a window is not measured.
    for (double at = 0.0; at + 0.25 <= seconds; at += 0.25) {
        EXPECT_GT(Db(RmsOf(Channel(music, 0, at, at + 0.25))), -40.0) << "at " << at << " s";
    }
}

TEST_F(SoundMusic, EndJoinsStartWithoutAJump) {
    const Sound& music = Music();
    for (int channel = 0; channel < 2; ++channel) {
        const std::vector<double> x = Channel(music, channel);
        const auto n = static_cast<long>(x.size());
        // Wraps the index both ways round the loop. C++ keeps the sign in %, hence the added n:
        // at(-1) is the last sample and at(n) the first.
        const auto at = [&](long i) { return x[static_cast<std::size_t>(((i % n) + n) % n)]; };
        // A cut shows as a spike in the second difference (curvature); the
        // music itself is smooth at this scale everywhere else.
        const auto curve = [&](long i) { return at(i + 1) - 2.0 * at(i) + at(i - 1); };
        double energy = 0.0;
        for (long i = 1; i + 1 < n; ++i) energy += curve(i) * curve(i);
        const double typical = std::sqrt(energy / static_cast<double>(n - 2));
        // Curvature at -1 and at 0 are the two values whose three samples straddle the join; the
        // typical value is the root mean square over the n - 2 points inside.
        EXPECT_LT(std::abs(curve(-1)), 4.0 * typical) << "channel " << channel;
        EXPECT_LT(std::abs(curve(0)), 4.0 * typical) << "channel " << channel;
        EXPECT_LT(std::abs(at(0) - at(-1)), 0.01) << "channel " << channel;
    }
}

class SoundGenerate : public testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests running side by side out of each other's
        // folder.
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("tessaro_sounds_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(SoundGenerate, WritesReadableSoundsAndTwoRunsGiveTheSameBytes) {
    // A build before wrote the music as WAV: that file goes.
    std::filesystem::create_directories(folder_ / "a");
    // The stale file is planted before the first run; if it survived, the count of directory
    // entries at the end would be 14.
    WriteBytes(folder_ / "a" / "music_loop.wav", EncodeWav({2, 44100, {0, 0}}));
    GenerateSounds(folder_ / "a");
    GenerateSounds(folder_ / "b");
    int files = 0;
    for (const Sound& sound : MakeSounds()) {
        const bool music = sound.name == "music_loop";
        EXPECT_EQ(sound.compressed, music) << sound.name;
        const std::string file = sound.name + (music ? ".ogg" : ".wav");
        const std::vector<std::uint8_t> a = ReadBytes(folder_ / "a" / file);
        EXPECT_EQ(a, ReadBytes(folder_ / "b" / file)) << file;
        if (music) {
            // Decoded as the game decodes it: every frame of the loop, in stereo.
            const auto clip = engine::AudioClip::FromFile(folder_ / "a" / file);
            EXPECT_EQ(clip->Channels(), 2);
            EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(sound.FrameCount()));
            // A sample takes two bytes as PCM, so the file must be under an eighth of the raw
            // size.
            EXPECT_LT(a.size(), sound.samples.size() * 2 / 8) << "compressed";
            // The codec keeps the loop's join as smooth as any step within it.
            const std::vector<std::int16_t>& pcm = clip->Samples();
            const std::size_t frames = pcm.size() / 2;
            // The check on frames keeps an empty clip from being indexed or divided by zero; the
            // frame count above has already failed by then.
            for (std::size_t channel = 0; channel < 2 && frames > 1; ++channel) {
                double steps = 0;
                for (std::size_t i = 1; i < frames; ++i) {
                    steps += std::abs(pcm[2 * i + channel] - pcm[2 * i - 2 + channel]);
                }
                const double join = std::abs(pcm[channel] - pcm[2 * frames - 2 + channel]);
                EXPECT_LT(join, 3 * steps / static_cast<double>(frames - 1))
                    << "channel " << channel;
            }
        } else {
            const PcmAudio audio = DecodeWav(a);
            EXPECT_EQ(audio.sampleRate, 44100) << file;
            EXPECT_EQ(audio.channels, 1) << file;
            // WAV loses nothing beyond the rounding to 16 bits, so the samples must match exactly,
            // unlike the music's.
            EXPECT_EQ(audio.samples, ToPcm16(sound.samples)) << file;
        }
        ++files;
    }
    EXPECT_EQ(files, 13);
    // Nothing half-written is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "a"),
                            std::filesystem::directory_iterator()),
              13);
}

}  // namespace
}  // namespace soundgen
