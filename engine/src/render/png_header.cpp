#include "png_header.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

std::optional<PngHeader> PngHeader::Read(const std::uint8_t* bytes, std::size_t size) {
    // The signature, then the header chunk first: its length (13) and type.
    if (!bytes || size < Bytes || std::memcmp(bytes, Signature, sizeof Signature) != 0 ||
        BigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian(bytes + 16);
    const std::uint32_t height = BigEndian(bytes + 20);
    // A PNG's sides are at most 2^31 - 1; zero is no picture.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return std::nullopt;
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<JpegHeader> JpegHeader::Read(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length < 2) return std::nullopt;
        // Start of frame, of any coding but the arithmetic's extension markers.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size || length < 7) return std::nullopt;
            const int height = (bytes[at + 5] << 8) | bytes[at + 6];
            const int width = (bytes[at + 7] << 8) | bytes[at + 8];
            if (width == 0 || height == 0) return std::nullopt;
            return JpegHeader{width, height};
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // the end, or the data, before a frame
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace engine
