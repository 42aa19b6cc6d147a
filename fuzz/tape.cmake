tabulon_fuzzer(tape_open_fuzz tape_open_fuzz.cpp calc)
