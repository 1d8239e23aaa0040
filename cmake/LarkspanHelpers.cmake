# Shared build helpers.

# Collect every C++ source below DIR (recursively), picking up new files on the next build.
function(larkspan_glob_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.h ${dir}/*.hpp)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# The shared precompiled headers, built once for the whole tree by larkspan_pch and reused by
# TARGET. g++ takes a precompiled header in a unit with more definitions than it was built with,
# not fewer: larkspan_pch links only the Qt modules every user links, so its QT_*_LIB definitions
# are a subset of each user's. Its users share its options (-O2, -fPIC): targets compiled at -Og
# build their own.
function(larkspan_precompile target)
  # The fuzz build gives each library sanitizer options of its own, which clang's precompiled
  # headers must match: each builds its own.
  if(LARKSPAN_FUZZ)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
    return()
  endif()
  if(NOT TARGET larkspan_pch)
    add_library(larkspan_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(larkspan_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets QCoro6::Core QCoro6::Coro)
    set_target_properties(larkspan_pch PROPERTIES AUTOMOC OFF)
    target_precompile_headers(larkspan_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM larkspan_pch)
endfunction()

# The .cpp files of one folder of TARGET are compiled a few at a time as one unit (CMake's unity
# build, a group a unit): each unit loads the precompiled header and parses the headers its folder's
# files share once for all of them. A folder's files are split in even shares of at most
# LARKSPAN_UNITY_SIZE. A folder's only file, files added to TARGET later, generated ones and files
# with options of their own compile alone; so does every file with LARKSPAN_APP_UNITY off. The files
# of a unit share one scope: their file-local names must differ.
option(LARKSPAN_APP_UNITY "Compile the library files of a folder a few at a time as one unit" ON)
set(LARKSPAN_UNITY_SIZE 8 CACHE STRING "At most this many library files a unit")
function(larkspan_unity target)
  if(NOT LARKSPAN_APP_UNITY)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_target_dir ${target} SOURCE_DIR)
  set(_folders "")
  foreach(_source ${_sources})
    if(NOT _source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY ${_target_dir})
    set(_alone OFF)
    foreach(_property GENERATED HEADER_FILE_ONLY SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS
                      COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(_value ${_source} TARGET_DIRECTORY ${target} ${_property})
      if(_value)
        set(_alone ON)
      endif()
    endforeach()
    if(_alone)
      continue()
    endif()
    cmake_path(GET _source PARENT_PATH _folder)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${_folder})
    string(MAKE_C_IDENTIFIER "${_folder}" _folder)
    list(APPEND _folders ${_folder})
    list(APPEND _folder_sources_${_folder} ${_source})
  endforeach()
  list(REMOVE_DUPLICATES _folders)
  foreach(_folder ${_folders})
    # Even shares: nine files make units of five and four, not eight and one.
    list(LENGTH _folder_sources_${_folder} _count)
    if(_count LESS 2)
      continue()
    endif()
    math(EXPR _units "(${_count} + ${LARKSPAN_UNITY_SIZE} - 1) / ${LARKSPAN_UNITY_SIZE}")
    set(_index 0)
    foreach(_source ${_folder_sources_${_folder}})
      math(EXPR _unit "${_index} * ${_units} / ${_count}")
      set_source_files_properties(${_source} TARGET_DIRECTORY ${target} PROPERTIES
        UNITY_GROUP ${_folder}_${_unit})
      math(EXPR _index "${_index} + 1")
    endforeach()
  endforeach()
  # g++ takes a class defined in an included file for one in a header, and warns when it holds the
  # file's own (anonymous namespace) types: true of many classes and coroutine frames in a unit.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
    UNITY_BUILD_CODE_BEFORE_INCLUDE "#if defined(__GNUC__) && !defined(__clang__)\n#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"\n#endif")
endfunction()

# Every moc step of the tree runs moc through cmake/moc.sh.in, which leaves out the compiler's own
# include folders: its output is the same, at a third of the cost.
function(larkspan_moc_skips_compiler_headers)
  get_target_property(_larkspan_moc Qt6::moc LOCATION)
  set(_patterns "")
  foreach(_dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    list(APPEND _patterns "-I\"${_dir}\"")
  endforeach()
  list(JOIN _patterns " | " _larkspan_implicit_patterns)
  if(NOT _patterns)
    return()
  endif()
  set(_wrapper ${PROJECT_BINARY_DIR}/larkspan-moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in ${_wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(_dirs ${PROJECT_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_directory_property(_subdirs DIRECTORY ${_dir} SUBDIRECTORIES)
    list(APPEND _dirs ${_subdirs})
    get_directory_property(_targets DIRECTORY ${_dir} BUILDSYSTEM_TARGETS)
    foreach(_target ${_targets})
      get_target_property(_automoc ${_target} AUTOMOC)
      if(_automoc)
        set_target_properties(${_target} PROPERTIES AUTOMOC_EXECUTABLE ${_wrapper})
      endif()
    endforeach()
  endwhile()
endfunction()
