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
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
