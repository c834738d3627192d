# A build for another CPU takes the pictures, sounds and icons a native build
# generated (the generators are the machine's programs, and what they make
# is the same anywhere); the catalogues it copies itself.
set(TESSARO_HOST_DATA_DIR "${CMAKE_SOURCE_DIR}/build/release/share/tessaro" CACHE PATH
    "share/tessaro of a native build, whose generated data this build takes")
set(TESSARO_HOST_ICON_DIR "${TESSARO_HOST_DATA_DIR}/../icons/hicolor" CACHE PATH
    "share/icons/hicolor of that native build")
if(NOT EXISTS "${TESSARO_HOST_DATA_DIR}/resources/Sprites/manifest.json")
  message(FATAL_ERROR "no generated data in ${TESSARO_HOST_DATA_DIR}: build the release preset "
                      "first (tools/cross-cpu does), or set TESSARO_HOST_DATA_DIR")
endif()
add_custom_target(tessaro_sprites ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSARO_HOST_DATA_DIR}/resources/Sprites
          ${TESSARO_DATA_DIR}/resources/Sprites
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSARO_HOST_DATA_DIR}/packaged
          ${TESSARO_DATA_DIR}/packaged
  COMMENT "Taking the native build's pictures")
add_custom_target(tessaro_sounds ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSARO_HOST_DATA_DIR}/resources/Sounds
          ${TESSARO_DATA_DIR}/resources/Sounds
  COMMENT "Taking the native build's sounds")
add_custom_target(tessaro_icons ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSARO_HOST_ICON_DIR} ${TESSARO_ICON_THEME_DIR}
  COMMENT "Taking the native build's icons")
