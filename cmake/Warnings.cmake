# Every target of the project gets the same warnings, float flags and, when
# asked, sanitizers; Box2D, compiled here too, the float flags and sanitizers.
add_library(tessaro_options INTERFACE)
add_library(tessaro_float_options INTERFACE)
add_library(tessaro_sanitizers INTERFACE)
target_link_libraries(tessaro_options INTERFACE tessaro_float_options tessaro_sanitizers)
target_compile_options(tessaro_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
# No fused multiply-adds where the source has two operations, on any CPU
# (GCC contracts by default, and arm64 always has FMA): a replay made in the
# browser or on a phone must come out to the same bits on the desktop. They
# are part of the simulation's identity.
set(TESSARO_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
target_compile_options(tessaro_float_options INTERFACE ${TESSARO_FLOAT_FLAGS})
# GCC 12 reports std::string concatenations at -O3 as overlapping copies (a
# known false positive in its -Wrestrict).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tessaro_options INTERFACE -Wno-restrict)
endif()
# The browser's toolchain (clang 14) has only the experimental coroutine
# header, and says so at every routine.
if(EMSCRIPTEN)
  target_compile_options(tessaro_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(TESSARO_WERROR)
  target_compile_options(tessaro_options INTERFACE -Werror)
endif()
# Every library instrumented for libFuzzer's coverage; only the fuzz targets
# link its driver (fuzz/CMakeLists.txt).
if(TESSARO_FUZZ)
  # Clang 14 cannot emit routines (coroutines) instrumented for coverage
  # with its function-type check: that one check is left out.
  set(_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
            -fno-omit-frame-pointer)
  target_compile_options(tessaro_sanitizers INTERFACE ${_fuzz})
  target_link_options(tessaro_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(TESSARO_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(tessaro_sanitizers INTERFACE ${_san})
  target_link_options(tessaro_sanitizers INTERFACE ${_san})
endif()

# Sanitized code is large (a test program is 200 MB when it holds every layer),
# so the sanitizer build shares the layers between its programs instead.
option(TESSARO_SHARED_LAYERS "Build the layers as shared libraries" OFF)
if(TESSARO_SHARED_LAYERS)
  set(_layer_kind SHARED)
else()
  set(_layer_kind STATIC)
endif()

# tessaro_library(NAME folder SOURCES... [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# One library per folder; headers under <folder>/include are public.
function(tessaro_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} ${_layer_kind} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY TESSARO_LAYERS ${name})
  # Installed beside each other, the layers find one another where they lie.
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE tessaro_options ${ARG_PRIVATE_LINK})
endfunction()
