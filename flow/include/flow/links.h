#pragma once

#include <string_view>

namespace tessaro {

// Pages of this game and its siblings; set by the build (flow/CMakeLists.txt).
struct Links {
    static constexpr std::string_view TessaroUrl = TESSARO_LINK_TESSARO;
    static constexpr std::string_view PellmorUrl = TESSARO_LINK_PELLMOR;
    static constexpr std::string_view QuillanUrl = TESSARO_LINK_QUILLAN;
    static constexpr std::string_view TessaroPlatformUrl = TESSARO_LINK_TESSARO_PLATFORM;
    static constexpr std::string_view PellmorPlatformUrl = TESSARO_LINK_PELLMOR_PLATFORM;
    static constexpr std::string_view QuillanPlatformUrl = TESSARO_LINK_QUILLAN_PLATFORM;
};

}  // namespace tessaro
