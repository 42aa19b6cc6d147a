target_sources(calc PRIVATE Form1.cpp)
