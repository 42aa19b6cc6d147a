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

// True when every byte is ASCII: eight bytes at a time, the last ones
// (and a short text) in two loads that may overlap.
inline bool isAscii(std::string_view bytes) {
    const char* const at = bytes.data();
    const std::size_t n = bytes.size();
    const auto load = [at](std::size_t from, auto word) {
        std::memcpy(&word, at + from, sizeof word);
        return static_cast<std::uint64_t>(word);
    };
    std::uint64_t high = 0;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            high |= load(i, std::uint64_t{});
        }
        high |= load(n - 8, std::uint64_t{});
    } else if (n >= 4) {
        high = load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{});
    } else if (n >= 2) {
        high = load(0, std::uint16_t{}) | load(n - 2, std::uint16_t{});
    } else if (n == 1) {
        high = load(0, std::uint8_t{});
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
