#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// A PNG's size as its header chunk gives it, read without decoding anything,
// so that a picture can be measured (and refused) before it is decoded.
struct PngHeader {
    // Signature and header chunk: what the size is read from.
    static constexpr std::size_t Bytes = 24;

    int width = 0;
    int height = 0;

    // Nothing unless the bytes open with a PNG signature and header chunk.
    static std::optional<PngHeader> Read(const std::uint8_t* bytes, std::size_t size);
};

// A JPEG's size as its frame header gives it, found among the segments that
// open the file; nothing when the bytes are not a JPEG's or hold no frame header.
struct JpegHeader {
    int width = 0;
    int height = 0;

    static std::optional<JpegHeader> Read(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace engine
