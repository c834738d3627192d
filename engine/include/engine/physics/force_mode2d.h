#pragma once

namespace engine {

// Force: applied over the next step (units of mass × acceleration).
// Impulse: changes the velocity at once (units of mass × velocity).
enum class ForceMode2D { Force, Impulse };

}  // namespace engine
