# The Fernkit sources double as assets: the catalog shows a component's own file, found by the
# asset key "lib/components/fernkit/src/" followed by the file's path in the library.
file(GLOB_RECURSE _fernkit_source_assets CONFIGURE_DEPENDS LIST_DIRECTORIES false
  ${CMAKE_CURRENT_LIST_DIR}/src/*.h ${CMAKE_CURRENT_LIST_DIR}/src/*.cpp)
qt_add_resources(app_objects fernkit_source_assets
  PREFIX "/lib/components/fernkit/src"
  BASE ${CMAKE_CURRENT_LIST_DIR}/src
  FILES ${_fernkit_source_assets})
