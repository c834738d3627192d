#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

// What is known of one class of component: the types (by TypeSlot) it does
// or does not convert to, learnt the first time each is asked. One record per
// class for the whole process.
class ComponentClass {
public:
    enum class Converts : std::uint8_t { Unknown, Yes, No };

    static ComponentClass& Of(const std::type_info& type);

    Converts To(std::size_t slot) const {
        return slot < answers_.size() ? answers_[slot] : Converts::Unknown;
    }
    void Learn(std::size_t slot, bool converts);

private:
    std::vector<Converts> answers_;
};

}  // namespace engine
