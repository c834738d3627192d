#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes a PNG held whole in memory into 0xRRGGBBAA pixels. The decoder
// reads only the bytes it is given and stops at the first fault: a picture
// cut short or with a damaged stream is an error, never a loop (a decoder
// that reads on past the end can spin for minutes on 207 bytes).
struct PngDecoder {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // False, with what was wrong, on a picture that is not a whole PNG or
    // whose sides pass maxSide.
    bool Decode(const std::uint8_t* bytes, std::size_t size, int maxSide, std::string& error);
};

}  // namespace engine
