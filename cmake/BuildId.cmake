# Writes the build's id (the source revision, "-dirty" with changes not
# committed) into a header, rewriting it only when it changes. A replay names
# the build that recorded it; the desktop and the browser builds of one
# revision share the id, so each can check the other's replays.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DFALLBACK=... -P BuildId.cmake
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR id STREQUAL "")
  set(id "${FALLBACK}")
endif()
set(content "#pragma once\n\n// Written by cmake/BuildId.cmake.\ninline constexpr const char* TessaroBuildId = \"${id}\";\n")
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
tessaro_write_if_changed("${OUTPUT}" "${content}")
