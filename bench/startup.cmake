# Start-up benchmark: a minimal Qt window to compare tabulon with, and the
# helper that times a program's first mapped window.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(X11 REQUIRED)

add_executable(minimal_window minimal_window.cpp)
target_link_libraries(minimal_window PRIVATE Qt6::Widgets tabulon_warnings)

add_executable(map_timer map_timer.cpp)
target_link_libraries(map_timer PRIVATE X11::X11 tabulon_warnings)
