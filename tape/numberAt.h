// The number that stands at a character position of a line, as written.
#pragma once

#include "controls/text.h"

#include <cstdint>

namespace tape {

// position counts from 1; "" for an empty text or a position below 1.
controls::Text numberAt(const controls::Text& text, std::int16_t position);

} // namespace tape
