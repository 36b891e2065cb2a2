# Settings shared by every target of both builds.

option(CASMIRA_SANITIZE "Native build: AddressSanitizer and UBSan" ON)
option(CASMIRA_FUZZ "Native clang build of the libFuzzer targets only" OFF)

if(WIN32)
  set(CASMIRA_WINDOWS ON)
else()
  set(CASMIRA_WINDOWS OFF)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Compiler cache: every compiler of every build (g++, clang, both mingw-w64
# toolchains) runs through Debian's ccache when it is installed, so a build
# compiles only what no earlier build, in this tree or in another clone,
# compiled the same way. Paths under the top of the tree are hashed relative
# to it and the working directory is left out of the hash, so a fresh clone
# in another folder reuses the objects of this one (their debug information
# names the folder that made them first). The cache lies outside the tree:
# $CASMIRA_CCACHE_DIR, else $CCACHE_DIR, else ~/.cache/casmira-ccache, kept
# within $CASMIRA_CCACHE_SIZE (default 5G). -DCASMIRA_CCACHE=OFF builds
# without it; an empty cache only makes the first build compile everything.
option(CASMIRA_CCACHE "Compile through ccache when it is installed" ON)
find_program(CASMIRA_CCACHE_PROGRAM ccache)
if(CASMIRA_CCACHE AND CASMIRA_CCACHE_PROGRAM)
  if(DEFINED ENV{CASMIRA_CCACHE_DIR} AND NOT "$ENV{CASMIRA_CCACHE_DIR}" STREQUAL "")
    set(ccache_dir "$ENV{CASMIRA_CCACHE_DIR}")
  elseif(DEFINED ENV{CCACHE_DIR} AND NOT "$ENV{CCACHE_DIR}" STREQUAL "")
    set(ccache_dir "$ENV{CCACHE_DIR}")
  else()
    set(ccache_dir "$ENV{HOME}/.cache/casmira-ccache")
  endif()
  if(DEFINED ENV{CASMIRA_CCACHE_SIZE} AND NOT "$ENV{CASMIRA_CCACHE_SIZE}" STREQUAL "")
    set(ccache_size "$ENV{CASMIRA_CCACHE_SIZE}")
  else()
    set(ccache_size 5G)
  endif()
  set(CASMIRA_CCACHE_LAUNCHER env CCACHE_DIR=${ccache_dir} CCACHE_MAXSIZE=${ccache_size}
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CASMIRA_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CASMIRA_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CASMIRA_CCACHE_LAUNCHER})
endif()

if(CASMIRA_WINDOWS)
  # 32-bit Windows, statically linked so the binaries need nothing beside them.
  add_compile_definitions(WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601
                          _WIN32_IE=0x0800 __USE_MINGW_ANSI_STDIO=1 NOMINMAX)
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  if(CASMIRA_SANITIZE AND NOT CASMIRA_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(CASMIRA_FUZZ)
    # The libraries the fuzz targets link carry the fuzzer's coverage and the
    # sanitizers; fuzz/ links the fuzzer itself into its programs.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# GoogleTest from Debian's source package, built for whichever build this is.
if(NOT CASMIRA_FUZZ AND NOT TARGET gtest)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The test programs' precompiled header: GoogleTest's header costs more to
# read than most tests to compile. One per build, made by casmira_test_pch
# (the same flags as the test programs) and reused by every test program.
# -DCASMIRA_TEST_PCH=OFF builds without it.
option(CASMIRA_TEST_PCH "Test programs: a precompiled GoogleTest header" ON)
if(CASMIRA_TEST_PCH AND NOT CASMIRA_FUZZ AND NOT TARGET casmira_test_pch)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/casmira_test_pch.cpp
       CONTENT "// The precompiled header's own source: nothing beside it.\n")
  add_library(casmira_test_pch OBJECT ${CMAKE_BINARY_DIR}/casmira_test_pch.cpp)
  target_link_libraries(casmira_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(casmira_test_pch PRIVATE <gtest/gtest.h>)
endif()

# casmira_add_test(NAME name SOURCES ... LIBS ...)
# One test program per area: under Wine each program is one process, which
# keeps Wine's start-up cost low.
function(casmira_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET casmira_test_pch)
    target_precompile_headers(${T_NAME} REUSE_FROM casmira_test_pch)
  endif()
  if(CASMIRA_WINDOWS)
    target_link_options(${T_NAME} PRIVATE -mconsole)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(T_PROPERTIES)
    set_tests_properties(${T_NAME} PROPERTIES ${T_PROPERTIES})
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ComPorts.cmake)

