#include "tape/Tape.h"
