target_sources(tape PRIVATE Tape.cpp numberAt.cpp)

if(TABULON_BUILD_TESTS)
  add_executable(tape_view_tests tests/view_numberAt_test.cpp tests/view_tape_test.cpp)
  target_link_libraries(tape_view_tests PRIVATE tape tabulon_warnings GTest::gtest_main)
  gtest_discover_tests(tape_view_tests)
endif()
