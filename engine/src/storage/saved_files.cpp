/*
 * Keeps a process-wide tally in a function-local static, raised by Written and read by WriteCount.
 */
#include "engine/storage/saved_files.h"

namespace engine {
namespace {

std::uint64_t& Count() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

void SavedFiles::Written() { ++Count(); }

std::uint64_t SavedFiles::WriteCount() { return Count(); }

}  // namespace engine
