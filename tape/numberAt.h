// The number that stands at a character position of a line, as written.
#pragma once

#include "controls/text.h"

#include <cstddef>
#include <cstdint>

namespace tape {

// position counts from 1; "" for an empty text or a position below 1.
controls::Text numberAt(const controls::Text& text, std::int16_t position);

// Texts may outgrow the 16-bit positions of numberAt; a longer one is read
// at its last reachable position.
std::int16_t position16(std::size_t k);

// A text's length as the int that scroll bars count in.
int textLength(const controls::Text& text);

} // namespace tape
