/*
 * Recycles coroutine frames through per-thread free lists, one for each size step of Granule bytes
 * up to LargestKept. Allocate pops a block of the right step or asks the heap for a full step, and
 * Free pushes blocks back until a list holds KeptPerSize. Larger frames use the heap directly, as
 * do all frames when Recycling is off or the thread's lists are gone.
 */
#include "engine/core/routine_frames.h"

#include <array>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t Sizes = RoutineFrames::LargestKept / RoutineFrames::Granule;

// Set as the thread's blocks go at its exit: a routine ending later still
// frees its frame, straight to the heap. Trivial, so it outlives them.
thread_local bool keptGone = false;

struct KeptBlocks {
    std::array<std::vector<void*>, Sizes> free;
    ~KeptBlocks() {
        keptGone = true;
        for (auto& blocks : free) {
            for (void* block : blocks) ::operator delete(block);
        }
    }
};

KeptBlocks* ThisThread() {
    if (keptGone) return nullptr;
    thread_local KeptBlocks kept;
    return &kept;
}

// 0 for sizes kept, counted from the smallest; Sizes for the rest.
std::size_t SizeClass(std::size_t bytes) {
    if (bytes == 0 || bytes > RoutineFrames::LargestKept) return Sizes;
    // Were Granule 64, sizes 1 to 64 would give 0 and 65 would give 1.
    return (bytes - 1) / RoutineFrames::Granule;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t bytes) {
    const std::size_t size = SizeClass(bytes);
    KeptBlocks* kept = Recycling && size != Sizes ? ThisThread() : nullptr;
    // Rounded up even with no list at hand, since another thread may free this block into its own
    // list, where it must fit every size of the class.
    if (!kept) return ::operator new(size == Sizes ? bytes : (size + 1) * Granule);
    std::vector<void*>& blocks = kept->free[size];
    if (!blocks.empty()) {
        void* block = blocks.back();
        blocks.pop_back();
        return block;
    }
    return ::operator new((size + 1) * Granule);
}

void RoutineFrames::Free(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    const std::size_t size = SizeClass(bytes);
    KeptBlocks* kept = Recycling && size != Sizes ? ThisThread() : nullptr;
    if (kept) {
        std::vector<void*>& blocks = kept->free[size];
        if (blocks.size() < KeptPerSize) {
            if (blocks.capacity() == 0) {
                try {
                    // Room for the full KeptPerSize is taken once, so the push_back below never
                    // reallocates and cannot throw out of this noexcept function.
                    blocks.reserve(KeptPerSize);
                } catch (...) {
                    ::operator delete(frame);
                    return;
                }
            }
            blocks.push_back(frame);
            return;
        }
    }
    ::operator delete(frame);
}

std::size_t RoutineFrames::Kept() {
    const KeptBlocks* kept = ThisThread();
    std::size_t count = 0;
    if (kept) {
        for (const auto& blocks : kept->free) count += blocks.size();
    }
    return count;
}

}  // namespace engine
