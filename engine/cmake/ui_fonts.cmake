# The UI draws with DejaVu Sans from Debian's fonts-dejavu-core; the build
# puts both faces in the data folder, where the engine looks for them.
set(TESSARO_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(ui_fonts DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(ui_font_copies)
foreach(font ${ui_fonts})
  if(NOT EXISTS ${TESSARO_FONT_DIR}/${font})
    message(FATAL_ERROR "${TESSARO_FONT_DIR}/${font} is missing: install fonts-dejavu-core "
                        "or set TESSARO_FONT_DIR")
  endif()
  add_custom_command(OUTPUT ${TESSARO_DATA_DIR}/resources/Fonts/${font}
                     COMMAND ${CMAKE_COMMAND} -E copy ${TESSARO_FONT_DIR}/${font}
                             ${TESSARO_DATA_DIR}/resources/Fonts/${font}
                     DEPENDS ${TESSARO_FONT_DIR}/${font})
  list(APPEND ui_font_copies ${TESSARO_DATA_DIR}/resources/Fonts/${font})
endforeach()
add_custom_target(tessaro_ui_fonts ALL DEPENDS ${ui_font_copies})
