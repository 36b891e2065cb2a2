# Settings shared by every target of both builds.

option(CASMIRA_SANITIZE "Native build: AddressSanitizer and UBSan" ON)
option(CASMIRA_FUZZ "Native clang build of the libFuzzer targets only" OFF)

if(WIN32)
  set(CASMIRA_WINDOWS ON)
else()
  set(CASMIRA_WINDOWS OFF)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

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
endif()

# GoogleTest from Debian's source package, built for whichever build this is.
if(NOT CASMIRA_FUZZ AND NOT TARGET gtest)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# casmira_add_test(NAME name SOURCES ... LIBS ...)
# One test program per area: under Wine each program is one process, which
# keeps Wine's start-up cost low.
function(casmira_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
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
    target_compile_definitions(${name}_tests PRIVATE
      CASMIRA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  endif()
  if(CASMIRA_WINDOWS)
    file(GLOB win_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win/*.cpp)
    if(win_src)
      casmira_add_test(NAME ${name}_gui_tests SOURCES ${win_src} LIBS ${F_LIBS} ${F_WIN_LIBS})
      target_compile_definitions(${name}_gui_tests PRIVATE
        CASMIRA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    endif()
  endif()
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
