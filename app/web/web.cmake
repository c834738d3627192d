# The browser build: one folder any web server can serve, holding our own
# page, the program (.js and .wasm) and its packed data (.data).
add_executable(tessaro ${CMAKE_CURRENT_SOURCE_DIR}/src/web_main.cpp)
target_link_libraries(tessaro PRIVATE tessaro_options tessaro_app)
set_target_properties(tessaro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TESSARO_WEB_SITE_DIR} SUFFIX ".js")
# SDL2's own script calls two of emscripten's helpers that only its port
# would bring in. Named in a file: a "$" on the command line is the shell's.
set(sdl2_js_funcs ${CMAKE_CURRENT_BINARY_DIR}/sdl2_js_funcs.txt)
file(WRITE ${sdl2_js_funcs} "$autoResumeAudioContext\n$dynCall\n")
target_link_options(tessaro PRIVATE
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl2_js_funcs}
  # The data a native build generated, where the program looks for it: the
  # share/tessaro folder beside its own (the page's root).
  "SHELL:--preload-file ${TESSARO_HOST_DATA_DIR}@/share/tessaro"
  # The browser's own storage behind the user data folder.
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency
  # The browser's fetch hands its answers to the program in memory it allocates.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMAX_WEBGL_VERSION=2)
# Packed again whenever the native build changes the data.
file(GLOB_RECURSE host_data CONFIGURE_DEPENDS ${TESSARO_HOST_DATA_DIR}/*)
set_property(TARGET tessaro APPEND PROPERTY LINK_DEPENDS ${host_data})
# The page is ours, not emscripten's: it loads tessaro.js itself. Its icons
# are the desktop's, painted by the native build.
set(TESSARO_WEB_ICON_DIR "${CMAKE_SOURCE_DIR}/build/release/share/icons/hicolor" CACHE PATH
    "The native build's icon theme folder, whose icons the page uses")
set(web_icons)
foreach(size 64 192 512)
  set(icon ${TESSARO_WEB_ICON_DIR}/${size}x${size}/apps/tessaro.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no icon ${icon}: build the release preset's tessaro_icons first "
                        "(tools/web/build does), or set TESSARO_WEB_ICON_DIR")
  endif()
  list(APPEND web_icons COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${TESSARO_WEB_SITE_DIR}/icon-${size}.png)
endforeach()
add_custom_command(TARGET tessaro POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${TESSARO_WEB_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest
          ${TESSARO_WEB_SITE_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/service-worker.js
          ${TESSARO_WEB_SITE_DIR}/service-worker.js
  ${web_icons}
  VERBATIM)
