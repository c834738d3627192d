#pragma once

namespace engine {

// Simple: the whole picture; Filled: only the part FillAmount covers.
enum class ImageType { Simple, Filled };

}  // namespace engine
