# Box2D, compiled here from Debian's source package (tools/install-deps
# fetches it) with the project's float flags, so that the desktop, the
# browser and any other CPU run one physics: a replay is proof only if every
# build computes the same bits, and a system libbox2d built with FMA does not.
#
# The copy the build compiles differs from the source in two ways:
# - its trigonometry is the project's portable maths (the C libraries'
#   sinf, cosf and atan2f differ between machines in their last bits);
# - its profiling clock is compiled out (b2_timer.h is ours: it read the
#   time of day seven times an island for figures nothing reads).
# The rope, which nothing here uses, is left out with its expf.
#
# Defines tessaro_box2d (alias box2d::box2d), TESSARO_BOX2D_VERSION (the
# Debian source version) and TESSARO_BOX2D_DIGEST (of the copy compiled).

set(TESSARO_BOX2D_SOURCE "${PROJECT_SOURCE_DIR}/build/sources/box2d" CACHE PATH
    "Debian's box2d source package, as tools/deb-source fetches it")

set(_fetched "${TESSARO_BOX2D_SOURCE}/.fetched")
file(GLOB _trees LIST_DIRECTORIES true "${TESSARO_BOX2D_SOURCE}/box2d-*")
list(FILTER _trees EXCLUDE REGEX "\\.(tar|dsc|gz|xz)")
if(NOT EXISTS "${_fetched}" OR NOT _trees)
  message(FATAL_ERROR "no Box2D source in ${TESSARO_BOX2D_SOURCE}: run tools/install-deps "
                      "(it fetches Debian's box2d source package there), or set TESSARO_BOX2D_SOURCE")
endif()
list(GET _trees 0 _tree)
file(STRINGS "${_fetched}" TESSARO_BOX2D_VERSION LIMIT_COUNT 1)
string(REGEX REPLACE "^box2d_" "" TESSARO_BOX2D_VERSION "${TESSARO_BOX2D_VERSION}")

include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
set(_copy "${CMAKE_BINARY_DIR}/box2d")
file(GLOB_RECURSE _headers RELATIVE "${_tree}" CONFIGURE_DEPENDS "${_tree}/include/box2d/*.h")
file(GLOB_RECURSE _sources RELATIVE "${_tree}" CONFIGURE_DEPENDS "${_tree}/src/*.cpp" "${_tree}/src/*.h")
list(REMOVE_ITEM _headers include/box2d/b2_timer.h include/box2d/b2_rope.h)
list(REMOVE_ITEM _sources src/common/b2_timer.cpp src/rope/b2_rope.cpp)

set(_digest_input "")
set(_compiled "")
foreach(_file ${_headers} ${_sources})
  file(READ "${_tree}/${_file}" _text)
  string(REGEX REPLACE "([^A-Za-z0-9_])sinf\\(" "\\1engine::PortableMath::Sin(" _text "${_text}")
  string(REGEX REPLACE "([^A-Za-z0-9_])cosf\\(" "\\1engine::PortableMath::Cos(" _text "${_text}")
  string(REGEX REPLACE "([^A-Za-z0-9_])atan2f\\(" "\\1engine::PortableMath::Atan2(" _text "${_text}")
  if(_file STREQUAL "include/box2d/b2_math.h")
    string(REPLACE "#include <math.h>\n" "#include <math.h>\n\n#include \"engine/maths/portable_math.h\"\n"
           _text "${_text}")
    # A rotation's sine and cosine share their reduction.
    string(REPLACE "s = engine::PortableMath::Sin(angle);\n\t\tc = engine::PortableMath::Cos(angle);"
           "engine::PortableMath::SinCos(angle, s, c);" _text "${_text}")
    string(REGEX MATCHALL "SinCos\\(angle, s, c\\)" _rotations "${_text}")
    list(LENGTH _rotations _rotations)
    if(NOT _rotations EQUAL 2 OR NOT _text MATCHES "PortableMath::Atan2" OR _text MATCHES "sinf|cosf|atan2f")
      message(FATAL_ERROR "${_tree}/${_file}: its trigonometry is not where this build expects it "
                          "(a new Box2D?): cmake/Box2D.cmake must be brought up to it")
    endif()
  endif()
  # Written only when changed, so that a new configure rebuilds nothing.
  tessaro_write_if_changed("${_copy}/${_file}" "${_text}")
  string(APPEND _digest_input "${_file}\n${_text}\n")
  if(_file MATCHES "\\.cpp$")
    list(APPEND _compiled "${_copy}/${_file}")
  endif()
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/cmake/box2d/b2_timer.h" "${_copy}/include/box2d/b2_timer.h" COPYONLY)
file(READ "${PROJECT_SOURCE_DIR}/cmake/box2d/b2_timer.h" _timer)
string(APPEND _digest_input "b2_timer.h\n${_timer}\n")
string(SHA256 TESSARO_BOX2D_DIGEST "${_digest_input}")

add_library(tessaro_box2d ${_layer_kind} ${_compiled})
add_library(box2d::box2d ALIAS tessaro_box2d)
set_property(GLOBAL APPEND PROPERTY TESSARO_LAYERS tessaro_box2d)
set_target_properties(tessaro_box2d PROPERTIES INSTALL_RPATH "$ORIGIN" POSITION_INDEPENDENT_CODE ON)
target_include_directories(tessaro_box2d SYSTEM PUBLIC "${_copy}/include")
target_include_directories(tessaro_box2d PRIVATE "${_copy}/src")
target_link_libraries(tessaro_box2d PUBLIC tessaro_maths PRIVATE tessaro_float_options tessaro_sanitizers)
# What a phone downloads: the browser's copy is built for size, as its other
# libraries are (the optimiser keeps to IEEE arithmetic at every level, so
# the bits are the same).
if(EMSCRIPTEN)
  target_compile_options(tessaro_box2d PRIVATE -Os)
endif()
if(_layer_kind STREQUAL "SHARED")
  target_compile_definitions(tessaro_box2d PUBLIC B2_SHARED)
endif()
