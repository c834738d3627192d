/*
 * Makes a readable type name by demangling the runtime one and cutting its namespaces; if
 * demangling fails, the raw name is used.
 */
#include "infra/type_name.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace tessaro {

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer must go back through free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, but not the ones inside template arguments.
    const auto bracket = name.find('<');
    // Searching backwards from the bracket turns a::B<c::D> into B<c::D>.
    const auto colons =
        name.rfind("::", bracket == std::string::npos ? std::string::npos : bracket);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace tessaro
