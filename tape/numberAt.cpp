#include "tape/numberAt.h"
