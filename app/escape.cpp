/*
 * Decodes the text to code points, encodes each one again, and writes the bytes in hex where it is
 * a control character or a stray byte.
 */
#include "app/escape.h"

#include "unicode/utf8.h"

namespace app {
namespace {

// fromUtf8 gives a byte that is not part of valid UTF-8 as one of these.
constexpr char32_t strayByteFirst = unicode::kByteEscapeBase + 0x80;
constexpr char32_t strayByteLast = unicode::kByteEscapeBase + 0xFF;

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void appendByteEscapes(std::string_view bytes, std::string& out) {
    constexpr char hex[] = "0123456789abcdef";
    for (const char b : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside hex.
        const auto u = static_cast<unsigned char>(b);
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 0x0F];
    }
}

} // namespace

void appendEscaped(std::string_view text, std::string& out) {
    std::string bytes;
    for (const char32_t c : unicode::fromUtf8(text)) {
        bytes.clear();
        unicode::appendUtf8(std::u32string_view(&c, 1), bytes);
        // The escapes show encoded bytes, not the code point: U+0085 becomes \xc2\x85.
        if (isControl(c) || (c >= strayByteFirst && c <= strayByteLast)) {
            appendByteEscapes(bytes, out);
        } else {
            out += bytes;
        }
    }
}

} // namespace app
