/*
 * Pins down the WAV encoder byte by byte, then the decoder by round trips and by files it must
 * refuse. The header is read back with small helpers of the test's own, because a round trip alone
 * would accept an encoder and a decoder that share the same error. The last test covers the step
 * before encoding, from floating-point samples to 16 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "soundgen/wav_file.h"

namespace soundgen {
namespace {

// Read independently of the code under test, so a shared mistake would show.
std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    // Goes from the highest byte down, since the lowest is stored first: 44 AC builds 0xAC, then
    // 0xAC44, which is 44100.
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return {bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4};
}

TEST(SoundWavFile, RoundTripKeepsHeaderFieldsAndSamples) {
    // Three stereo frames, so 12 bytes of data after the 44 of header, with both ends of the
    // 16-bit range among them.
    const PcmAudio stereo{2, 44100, {0, -1, 32767, -32768, 1234, -4321}};
    const std::vector<std::uint8_t> bytes = EncodeWav(stereo);

    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 56 - 8 = 48.
    EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(Le(bytes, 16, 4), 16u);
    EXPECT_EQ(Le(bytes, 20, 2), 1u);          // PCM
    EXPECT_EQ(Le(bytes, 22, 2), 2u);          // channels
    EXPECT_EQ(Le(bytes, 24, 4), 44100u);      // frames a second
    EXPECT_EQ(Le(bytes, 28, 4), 44100u * 4);  // bytes a second
    EXPECT_EQ(Le(bytes, 32, 2), 4u);          // bytes a frame
    EXPECT_EQ(Le(bytes, 34, 2), 16u);         // bits a sample
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(Le(bytes, 40, 4), 12u);
    // Little-endian two's complement, whatever the host.
    EXPECT_EQ(bytes[44 + 4], 0xFF);
    EXPECT_EQ(bytes[44 + 5], 0x7F);
    EXPECT_EQ(bytes[44 + 6], 0x00);
    EXPECT_EQ(bytes[44 + 7], 0x80);

    const PcmAudio back = DecodeWav(bytes);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 44100);
    EXPECT_EQ(back.samples, stereo.samples);
}

TEST(SoundWavFile, MonoRoundTripOfManySamples) {
    PcmAudio mono{1, 44100, {}};
    // Counts in an int because a 16-bit counter could not pass 32767 to end the loop.
    for (int i = -32768; i <= 32767; i += 7) mono.samples.push_back(static_cast<std::int16_t>(i));
    const PcmAudio back = DecodeWav(EncodeWav(mono));
    EXPECT_EQ(back.channels, 1);
    EXPECT_EQ(back.samples, mono.samples);
}

TEST(SoundWavFile, RefusesBrokenFiles) {
    const std::vector<std::uint8_t> good = EncodeWav({1, 44100, {1, 2, 3, 4}});

    std::vector<std::uint8_t> truncated = good;
    // The data chunk still claims 8 bytes, but only 5 are left.
    truncated.resize(good.size() - 3);
    EXPECT_THROW(DecodeWav(truncated), std::runtime_error);

    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    EXPECT_THROW(DecodeWav(notRiff), std::runtime_error);

    std::vector<std::uint8_t> eightBit = good;
    // Offset 34 is the low byte of the bits per sample.
    eightBit[34] = 8;
    EXPECT_THROW(DecodeWav(eightBit), std::runtime_error);

    EXPECT_THROW(EncodeWav({2, 44100, {1, 2, 3}}), std::runtime_error);  // half a frame
}

TEST(SoundWavFile, ConversionRoundsAndSaturates) {
    // The scale is 32767 both ways, so -1.0 gives -32767 and -32768 is not produced. The sixth
    // value lands just over half a step and rounds up to 1; -0.25 gives -8191.75, which rounds to
    // -8192.
    const std::vector<double> in{0.0, 1.0, -1.0, 1.7, -3.0, 0.5 / 32767.0 + 1e-9, -0.25};
    const std::vector<std::int16_t> expected{0, 32767, -32767, 32767, -32767, 1, -8192};
    EXPECT_EQ(ToPcm16(in), expected);
}

}  // namespace
}  // namespace soundgen
