# Application assets, served from Qt resources under :/assets/.
file(GLOB_RECURSE _app_assets CONFIGURE_DEPENDS LIST_DIRECTORIES false
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/*  ${CMAKE_CURRENT_SOURCE_DIR}/assets/.env)
list(FILTER _app_assets EXCLUDE REGEX "\\.cmake$")
list(REMOVE_DUPLICATES _app_assets)
qt_add_resources(app_objects app_assets PREFIX "/" BASE ${CMAKE_CURRENT_SOURCE_DIR} FILES ${_app_assets})
