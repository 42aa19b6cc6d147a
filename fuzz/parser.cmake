tabulon_fuzzer(parser_fuzz parser_fuzz.cpp parser)
