target_sources(tape PRIVATE Tape.cpp numberAt.cpp)
