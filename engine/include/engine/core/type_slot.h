#pragma once

#include <cstddef>

namespace engine {
namespace detail {

std::size_t NewTypeSlot();

}  // namespace detail

// A small number of the type's own, the same for the whole process: the
// index of the type in tables kept per type (component lists, known casts).
template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = detail::NewTypeSlot();
    return slot;
}

}  // namespace engine
