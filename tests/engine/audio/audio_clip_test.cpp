/*
 * Builds small sound files byte by byte, loads them as clips and checks their channels, length and
 * samples; a built Ogg file and raw sample vectors go through the same checks. The Put helpers
 * write the header fields, and the two WAV writers compute the chunk sizes, which must match the
 * bytes that follow. Clips come out as interleaved 16-bit samples at 44100 frames a second,
 * whatever the source rate. A source that cannot be used still gives a clip, an empty one, and
 * logs one error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// WAV fields are little-endian. Shifting writes the lowest byte first on any machine: 0x12345678
// becomes 78 56 34 12.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A PCM WAV file written byte by byte, so the decoder meets a real header.
void WriteWav(const std::filesystem::path& path, int channels, int rate, int bits,
              const std::string& data) {
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header and then the samples, so 36 plus the data.
    Put32(out, static_cast<std::uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(out, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(out, static_cast<std::uint16_t>(bits));
    out += "data";
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // caller opens it.
    std::ofstream(path, std::ios::binary) << out;
}

std::string Pcm16(const std::vector<std::int16_t>& samples) {
    std::string out;
    // The cast keeps the bit pattern, so -1 is written as FF FF.
    for (const std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

TEST(AudioClipTest, WavFilesDecodeToSixteenBitAt44100) {
    struct Case {
        const char* name;
        int channels;
        int rate;
        int bits;
        int frames;
        int expectedChannels;
    };
    const Case cases[] = {
        {"mono16", 1, 44100, 16, 4410, 1},
        {"stereo16", 2, 44100, 16, 4410, 2},
        {"mono8_22k", 1, 22050, 8, 2205, 1},
        {"stereo16_48k", 2, 48000, 16, 4800, 2},
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string data;
        for (int i = 0; i < c.frames * c.channels; ++i) {
            if (c.bits == 8) {
                // Eight-bit WAV samples are unsigned with silence at 128, so these run from 128 to
                // 177.
                data.push_back(static_cast<char>(128 + (i % 50)));
            } else {
                // The ramp passes 32767 in the stereo files and wraps. That does no harm, as this
                // test checks the shape and length of the clip and not its values.
                Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(i * 7 - 3000)));
            }
        }
        const auto path = folder.Path() / (std::string(c.name) + ".wav");
        WriteWav(path, c.channels, c.rate, c.bits, data);
        LogCapture log;
        const auto clip = AudioClip::FromFile(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->Channels(), c.expectedChannels);
        // Every file holds 0.1 s; resampling may round by a few frames.
        EXPECT_NEAR(clip->Length(), 0.1, 0.002);
        // Samples are interleaved, so their number is the frames times the channels.
        EXPECT_EQ(clip->Samples().size(),
                  clip->FrameCount() * static_cast<std::size_t>(c.expectedChannels));
    }
}

TEST(AudioClipTest, SixteenBitAt44100KeepsEverySample) {
    // Includes both ends of the 16-bit range. The file is already 16-bit at 44100, so nothing may
    // be scaled or resampled, and 8 stereo samples make 4 frames.
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234, -4321, 7};
    testing_support::TempFolder folder;
    WriteWav(folder.Path() / "exact.wav", 2, 44100, 16, Pcm16(samples));
    const auto clip = AudioClip::FromFile(folder.Path() / "exact.wav");
    EXPECT_EQ(clip->Samples(), samples);
    EXPECT_EQ(clip->FrameCount(), 4u);
}

// Mono IMA ADPCM whose one block holds 65 frames, of which the fact chunk
// says only the first `frames` are sound.
void WriteImaAdpcm(const std::filesystem::path& path, std::uint32_t frames) {
    // 4 bytes of block header, which carry the first sample, and 32 bytes of two nibbles each: 1 +
    // 64 = 65 frames.
    constexpr std::uint16_t BlockAlign = 36;
    std::string block;
    Put16(block, 0);     // the first sample
    block.push_back(0);  // step index
    block.push_back(0);
    // A nibble of 7 is the largest upward step, its sign bit being clear, so the decoded samples
    // rise.
    block.append(BlockAlign - 4, static_cast<char>(0x77));  // a steady climb
    std::string out = "RIFF";
    // "WAVE" takes 4 bytes, the format chunk 8 + 20, the fact chunk 8 + 4 and the data header 8.
    // With the 36-byte block that makes 88.
    Put32(out, static_cast<std::uint32_t>(4 + 28 + 12 + 8 + block.size()));
    out += "WAVEfmt ";
    Put32(out, 20);
    // Format tag 0x11 is IMA ADPCM. It needs 2 bytes more than the plain format chunk, for the
    // frames per block, hence the chunk size of 20.
    Put16(out, 0x11);
    Put16(out, 1);
    Put32(out, 44100);
    Put32(out, 44100 * BlockAlign / 65);
    Put16(out, BlockAlign);
    Put16(out, 4);
    Put16(out, 2);
    Put16(out, 65);  // frames per block
    out += "fact";
    Put32(out, 4);
    Put32(out, frames);
    out += "data";
    Put32(out, static_cast<std::uint32_t>(block.size()));
    out += block;
    std::ofstream(path, std::ios::binary) << out;
}

TEST(AudioClipTest, CompressedWavKeepsItsTrueLength) {
    testing_support::TempFolder folder;
    // Both files carry the same block. In this one the fact chunk leaves the last 15 of the 65
    // frames out as padding.
    WriteImaAdpcm(folder.Path() / "padded.wav", 50);
    WriteImaAdpcm(folder.Path() / "whole.wav", 65);
    LogCapture log;
    const auto padded = AudioClip::FromFile(folder.Path() / "padded.wav");
    const auto whole = AudioClip::FromFile(folder.Path() / "whole.wav");
    EXPECT_EQ(padded->FrameCount(), 50u);
    EXPECT_EQ(whole->FrameCount(), 65u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Decoded, not silence: the nibbles climb from the first sample.
    EXPECT_GT(whole->Samples().back(), whole->Samples().front());
    // Trimming must take frames from the end only, so the shorter clip equals the first 50 samples
    // of the whole one.
    const std::vector<std::int16_t> head(whole->Samples().begin(), whole->Samples().begin() + 50);
    EXPECT_EQ(padded->Samples(), head);
}

// The built music: its length read from its headers before decoding is the
// length it decodes to, every frame whole, at the clip's own rate.
TEST(AudioClipTest, TheOggMusicDecodesToTheLengthItsHeadersGive) {
    const std::filesystem::path music =
        std::filesystem::path(TESSARO_TEST_DATA_DIR) / "resources" / "Sounds" / "music_loop.ogg";
    ASSERT_TRUE(std::filesystem::exists(music)) << music;
    LogCapture log;
    const auto measured = AudioClip::FromFile(music);
    // The frame count is taken before any samples are asked for; the samples must then number
    // exactly twice as many, one per channel.
    const std::size_t frames = measured->FrameCount();
    // More frames than the sample rate means the music lasts over a second.
    EXPECT_GT(frames, static_cast<std::size_t>(AudioClip::SampleRate));
    EXPECT_EQ(measured->Channels(), 2) << "decoded as it is measured";
    const auto decoded = AudioClip::FromFile(music);
    ASSERT_EQ(decoded->Samples().size(), frames * 2);
    EXPECT_EQ(decoded->Channels(), 2);
    EXPECT_EQ(decoded->Samples(), measured->Samples());
    EXPECT_NE(*std::max_element(decoded->Samples().begin(), decoded->Samples().end()), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(AudioClipTest, ABadFileLogsOneErrorAndGivesAnEmptyClip) {
    testing_support::TempFolder folder;
    // This file exists but holds no sound, while missing.wav is never created; opening and
    // decoding failures must end alike.
    std::ofstream(folder.Path() / "garbage.wav") << "this is not a sound";
    for (const char* file : {"missing.wav", "garbage.wav"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        const auto clip = AudioClip::FromFile(folder.Path() / file);
        // A failed load still returns a clip object, so callers can ask for its length or samples
        // without testing for null.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Length(), 0.0);
        EXPECT_TRUE(clip->Samples().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file));
    }
}

// A WAV whose data chunk claims four gigabytes would be allocated at that
// size before a byte of it is read: its chunks are measured against the file.
TEST(AudioClipTest, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeDecoding) {
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "claims.wav";
    WriteWav(path, 1, 44100, 16, Pcm16({1, 2, 3, 4}));
    {
        // The data chunk's length, the last four bytes before its samples.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // The header is 44 bytes, with the data length at offset 40. The bytes FC FF FF FF read as
        // 4294967292, while the file holds 44 + 8 = 52. The enclosing block closes the stream, so
        // the change is on disk before the clip is loaded.
        file.seekp(40);
        const char claim[4] = {'\xfc', '\xff', '\xff', '\xff'};
        file.write(claim, 4);
    }
    LogCapture log;
    const auto clip = AudioClip::FromFile(path);
    EXPECT_EQ(clip->Length(), 0.0);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "its data chunk claims 4294967292 bytes, past the end of the file (52 bytes)"))
        << log.Lines()[0].message;
}

TEST(AudioClipTest, SamplesMakeAClipOfTheirLength) {
    struct Case {
        int channels;
        int rate;
        std::size_t count;
        double length;
        int expectedChannels;
        std::size_t errors;
    };
    // The count is of samples, not frames: 44100 of them in stereo are 22050 frames, or 0.5 s.
    // Three channels or a rate of zero are refused with one error, and the empty clip then reports
    // one channel.
    const Case cases[] = {
        {1, 44100, 44100, 1.0, 1, 0}, {2, 44100, 44100, 0.5, 2, 0}, {1, 22050, 22050, 1.0, 1, 0},
        {3, 44100, 300, 0.0, 1, 1},   {1, 0, 300, 0.0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
        LogCapture log;
        const auto clip = AudioClip::FromSamples(std::vector<std::int16_t>(c.count, 100),
                                                 c.channels, c.rate, "tone");
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Channels(), c.expectedChannels);
        // The tolerance leaves room for the few frames that resampling from 22050 may gain or
        // lose.
        EXPECT_NEAR(clip->Length(), c.length, 0.002);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
}

}  // namespace
