/*
 * Hands out slot numbers 0, 1, 2, one per call.
 */
#include "engine/core/type_slot.h"

namespace engine::detail {

std::size_t NewTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace engine::detail
