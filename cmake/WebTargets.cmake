# The browser build's libraries are static builds (tools/web/build-deps),
# whose packages name their targets with a -static suffix: the plain names
# the project links against point at them.
find_package(SDL2 REQUIRED)
foreach(package SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${package} REQUIRED)
  if(NOT TARGET ${package}::${package} AND TARGET ${package}::${package}-static)
    add_library(${package}::${package} INTERFACE IMPORTED)
    set_target_properties(${package}::${package} PROPERTIES
                          INTERFACE_LINK_LIBRARIES ${package}::${package}-static)
  endif()
endforeach()
