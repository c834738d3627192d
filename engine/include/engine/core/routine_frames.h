#pragma once

#include <cstddef>

namespace engine {

// Where routines' coroutine frames live: blocks of a few sizes, kept when a
// routine ends and handed to the next routine of that size, so that the
// routines a match starts at every throw and hit stop costing a heap
// allocation each once play is under way. Larger frames go to the heap.
// Per thread: a routine ends on the thread that started it.
class RoutineFrames {
public:
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's build frees every frame as it ends, so that a
    // use of a routine after its end is caught, not hidden by a reuse.
    static constexpr bool Recycling = false;
#else
    static constexpr bool Recycling = true;
#endif
    // Blocks are rounded up to a multiple of this, up to the largest kept.
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t LargestKept = 2048;
    // Kept per size, beyond which ended frames go back to the heap.
    static constexpr std::size_t KeptPerSize = 128;

    static void* Allocate(std::size_t bytes);
    static void Free(void* frame, std::size_t bytes) noexcept;
    // Blocks kept on this thread, waiting for a routine.
    static std::size_t Kept();
};

}  // namespace engine
