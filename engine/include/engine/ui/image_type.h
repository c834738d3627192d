#pragma once

namespace engine {

// Simple: the whole picture; Filled: only the part FillAmount covers; Sliced:
// the sprite's corners at their own size, its edges and middle stretched.
enum class ImageType { Simple, Filled, Sliced };

}  // namespace engine
