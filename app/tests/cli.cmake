# The command line's tests: runCommandLine in process, and the real binary.
add_executable(cli_tests ${CMAKE_CURRENT_LIST_DIR}/cli_tests.cpp)
target_link_libraries(cli_tests PRIVATE cli tabulon_warnings GTest::gtest_main)
gtest_discover_tests(cli_tests)

add_test(NAME cli_binary
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_binary_test.sh $<TARGET_FILE:tabulon>)
