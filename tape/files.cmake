target_sources(tape PRIVATE tape_file.cpp clsDialog.cpp pointer.cpp)

if(TABULON_BUILD_TESTS)
  add_executable(tape_files_tests tests/files_format_test.cpp tests/files_dialog_test.cpp)
  target_link_libraries(tape_files_tests PRIVATE tape tabulon_warnings GTest::gtest_main)
  gtest_discover_tests(tape_files_tests)
endif()
