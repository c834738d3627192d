#pragma once

namespace engine {

// How a filled image grows: across from one side, or round its centre.
enum class FillMethod { Horizontal, Radial360 };

}  // namespace engine
