# velorin_add_test(NAME name SOURCES a.cpp ... [CORE] [LIBS lib ...] [LABELS l ...])
# One Qt Test program, registered with CTest and run on the offscreen platform. CORE tests link
# the window-less layer only.
function(velorin_add_test)
  cmake_parse_arguments(T "CORE" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_CORE)
    target_link_libraries(${T_NAME} PRIVATE velorin_core_test_support Qt6::Test ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE velorin_test_support Qt6::Test ${T_LIBS})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;VELORIN_APP_DIR=${VELORIN_APP_DIR}"
    TIMEOUT 120
    LABELS "${T_LABELS}")
endfunction()
