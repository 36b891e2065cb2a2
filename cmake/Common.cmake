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

# Sources include each other from the top of the tree: "records/CRecord.h".
include_directories(${CMAKE_SOURCE_DIR})
