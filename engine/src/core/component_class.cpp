#include "engine/core/component_class.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

ComponentClass& ComponentClass::Of(const std::type_info& type) {
    // By type_index, which is equal for one class however many type_infos it
    // has; once per component, so its name hashing does not matter.
    static std::unordered_map<std::type_index, ComponentClass> classes;
    return classes[std::type_index(type)];
}

void ComponentClass::Learn(std::size_t slot, bool converts) {
    if (slot >= answers_.size()) answers_.resize(slot + 1, Converts::Unknown);
    answers_[slot] = converts ? Converts::Yes : Converts::No;
}

}  // namespace engine
