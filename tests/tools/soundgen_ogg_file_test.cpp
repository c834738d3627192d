// The music is shipped as Ogg Vorbis: what the build's encoder writes must
// come back through the game's decoder whole, to the frame, and sounding as
// it was; a damaged or foreign file is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "soundgen/ogg_file.h"
#include "soundgen/wav_file.h"
#include "support/engine_fixture.h"

namespace soundgen {
namespace {

// A chord with a slow swell, stereo: something with an envelope and a spectrum.
PcmAudio Chord(int frames, int sampleRate) {
    PcmAudio audio{2, sampleRate, {}};
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double swell = 0.3 + 0.2 * std::sin(2 * std::numbers::pi * 0.5 * t);
        const double left = swell * (std::sin(2 * std::numbers::pi * 220 * t) +
                                     0.5 * std::sin(2 * std::numbers::pi * 330 * t));
        const double right = swell * (std::sin(2 * std::numbers::pi * 277 * t) +
                                      0.4 * std::sin(2 * std::numbers::pi * 1320 * t));
        audio.samples.push_back(static_cast<std::int16_t>(std::lround(left * 16000)));
        audio.samples.push_back(static_cast<std::int16_t>(std::lround(right * 16000)));
    }
    return audio;
}

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(SoundgenOggFile, DecodesToEveryFrameSoundingAsItWas) {
    testing_support::TempFolder folder;
    // An odd length, not a whole number of the encoder's blocks.
    const PcmAudio source = Chord(44100 * 3 + 777, 44100);
    const std::vector<std::uint8_t> bytes = EncodeOgg(source, 0.5f);
    EXPECT_EQ(bytes, EncodeOgg(source, 0.5f)) << "the same audio gives the same bytes";
    EXPECT_LT(bytes.size(), source.samples.size() * 2 / 6) << "compressed well below the WAV";
    Write(folder.Path() / "chord.ogg", bytes);

    engine::LogCapture log;
    // Its length, as a source starting it asks, from the headers, before decoding.
    const auto measured = engine::AudioClip::FromFile(folder.Path() / "chord.ogg");
    EXPECT_EQ(measured->FrameCount(), source.samples.size() / 2);
    EXPECT_EQ(measured->Samples().size(), source.samples.size());
    const auto clip = engine::AudioClip::FromFile(folder.Path() / "chord.ogg");
    ASSERT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->Samples().size(), source.samples.size());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // A perceptual codec keeps the waveform, not the bits: the error is far
    // below the signal, in each channel.
    for (int channel = 0; channel < 2; ++channel) {
        double signal = 0, noise = 0;
        for (std::size_t i = channel; i < source.samples.size(); i += 2) {
            const double a = source.samples[i];
            const double b = clip->Samples()[i];
            signal += a * a;
            noise += (a - b) * (a - b);
        }
        EXPECT_GT(10 * std::log10(signal / noise), 25.0) << "channel " << channel;
    }
}

TEST(SoundgenOggFile, OtherRatesAndMonoAreConvertedToTheClipsFormat) {
    testing_support::TempFolder folder;
    PcmAudio mono{1, 22050, {}};
    for (int i = 0; i < 22050; ++i) {
        mono.samples.push_back(static_cast<std::int16_t>(
            std::lround(12000 * std::sin(2 * std::numbers::pi * 440 * i / 22050.0))));
    }
    Write(folder.Path() / "mono.ogg", EncodeOgg(mono, 0.3f));
    const auto clip = engine::AudioClip::FromFile(folder.Path() / "mono.ogg");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->Length(), 1.0, 0.01);
}

TEST(SoundgenOggFile, ADamagedOrForeignFileIsRefusedWithItsReason) {
    testing_support::TempFolder folder;
    const std::vector<std::uint8_t> whole = EncodeOgg(Chord(44100, 44100), 0.5f);
    Write(folder.Path() / "cut.ogg", {whole.begin(), whole.begin() + whole.size() / 2});
    Write(folder.Path() / "headers-only.ogg", {whole.begin(), whole.begin() + 200});
    Write(folder.Path() / "wave.ogg", EncodeWav(Chord(100, 44100)));
    std::ofstream(folder.Path() / "text.ogg") << "not a sound at all";
    for (const char* file :
         {"cut.ogg", "headers-only.ogg", "wave.ogg", "text.ogg", "missing.ogg"}) {
        SCOPED_TRACE(file);
        engine::LogCapture log;
        const auto clip = engine::AudioClip::FromFile(folder.Path() / file);
        EXPECT_TRUE(clip->Samples().empty());
        EXPECT_EQ(clip->Length(), 0.0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file));
    }
}

}  // namespace
}  // namespace soundgen
