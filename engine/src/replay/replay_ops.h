#pragma once

#include <cstdint>

// The replay stream's frame operations, shared by its writer and its reader.
namespace engine::replay_ops {

// A frame of its own: the low two bits say how its duration is told.
inline constexpr std::uint8_t DurationSame = 0;     // as the frame before
inline constexpr std::uint8_t DurationOther = 1;    // as the other of the two latest durations
inline constexpr std::uint8_t DurationLiteral = 2;  // its change, in ticks
inline constexpr std::uint8_t DurationMillis = 3;   // its change, in whole milliseconds
inline constexpr long long TicksPerMilli = 705'600;
inline constexpr std::uint8_t DurationMask = 3;
inline constexpr std::uint8_t HasInput = 1 << 2;
inline constexpr std::uint8_t HasSystem = 1 << 3;
inline constexpr std::uint8_t HasTick = 1 << 4;
inline constexpr std::uint8_t HasRealTime = 1 << 5;
inline constexpr std::uint8_t HasExtras = 1 << 6;
// 1nnnnnnn: n + 1 frames that read nothing new, then one duration bit each
// (0 same, 1 other), least significant first.
inline constexpr std::uint8_t Run = 1 << 7;
inline constexpr int MaxRun = 128;

inline constexpr std::uint8_t ExtraScreen = 1 << 0;
inline constexpr std::uint8_t ExtraShared = 1 << 1;
inline constexpr std::uint8_t ExtraCheckpoint = 1 << 2;
// The shared values are all whole multiples of 2^-24 in [0, 1): three bytes each.
inline constexpr std::uint8_t ExtraShared24 = 1 << 3;

// A clock is told by how far it is from where the frames since its last
// value would put it; a checkpoint, by how far each value moved since the last.

inline constexpr std::uint8_t InputDown = 1 << 0;
inline constexpr std::uint8_t InputUp = 1 << 1;
inline constexpr std::uint8_t InputHeld = 1 << 2;
inline constexpr std::uint8_t InputBack = 1 << 3;
inline constexpr std::uint8_t InputMovedWhole = 1 << 4;  // by whole pixels: two signed varints
inline constexpr std::uint8_t InputMovedExact = 1 << 5;  // two raw floats

inline constexpr std::uint8_t SystemPause = 1 << 0;
inline constexpr std::uint8_t SystemPaused = 1 << 1;
inline constexpr std::uint8_t SystemQuit = 1 << 2;

}  // namespace engine::replay_ops
