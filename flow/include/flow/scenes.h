#pragma once

#include <cstdint>

namespace tessaro {

// The four scenes: named like the enumerators, at the build index of their value.
enum class Scenes : std::int32_t { Init = 0, Home = 1, Game = 2, GameOver = 3 };

const char* ToString(Scenes scene);

}  // namespace tessaro
