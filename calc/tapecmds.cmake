target_sources(calc PRIVATE picking.cpp tape_commands.cpp)

if(TABULON_BUILD_TESTS)
  add_executable(calc_tapecmds_tests tests/tapecmds_files_test.cpp tests/tapecmds_picking_test.cpp
    tests/settings_test.cpp)
  target_link_libraries(calc_tapecmds_tests PRIVATE calc tabulon_warnings GTest::gtest_main)
  gtest_discover_tests(calc_tapecmds_tests)
endif()
