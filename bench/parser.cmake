# The expression engine against muparser and fparser on one workload.
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)
find_library(FPARSER_LIBRARY NAMES fparser REQUIRED)
find_path(FPARSER_INCLUDE_DIR fparser.hh REQUIRED)

add_executable(parser_bench parser_bench.cpp)
target_include_directories(parser_bench SYSTEM PRIVATE ${FPARSER_INCLUDE_DIR})
target_link_libraries(parser_bench PRIVATE parser benchmark::benchmark PkgConfig::MUPARSER
  ${FPARSER_LIBRARY} tabulon_warnings)
