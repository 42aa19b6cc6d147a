/*
 * Decodes bytes to characters and encodes them back without losing malformed input. Decoding
 * copies leading ASCII in words, then goes byte by byte, and a byte that starts no valid sequence
 * is stored as a lone surrogate. Valid sequences never yield surrogates, so these escapes cannot
 * be confused with real characters, and encoding can turn them back into the same bytes.
 */
#include "unicode/utf8.h"

#include <cstdint>
#include <cstring>

namespace unicode {

namespace {

// Length of the valid UTF-8 sequence at bytes[i] with its character, or 0
// when it is none.
std::size_t sequenceLength(std::string_view bytes, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    // Smallest value that needs this length. C0 AF carries 0x2F, which is below 0x80, so it is
    // refused as a two-byte form.
    char32_t minimum = 0;
    if ((b0 & 0xE0U) == 0xC0U) {
        len = 2, cp = b0 & 0x1FU, minimum = 0x80;
    } else if ((b0 & 0xF0U) == 0xE0U) {
        len = 3, cp = b0 & 0x0FU, minimum = 0x800;
    } else if ((b0 & 0xF8U) == 0xF0U) {
        len = 4, cp = b0 & 0x07U, minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to bytes[i + len - 1].
    if (i + len > bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0U) != 0x80U) {
            return 0;
        }
        // Each continuation byte adds six bits: C2 B5 starts with 0x02 and becomes (0x02 << 6) |
        // 0x35 = 0xB5.
        cp = (cp << 6U) | (b & 0x3FU);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    out = cp;
    return len;
}

// Does not check c; the caller has to replace surrogates and values past U+10FFFF first.
void appendCharacter(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

bool decodeUtf8(std::string_view bytes, std::u32string& out) {
    const std::size_t n = bytes.size();
    out.resize(n); // at most one character per byte
    // ASCII eight bytes at a time, as far as it goes.
    std::size_t i = 0;
    while (i + 8 <= n) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        // A high bit in any of the eight bytes ends the fast path; the loop below then reads this
        // word again from its first byte.
        if ((word & 0x8080808080808080ULL) != 0) {
            break;
        }
        for (std::size_t k = 0; k < 8; ++k) {
            out[i + k] = static_cast<unsigned char>(bytes[i + k]);
        }
        i += 8;
    }
    std::size_t used = i;
    bool ascii = true;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80U) {
            out[used++] = b0;
            ++i;
            continue;
        }
        ascii = false;
        char32_t cp = 0;
        const std::size_t len = sequenceLength(bytes, i, cp);
        if (len == 0) {
            // Only this one byte is used up, and the next is tried afresh. In C3 28 the C3 becomes
            // U+DCC3 and the 28 still decodes as '('.
            out[used++] = kByteEscapeBase + b0;
            ++i;
        } else {
            out[used++] = cp;
            i += len;
        }
    }
    out.resize(used);
    return ascii;
}

std::u32string fromUtf8(std::string_view bytes) {
    std::u32string out;
    decodeUtf8(bytes, out);
    return out;
}

void appendUtf8(std::u32string_view text, std::string& out) {
    // Most texts are ASCII: one resize and plain stores.
    const std::size_t start = out.size();
    std::size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80) {
        ++ascii;
    }
    out.resize(start + ascii);
    for (std::size_t i = 0; i < ascii; ++i) {
        out[start + i] = static_cast<char>(text[i]);
    }
    for (const char32_t c : text.substr(ascii)) {
        // Has to precede the surrogate test, because the escapes U+DC80 to U+DCFF lie inside that
        // range and would otherwise be written as U+FFFD.
        if (c >= kByteEscapeBase + 0x80 && c <= kByteEscapeBase + 0xFF) {
            out.push_back(static_cast<char>(c - kByteEscapeBase));
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            appendCharacter(0xFFFD, out);
        } else {
            appendCharacter(c, out);
        }
    }
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    // A lower bound, as each character gives at least one byte; other text may still grow the
    // string.
    out.reserve(text.size());
    appendUtf8(text, out);
    return out;
}

} // namespace unicode
