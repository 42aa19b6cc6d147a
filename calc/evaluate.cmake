target_sources(calc PRIVATE evaluate_text.cpp)
