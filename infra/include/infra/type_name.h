#pragma once

#include <string>
#include <typeinfo>

namespace tessaro {

// The unqualified name of a type as written in code ("GameManager").
std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

}  // namespace tessaro
