# Warning sets, applied per target through INTERFACE libraries.
add_library(tabulon_warnings INTERFACE)
target_compile_options(tabulon_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  $<$<BOOL:${TABULON_WERROR}>:-Werror>)

add_library(tabulon_warnings_strict INTERFACE)
target_link_libraries(tabulon_warnings_strict INTERFACE tabulon_warnings)
target_compile_options(tabulon_warnings_strict INTERFACE -Wconversion)

# Test discovery runs the binaries at build time; keep Qt off any display.
set(TABULON_TEST_ENV "QT_QPA_PLATFORM=offscreen")
