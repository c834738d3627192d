# tessaro_write_if_changed(FILE CONTENT): writes FILE only when it does not
# already hold CONTENT, so that what depends on it is not built again.
function(tessaro_write_if_changed file content)
  set(old "")
  if(EXISTS "${file}")
    file(READ "${file}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${file}" "${content}")
  endif()
endfunction()