# Sources include each other from the top of the tree: "records/RecordTable.h".
include_directories(${CMAKE_SOURCE_DIR})

# casmira_folder(NAME CORE_DEPS ... WIN_DEPS ...)
# A source folder holds portable sources at its top (library NAME_core, built
# in both builds, no <windows.h>) and Win32 sources in win/ (library
# NAME_win, Windows build only). New files are picked up when CMake reruns.
function(casmira_folder name)
  cmake_parse_arguments(F "" "" "CORE_DEPS;WIN_DEPS" ${ARGN})
  file(GLOB core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(core_src)
    add_library(${name}_core STATIC ${core_src})
    target_link_libraries(${name}_core PUBLIC ${F_CORE_DEPS})
  else()
    add_library(${name}_core INTERFACE)
    target_link_libraries(${name}_core INTERFACE ${F_CORE_DEPS})
  endif()
  if(CASMIRA_WINDOWS)
    file(GLOB win_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win/*.cpp)
    if(win_src)
      add_library(${name}_win STATIC ${win_src})
      target_link_libraries(${name}_win PUBLIC ${name}_core ${F_WIN_DEPS})
    else()
      add_library(${name}_win INTERFACE)
      target_link_libraries(${name}_win INTERFACE ${name}_core ${F_WIN_DEPS})
    endif()
  endif()
endfunction()

# casmira_folder_tests(NAME LIBS ... WIN_LIBS ...)
# tests/NAME/*.cpp make the program NAME_tests (both builds: portable code);
# tests/NAME/win/*.cpp make NAME_gui_tests (Windows build only: real windows
# under Wine and Xvfb).
function(casmira_folder_tests name)
  cmake_parse_arguments(F "" "" "LIBS;WIN_LIBS" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(src)
    casmira_add_test(NAME ${name}_tests SOURCES ${src} LIBS ${F_LIBS})
    casmira_test_paths(${name}_tests CASMIRA_TEST_DATA "${CMAKE_CURRENT_SOURCE_DIR}/data")
  endif()
  if(CASMIRA_WINDOWS)
    file(GLOB win_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win/*.cpp)
    if(win_src)
      casmira_add_test(NAME ${name}_gui_tests SOURCES ${win_src} LIBS ${F_LIBS} ${F_WIN_LIBS})
      casmira_test_paths(${name}_gui_tests CASMIRA_TEST_DATA "${CMAKE_CURRENT_SOURCE_DIR}/data")
    endif()
  endif()
endfunction()

# casmira_test_paths(TARGET NAME PATH [NAME PATH ...])
# Defines each NAME as the string literal PATH (a data folder, a program of
# the build) for the sources of TARGET that use it, and only for them: an
# absolute path on the command line makes an object differ from clone to
# clone, so the compiler cache could not share the target's other objects.
# When a header of the test folder uses a NAME, every source of TARGET gets
# it. Call it after the target has all its sources; a source that starts
# using a NAME gets it when CMake runs again.
function(casmira_test_paths target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  file(GLOB_RECURSE headers ${src_dir}/*.h)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    set(everywhere FALSE)
    foreach(h ${headers})
      file(STRINGS "${h}" uses REGEX "${name}" LIMIT_COUNT 1)
      if(uses)
        set(everywhere TRUE)
      endif()
    endforeach()
    foreach(src ${sources})
      if(NOT src MATCHES "\\.(c|cc|cpp|cxx)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${src}")
        set(src "${src_dir}/${src}")
      endif()
      file(STRINGS "${src}" uses REGEX "${name}" LIMIT_COUNT 1)
      if(uses OR everywhere)
        set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_DEFINITIONS "${name}=\"${path}\"")
      endif()
    endforeach()
  endwhile()
endfunction()

# casmira_test_resources(NAME): the test-only dialog templates and texts in
# tests/NAME/win/*.rc, compiled into NAME_gui_tests. A macro: the resource
# language is enabled in the calling folder's scope.
macro(casmira_test_resources name)
  if(CASMIRA_WINDOWS AND TARGET ${name}_gui_tests)
    file(GLOB ${name}_test_rc CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win/*.rc)
    if(${name}_test_rc)
      enable_language(RC)
      target_sources(${name}_gui_tests PRIVATE ${${name}_test_rc})
    endif()
  endif()
endmacro()
