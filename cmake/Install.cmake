# `cmake --install` lays the game out as the build tree already does: the
# program in bin/, its data in share/tessaro/, the desktop entry and the icons
# where the desktop looks for them. Only what a player needs is installed.
include(GNUInstallDirs)

# The program looks for its data at <its folder>/../share/tessaro and nowhere else.
file(RELATIVE_PATH tessaro_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/tessaro)
if(NOT tessaro_data_from_bin STREQUAL "../share/tessaro")
  message(FATAL_ERROR "The game finds its data at ../share/tessaro beside its program, but "
                      "CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and "
                      "CMAKE_INSTALL_DATADIR=${CMAKE_INSTALL_DATADIR} put it at "
                      "${tessaro_data_from_bin}")
endif()

# Stripped as installed, whether or not --strip is given: a player needs no
# symbols, and they are a fifth of the program. The build tree keeps them.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS tessaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Built as shared libraries, the layers go where only the program looks for them.
if(TESSARO_SHARED_LAYERS)
  get_property(tessaro_layers GLOBAL PROPERTY TESSARO_LAYERS)
  install(TARGETS ${tessaro_layers} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tessaro)
  file(RELATIVE_PATH tessaro_layers_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_LIBDIR}/tessaro)
  set_target_properties(tessaro PROPERTIES INSTALL_RPATH "$ORIGIN/${tessaro_layers_from_bin}")
endif()
# The whole data folder as the build made it: catalogues, sprites, sounds, fonts, packaged.
install(DIRECTORY ${TESSARO_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaro
        PATTERN .keep EXCLUDE)
install(FILES ${TESSARO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TESSARO_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
