target_sources(calc PRIVATE
  Form1.cpp key_list.cpp key_table.cpp current_line.cpp entry.cpp brackets.cpp deletion.cpp
  evaluation.cpp keyboard.cpp exactness.cpp recall.cpp
  copy.cpp wheel.cpp)

if(TABULON_BUILD_TESTS)
  add_executable(calc_core_tests
    tests/core_fixture.cpp tests/core_start_test.cpp tests/core_entry_test.cpp
    tests/core_brackets_test.cpp tests/core_deletion_test.cpp tests/core_evaluation_test.cpp
    tests/core_keyboard_test.cpp tests/core_current_line_test.cpp
    tests/core_evaluate_text_test.cpp tests/core_property_test.cpp tests/core_recall_test.cpp)
  target_link_libraries(calc_core_tests PRIVATE calc tabulon_warnings GTest::gtest_main)
  gtest_discover_tests(calc_core_tests)
endif()
