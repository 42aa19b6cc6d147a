#include "calc/Form1.h"
