# portavo.dll and its import library (Windows builds only).
#
# One table gives every export: ordinal, exported name, C name and the bytes
# of its arguments (for the __stdcall decoration Name@N of 32-bit builds).
# From it come two .def files per architecture:
#   portavo.def          the DLL's exports by ordinal and name
#   portavo_imports.def  the import library: every export by ordinal only
#                        (NONAME), SetConnectType also by name
# Callers link `portavo_imports` (never linklib_win) and call
# portavo_copy_dll(<target>) so that portavo.dll lies beside their program.

set(PORTAVO_EXPORTS
  "1 CreateComm CreateComm 8"
  "2 ReleaseComm ReleaseComm 0"
  "3 DialUp DialUp 4"
  "4 Connect Connect 16"
  "5 Disconnect Disconnect 8"
  "6 OpenSet OpenSet 24"
  "7 CloseSet CloseSet 12"
  "8 ClearSet ClearSet 12"
  "9 SetFilter SetFilter 20"
  "10 CreateObject CreateObject 20"
  "11 ReleaseObject ReleaseObject 20"
  "12 SetHeader SetHeader 20"
  "13 AddObject AddObject 16"
  "14 RemoveObject RemoveObject 16"
  "15 RemoveObjectByKey RemoveObjectByKey 16"
  "16 SaveChanges SaveChanges 16"
  "17 FetchHeader FetchHeader 20"
  "18 BindObject BindObject 20"
  "19 FetchFirst FetchFirst 24"
  "20 FetchLast FetchLast 24"
  "21 FetchNext FetchNext 24"
  "22 FetchPrev FetchPrev 24"
  "23 FetchDist FetchDist 28"
  "24 FetchByValue FetchByValue 36"
  "25 GetCount GetCount 16"
  "26 OpenFunction OpenFunction 16"
  "27 CloseFunction CloseFunction 12"
  "28 ExecuteFunction ExecuteFunction 20"
  "29 QueryExecute QueryExecute 16"
  "30 GetExecuteResult GetExecuteResult 20"
  "31 GetRespCount GetRespCount 16"
  "32 GetParameter GetParameter 16"
  "33 SetParameter SetParameter 16"
  "34 Connect_FOX Connect_FOX 16"
  "35 Disconnect_FOX Disconnect_FOX 8"
  "36 CreateObject_FOX CreateObject_FOX 20"
  "37 RemoveObject_FOX RemoveObject_FOX 16"
  "38 AddObject_FOX AddObject_FOX 16"
  "39 GetVersion PortavoGetVersion 4"
  "40 SetConnectType SetConnectType 4")

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(portavo_decorate ON)
else()
  set(portavo_decorate OFF)
endif()

set(dll_def "LIBRARY portavo.dll\nEXPORTS\n")
set(imp_def "LIBRARY portavo.dll\nEXPORTS\n")
foreach(row ${PORTAVO_EXPORTS})
  separate_arguments(f UNIX_COMMAND "${row}")
  list(GET f 0 ord)
  list(GET f 1 name)
  list(GET f 2 cname)
  list(GET f 3 bytes)
  if(portavo_decorate)
    set(sym "${cname}@${bytes}")
  else()
    set(sym "${cname}")
  endif()
  string(APPEND dll_def "  ${name} = ${sym} @${ord}\n")
  if(name STREQUAL "SetConnectType")
    string(APPEND imp_def "  ${sym} @${ord}\n")
  else()
    string(APPEND imp_def "  ${sym} @${ord} NONAME\n")
  endif()
endforeach()
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/portavo.def CONTENT "${dll_def}")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/portavo_imports.def CONTENT "${imp_def}")

file(GLOB portavo_dll_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dll/*.cpp)
add_library(portavo SHARED ${portavo_dll_src})
target_link_libraries(portavo PRIVATE linklib_win linklib_core winmm)
set_target_properties(portavo PROPERTIES PREFIX "" OUTPUT_NAME portavo)
target_link_options(portavo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/portavo.def)
set_property(TARGET portavo APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/portavo.def)

# The import library, from the second .def (dlltool of the same toolchain).
get_filename_component(portavo_cxx_name ${CMAKE_CXX_COMPILER} NAME)
string(REGEX REPLACE "g\\+\\+.*$" "dlltool" portavo_dlltool_name ${portavo_cxx_name})
find_program(PORTAVO_DLLTOOL NAMES ${portavo_dlltool_name} REQUIRED)
set(portavo_implib ${CMAKE_CURRENT_BINARY_DIR}/libportavo_imports.a)
if(portavo_decorate)
  set(portavo_kill_at -k)
else()
  set(portavo_kill_at)
endif()
add_custom_command(OUTPUT ${portavo_implib}
  COMMAND ${PORTAVO_DLLTOOL} -d ${CMAKE_CURRENT_BINARY_DIR}/portavo_imports.def
          -l ${portavo_implib} ${portavo_kill_at}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/portavo_imports.def
  COMMENT "Import library of portavo.dll (by ordinal)")
add_custom_target(portavo_imports_lib ALL DEPENDS ${portavo_implib} portavo)
add_library(portavo_imports INTERFACE)
target_link_libraries(portavo_imports INTERFACE ${portavo_implib})
add_dependencies(portavo_imports portavo_imports_lib)

# portavo_copy_dll(target): portavo.dll beside the target's program. The
# program is not linked again when only the library changed (its import
# library stays the same), so the copy is a target of its own that every
# build refreshes.
function(portavo_copy_dll target)
  add_dependencies(${target} portavo)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:portavo>
            $<TARGET_FILE_DIR:${target}>)
  add_custom_target(${target}_portavo_dll ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:portavo>
            $<TARGET_FILE_DIR:${target}>)
  add_dependencies(${target}_portavo_dll ${target} portavo)
endfunction()

# Another name for the same import library.
add_library(portavo_callers INTERFACE)
target_link_libraries(portavo_callers INTERFACE portavo_imports)
