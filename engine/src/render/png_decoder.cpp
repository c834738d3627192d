#include "png_decoder.h"

#include <spng.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

struct SpngContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextDeleter>;

// Ancillary chunks (text, profiles) are skipped; this keeps what a damaged
// or hostile file can make the decoder hold to the picture's own size.
constexpr std::size_t LargestChunk = std::size_t{64} * 1024 * 1024;

}  // namespace

bool PngDecoder::Decode(const std::uint8_t* bytes, std::size_t size, int maxSide,
                        std::string& error) {
    const SpngContext context(spng_ctx_new(0));
    if (!context) {
        error = "out of memory";
        return false;
    }
    const auto failed = [&](int code) {
        error = spng_strerror(code);
        return false;
    };
    const auto side = static_cast<std::uint32_t>(maxSide);
    if (const int code = spng_set_image_limits(context.get(), side, side)) return failed(code);
    if (const int code = spng_set_chunk_limits(context.get(), LargestChunk, LargestChunk)) {
        return failed(code);
    }
    if (const int code = spng_set_png_buffer(context.get(), bytes, size)) return failed(code);
    spng_ihdr header{};
    if (const int code = spng_get_ihdr(context.get(), &header)) return failed(code);
    std::size_t decodedSize = 0;
    if (const int code = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &decodedSize)) {
        return failed(code);
    }
    // Decoded straight into the pixels, then each turned from bytes R, G, B, A
    // into one number: no second copy of the picture.
    pixels.resize(decodedSize / sizeof(std::uint32_t));
    if (const int code = spng_decode_image(context.get(), pixels.data(), decodedSize,
                                           SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        pixels.clear();
        return failed(code);
    }
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    for (std::uint32_t& pixel : pixels) {
        std::uint8_t p[4];
        std::memcpy(p, &pixel, sizeof p);
        pixel = std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
                std::uint32_t{p[3]};
    }
    return true;
}

}  // namespace engine
