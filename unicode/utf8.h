// UTF-8 to and from one char32_t per character. A byte that is not part of
// valid UTF-8 becomes U+DC80..U+DCFF (kByteEscapeBase + its value), written
// back as that byte, so any bytes survive a round trip.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace unicode {

// A byte that stands for no character is kept as kByteEscapeBase + byte.
inline constexpr char32_t kByteEscapeBase = 0xDC00;

// True when every byte is ASCII; eight bytes at a time.
inline bool isAscii(std::string_view bytes) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word;
    }
    for (; i < bytes.size(); ++i) {
        high |= static_cast<unsigned char>(bytes[i]);
    }
    return (high & 0x8080808080808080ULL) == 0;
}

// Replaces out with the characters of bytes; reuses out's storage. True
// when every byte is ASCII.
bool decodeUtf8(std::string_view bytes, std::u32string& out);
std::u32string fromUtf8(std::string_view bytes);

// Appends the bytes of text to out. A surrogate that stands for no byte and
// a value past U+10FFFF are written as U+FFFD.
void appendUtf8(std::u32string_view text, std::string& out);
std::string toUtf8(std::u32string_view text);

} // namespace unicode
