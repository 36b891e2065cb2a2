# Reads the include lines of every source file under ROOT and fails on an
# include that crosses a layer the wrong way (docs/architecture.md):
#
#   app -> tables, params -> comm -> records -> framework
#   linklib -> framework; resources is a leaf of #define headers;
#   translation -> tables, params (the program's rows its tables derive from).
#
# The table modules and the parameter sets stand side by side: neither
# includes the other (what both need lives below them).
#
# The portable folders include no <windows.h>; the link library's DLL
# includes nothing of the program; the simulator takes of the link library
# only its frame and CRC code.
#
#   cmake -DROOT=<source tree> -P CheckIncludes.cmake
if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes.cmake: ROOT not set")
endif()

# Folder (or folder/subfolder) -> the folders its files may include. The
# longest matching folder wins; a folder not listed is not checked.
set(allowed_framework    framework)
set(allowed_resources    resources)
set(allowed_records      records framework resources)
set(allowed_linklib      linklib framework)
set(allowed_linklib/dll  linklib)
set(allowed_sim          sim linklib/Frame.h linklib/Crc16.h)
set(allowed_comm         comm records framework resources linklib/Portavo.h
                         linklib/LinkMessages.h)
set(allowed_tables       tables comm records framework resources)
set(allowed_params       params comm records framework resources)
set(allowed_app          app tables params comm records framework resources)
set(allowed_translation  translation tables params comm records framework resources)
set(layered framework resources records linklib linklib/dll sim comm tables params app translation)

# Folders whose files outside win/ (and the DLL's dll/) are portable: no
# <windows.h>.
set(portable records linklib comm sim translation)

set(sources "")
foreach(top framework resources records linklib sim comm tables params app translation)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp
       ${ROOT}/${top}/*.c ${ROOT}/${top}/*.rc)
  list(APPEND sources ${found})
endforeach()
set(faults "")
foreach(file ${sources})
  get_filename_component(dir ${file} DIRECTORY)
  # The folder's rule: the longest listed prefix of its path.
  set(rule "")
  foreach(folder ${layered})
    if(dir STREQUAL folder OR dir MATCHES "^${folder}/")
      string(LENGTH "${folder}" n)
      string(LENGTH "${rule}" m)
      if(n GREATER m)
        set(rule ${folder})
      endif()
    endif()
  endforeach()
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      string(TOLOWER "${CMAKE_MATCH_1}" header)
      # A resource script (.rc) is no code: its <windows.h> gives the
      # resource compiler its constants.
      if(header STREQUAL "windows.h" AND NOT dir MATCHES "(^|/)(win|dll)(/|$)" AND NOT file MATCHES "\\.rc$")
        foreach(folder ${portable})
          if(dir STREQUAL folder OR dir MATCHES "^${folder}/")
            list(APPEND faults "${file}: <windows.h> in a portable folder")
          endif()
        endforeach()
      endif()
      continue()
    endif()
    if(NOT rule OR NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    if(NOT target MATCHES "/")
      continue()   # beside the file itself
    endif()
    set(ok FALSE)
    foreach(allow ${allowed_${rule}})
      if(target STREQUAL allow OR target MATCHES "^${allow}/")
        set(ok TRUE)
      endif()
    endforeach()
    if(NOT ok)
      list(APPEND faults "${file}: includes \"${target}\", which ${rule}/ may not")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Includes follow the layers")
