# Warnings for every target of this project; errors in developer and CI builds.
function(lorvane_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                         -Wnon-virtual-dtor -Wcast-align -Wimplicit-fallthrough)
  if(LORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(LORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A component library: sources found under its folder, symbols hidden unless marked with the
# generated export macro, and only the headers named after PUBLIC_HEADERS installed (beside the
# export header), each at its path under the folder so that their includes resolve as in the tree.
include(GenerateExportHeader)
function(lorvane_add_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _lib "" "EXPORT_BASE" "PUBLIC_HEADERS")
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} SHARED ${_src})
  add_library(Lorvane::${name} ALIAS ${name})
  string(TOLOWER "${_lib_EXPORT_BASE}" _base_lower)
  set(_export_header ${CMAKE_CURRENT_BINARY_DIR}/${_base_lower}_export.h)
  set(_internal "/* Exported for the programs and tests built beside the library; not installed, not promised. */
#define ${_lib_EXPORT_BASE}_INTERNAL_EXPORT ${_lib_EXPORT_BASE}_EXPORT")
  generate_export_header(${name} BASE_NAME ${_lib_EXPORT_BASE} EXPORT_FILE_NAME ${_export_header}
                         CUSTOM_CONTENT_FROM_VARIABLE _internal)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${dir}> $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>)
  if(_lib_PUBLIC_HEADERS)
    target_include_directories(${name} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${name}>)
    foreach(_header IN LISTS _lib_PUBLIC_HEADERS)
      if(NOT EXISTS ${dir}/${_header})
        message(FATAL_ERROR "${name}: public header ${_header} does not exist")
      endif()
      cmake_path(GET _header PARENT_PATH _subdir)
      install(FILES ${dir}/${_header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name}/${_subdir})
    endforeach()
    install(FILES ${_export_header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name})
  endif()
  # The libraries are installed side by side; each finds the others there, whatever the prefix.
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                        INSTALL_RPATH "$ORIGIN")
  lorvane_set_warnings(${name})
  if(LORVANE_CLANG_TIDY)
    set_target_properties(${name} PROPERTIES CXX_CLANG_TIDY "${LORVANE_CLANG_TIDY}")
  endif()
  install(TARGETS ${name} EXPORT LorvaneTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# A library's Designer plugin lives in its designer/ folder but is a module of its own, built only
# where Qt's Designer module is installed: its sources leave the library, and the folder is added
# when Designer is there.
function(lorvane_add_designer_folder library)
  get_target_property(_sources ${library} SOURCES)
  list(FILTER _sources EXCLUDE REGEX "/designer/")
  set_property(TARGET ${library} PROPERTY SOURCES ${_sources})
  find_package(Qt6 6.4 QUIET COMPONENTS Designer)
  if(TARGET Qt6::Designer)
    add_subdirectory(designer)
  else()
    message(STATUS "Qt Designer module not found: the Designer plugin of ${library} is not built")
  endif()
endfunction()

# A Designer plugin module, put where Designer finds plugins (its folder under Qt's plugin
# directory); from there it finds the libraries in the installed library folder, whatever the prefix.
function(lorvane_add_designer_plugin name)
  add_library(${name} MODULE ${ARGN})
  lorvane_set_warnings(${name})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/designer)
  set(_plugin_dir ${QT6_INSTALL_PLUGINS}/designer)
  file(RELATIVE_PATH _to_libdir /prefix/${_plugin_dir} /prefix/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/${_to_libdir}")
  install(TARGETS ${name} LIBRARY DESTINATION ${_plugin_dir})
endfunction()
