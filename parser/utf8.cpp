/*
 * Converts between UTF-8 bytes and 32-bit characters without losing malformed input. Decoding
 * turns a byte that starts no valid sequence into a character in 0xDC80 to 0xDCFF, and encoding
 * turns that range back into the single byte. Real text cannot collide with these markers, because
 * encoded surrogates are themselves rejected while decoding.
 */
#include "parser/detail.h"

namespace parser::detail {

namespace {

bool isContinuation(unsigned char b) {
    return (b & 0xC0U) == 0x80U;
}

} // namespace

// Replaces the contents of out, unlike appendUtf8, which keeps what is there.
void decodeUtf8(std::string_view bytes, std::u32string& out) {
    const std::size_t n = bytes.size();
    out.resize(n); // at most one character per byte
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80U) {
            out[used++] = b0;
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((b0 & 0xE0U) == 0xC0U) {
            len = 2;
            cp = b0 & 0x1FU;
            minimum = 0x80;
        } else if ((b0 & 0xF0U) == 0xE0U) {
            len = 3;
            cp = b0 & 0x0FU;
            minimum = 0x800;
        } else if ((b0 & 0xF8U) == 0xF0U) {
            len = 4;
            cp = b0 & 0x07U;
            minimum = 0x10000;
        }
        // A stray continuation byte or one from 0xF8 up leaves len at 0; the bounds test keeps the
        // loop below from reading past the end.
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            ok = isContinuation(b);
            cp = (cp << 6) | (b & 0x3FU);
        }
        // The minimum rejects overlong forms: C0 AF gives 0x2F, below 0x80, so both bytes are
        // escaped.
        ok = ok && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (ok) {
            out[used++] = cp;
            i += len;
        } else {
            out[used++] = 0xDC00U + b0;
            // Skips one byte, not len, so that E2 41 still yields the letter A after 0xDCE2.
            ++i;
        }
    }
    out.resize(used);
}

void appendUtf8(Chars text, std::string& out) {
    const std::size_t start = out.size();
    std::size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80) {
        ++ascii;
    }
    // Sizes the leading ASCII run once, avoiding a push_back per character.
    out.resize(start + ascii);
    for (std::size_t i = 0; i < ascii; ++i) {
        out[start + i] = static_cast<char>(text[i]);
    }
    for (const char32_t c : text.substr(ascii)) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            // Must be tested before the three-byte branch, which would also accept this range.
            out.push_back(static_cast<char>(c - 0xDC00));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // For example, 0x20AC becomes E2 82 AC.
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
}

std::string toUtf8(Chars text) {
    std::string s;
    appendUtf8(text, s);
    return s;
}

} // namespace parser::detail
