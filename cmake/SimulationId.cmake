# The simulation's identity: the physics source's version and a digest of
# what decides a match's bits besides the game's own code (Box2D as
# compiled, the portable maths, the float flags). A replay names it; one of
# another identity is another simulation's, never a tampered one.
# Sets the global property TESSARO_SIMULATION_ID.
set(_maths_files ${PROJECT_SOURCE_DIR}/engine/maths/src/portable_math.cpp
                 ${PROJECT_SOURCE_DIR}/engine/maths/include/engine/maths/portable_math.h)
set(_identity "box2d ${TESSARO_BOX2D_VERSION} ${TESSARO_BOX2D_DIGEST}\nflags ${TESSARO_FLOAT_FLAGS}\n")
foreach(_file ${_maths_files})
  file(READ "${_file}" _text)
  string(APPEND _identity "${_text}\n")
endforeach()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_maths_files})
string(SHA256 _digest "${_identity}")
string(SUBSTRING "${_digest}" 0 12 _digest)
set_property(GLOBAL PROPERTY TESSARO_SIMULATION_ID "box2d-${TESSARO_BOX2D_VERSION}+${_digest}")
