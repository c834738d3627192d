/*
 * Holds opaque colours as packed integers and turns such an integer into fixed-width hex text.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace testing_support::rgba {

// Packed 0xRRGGBBAA, as textures and canvases speak.
inline constexpr std::uint32_t Red = 0xff0000ff;
inline constexpr std::uint32_t Green = 0x00ff00ff;
inline constexpr std::uint32_t Blue = 0x0000ffff;
inline constexpr std::uint32_t White = 0xffffffff;
inline constexpr std::uint32_t Black = 0x000000ff;

inline std::string Hex(std::uint32_t rgba) {
    // Room for "0x", eight zero-padded digits and the terminating null: Red gives "0xff0000ff".
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", rgba);
    return text;
}

}  // namespace testing_support::rgba
