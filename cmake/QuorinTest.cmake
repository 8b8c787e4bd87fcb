# quorin_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [PREFIX <text>])
# Builds one GoogleTest executable and registers its cases with CTest, each
# named Suite.Case, or <text>Suite.Case with PREFIX.
# Every case runs with a throwaway HOME and XDG_CONFIG_HOME (set up by the
# shared test main) and the offscreen Qt platform, so no test touches the
# user's settings or needs a display. GUI tests get a QApplication.
function(quorin_add_test name)
  cmake_parse_arguments(T "GUI" "PREFIX" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE quorin_gui_test_main)
  else()
    target_link_libraries(${name} PRIVATE quorin_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${T_PREFIX}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
