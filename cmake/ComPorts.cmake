# COM ports of the Wine test prefix and the register simulator behind them.
#
# Every test that opens a COM port of the prefix takes it from here, so two
# tests that may run in parallel never share one: a port reserved twice stops
# the configuration. The prefix maps COM1..COM29 (scripts/wine-env.sh); ports
# outside the test suites are reserved here too:
#   COM1      the run command (scripts/run.sh)
#   COM10-13  the link benchmark (bench/link)
#   COM29     no register ever: tests probe it as a port without one

# casmira_reserve_com_port(PORT OWNER): records that OWNER uses COM<PORT>.
function(casmira_reserve_com_port port owner)
  if(NOT port MATCHES "^[0-9]+$" OR port LESS 1 OR port GREATER 29)
    message(FATAL_ERROR "COM port '${port}' of ${owner}: the test prefix maps COM1..COM29")
  endif()
  get_property(holder GLOBAL PROPERTY CASMIRA_COM_PORT_${port})
  if(holder)
    message(FATAL_ERROR "COM${port} is given to ${owner}, but ${holder} already uses it")
  endif()
  set_property(GLOBAL PROPERTY CASMIRA_COM_PORT_${port} "${owner}")
endfunction()

casmira_reserve_com_port(1 "the run command")
casmira_reserve_com_port(29 "the tests that probe a port without a register")
foreach(p 10 11 12 13)
  casmira_reserve_com_port(${p} "the link benchmark")
endforeach()

# casmira_sim_fixture(NAME PORT [SIM_ARGS options...] [TESTS tests...]
#                     [PORT_VARIABLE var])
# The CTest fixture NAME: a register simulator of the native build served on
# COM<PORT> by scripts/harness.sh, started before and stopped after the
# TESTS, which get the port number in the environment variable PORT_VARIABLE
# (default CASMIRA_E2E_PORT). Without SIM_ARGS the simulator runs with its
# defaults. Windows build only (needs CASMIRA_NATIVE_DIR).
function(casmira_sim_fixture name port)
  cmake_parse_arguments(F "" "PORT_VARIABLE" "SIM_ARGS;TESTS" ${ARGN})
  casmira_reserve_com_port(${port} "fixture ${name}")
  if(NOT F_PORT_VARIABLE)
    set(F_PORT_VARIABLE CASMIRA_E2E_PORT)
  endif()
  set(harness ${CMAKE_SOURCE_DIR}/scripts/harness.sh)
  set(env CASMIRA_SIM=${CASMIRA_NATIVE_DIR}/sim/casmira-sim)
  add_test(NAME ${name}_sim_start
           COMMAND ${CMAKE_COMMAND} -E env ${env} bash ${harness} start ${port} ${F_SIM_ARGS})
  add_test(NAME ${name}_sim_stop
           COMMAND ${CMAKE_COMMAND} -E env ${env} bash ${harness} stop ${port})
  set_tests_properties(${name}_sim_start PROPERTIES FIXTURES_SETUP ${name})
  set_tests_properties(${name}_sim_stop PROPERTIES FIXTURES_CLEANUP ${name})
  foreach(t ${F_TESTS})
    set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED ${name})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "${F_PORT_VARIABLE}=${port}")
  endforeach()
endfunction()

# casmira_tables_road(TEST DUMP_VARIABLE)
# The table roads end to end (one suite per group of tables) share one
# register simulator on COM18: the prefix has too few ports for one each.
# TEST joins the fixture "tables_road" (made by the first call), holds the
# lock "tables_road" so that no two roads talk to the register at once and
# the lock "casmira_screen" (its windows are on the screen, which the
# photographs taken from outside search), and
# gets the port in CASMIRA_E2E_PORT and the simulator's dump file, as a Wine
# path, in DUMP_VARIABLE. Each road works on its own tables' sets; the
# register starts from tests/e2e/data/tables-road.txt.
function(casmira_tables_road test dump_variable)
  set(port 18)
  set(dump ${CMAKE_BINARY_DIR}/tests/tables-road-register.txt)
  get_property(made GLOBAL PROPERTY CASMIRA_TABLES_ROAD)
  if(NOT made)
    set_property(GLOBAL PROPERTY CASMIRA_TABLES_ROAD 1)
    casmira_sim_fixture(tables_road ${port}
                        SIM_ARGS --load ${CMAKE_SOURCE_DIR}/tests/e2e/data/tables-road.txt --dump ${dump})
  endif()
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED tables_road)
  set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK tables_road casmira_screen)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
               "CASMIRA_E2E_PORT=${port}" "${dump_variable}=Z:${dump}")
endfunction()
