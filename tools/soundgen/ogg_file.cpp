/*
 * Compresses 16-bit PCM to an Ogg Vorbis stream in memory. EncodeOgg checks the sample count, then
 * drives one Encoder in a fixed order: Headers once, Frames for each block, and Frames with zero
 * frames to finish. Samples pass through libvorbis as blocks and packets, libogg gathers the
 * packets into pages, and Put appends each finished page to the output.
 */
#include "soundgen/ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// Fixed, so that two builds write the same bytes.
constexpr int StreamSerial = 0x7e55a40;
constexpr int FramesPerBlock = 4096;

// libvorbis's state, cleared in the reverse order of its set-up.
class Encoder {
public:
    Encoder(const PcmAudio& audio, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, audio.channels, audio.sampleRate, quality) != 0) {
            // The destructor does not run when a constructor throws, so info_ is cleared by hand.
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder refuses " +
                                     std::to_string(audio.channels) + " channels at " +
                                     std::to_string(audio.sampleRate) + " Hz");
        }
        vorbis_comment_init(&comment_);
        // Order matters: the analysis state is built on info_, and the block on the analysis
        // state.
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, StreamSerial);
    }
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The library structs hold raw pointers, so a copy would free the same memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Headers(std::vector<std::uint8_t>& out) {
        // A Vorbis decoder needs these three packets, in this order, before any audio.
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio starts on a page of its own.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) Put(out, page);
    }

    // Frames of interleaved samples; none at all ends the stream.
    void Frames(const std::int16_t* samples, int frames, int channels,
                std::vector<std::uint8_t>& out) {
        if (frames > 0) {
            // The library owns this buffer, with one array per channel, so the interleaved samples
            // are split up here.
            float** buffer = vorbis_analysis_buffer(&dsp_, frames);
            for (int i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // Scales to -1 up to just under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
                    buffer[c][i] = static_cast<float>(samples[i * channels + c]) / 32768.0f;
                }
            }
        }
        // A count of zero tells the library that the input has ended.
        vorbis_analysis_wrote(&dsp_, frames);
        // Blocks do not match the calls one to one: a call may yield none while the library waits
        // for more input, or several.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) Put(out, page);
            }
        }
        // Pushes out the last page even if it is only partly full.
        if (frames == 0) {
            ogg_page page;
            while (ogg_stream_flush(&stream_, &page) != 0) Put(out, page);
        }
    }

private:
    static void Put(std::vector<std::uint8_t>& out, const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const PcmAudio& audio, float quality) {
    // Testing the channel count first keeps the remainder from dividing by zero; 5 samples in 2
    // channels are refused.
    if (audio.channels < 1 || audio.samples.size() % static_cast<std::size_t>(audio.channels)) {
        throw std::runtime_error("torn audio: " + std::to_string(audio.samples.size()) +
                                 " samples in " + std::to_string(audio.channels) + " channels");
    }
    Encoder encoder(audio, quality);
    std::vector<std::uint8_t> out;
    encoder.Headers(out);
    const int total = static_cast<int>(audio.samples.size()) / audio.channels;
    for (int at = 0; at < total; at += FramesPerBlock) {
        // The last block takes what is left: 10000 frames go in as 4096, 4096 and 1808.
        const int frames = std::min(FramesPerBlock, total - at);
        encoder.Frames(audio.samples.data() + static_cast<std::size_t>(at) * audio.channels, frames,
                       audio.channels, out);
    }
    // Needed even after a full last block, or the stream would lack its end.
    encoder.Frames(nullptr, 0, audio.channels, out);
    return out;
}

}  // namespace soundgen
