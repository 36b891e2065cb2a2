# A COM port given to two tests stops the configuration (run with -P).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ComPorts.cmake)
casmira_reserve_com_port(17 "first suite")
casmira_reserve_com_port(18 "second suite")
casmira_reserve_com_port(17 "third suite")
