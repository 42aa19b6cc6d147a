/*
 * Turns the stored bytes of a settings file into UTF-8 text and back. fromStored picks the
 * encoding by the first two bytes, decodes, then examines the line ends, and notes both findings
 * in the StoredForm. toStored undoes this in reverse, line ends first and encoding last. The form
 * is all that links the two calls, so the one filled on reading must be handed back on writing.
 */
#include "ini/stored_form.h"

#include "unicode/utf8.h"

#include <algorithm>
#include <cstdint>

namespace ini {

namespace {

constexpr std::string_view kLittleMark = "\xFF\xFE";
constexpr std::string_view kBigMark = "\xFE\xFF";

// The caller ensures that i + 1 is in range. The unsigned casts keep bytes from 0x80 up from
// sign-extending into the other half: AC 20 read little-endian gives 0x20AC.
std::uint16_t unitAt(std::string_view bytes, std::size_t i, bool big) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<std::uint16_t>(big ? (a << 8) | b : (b << 8) | a);
}

std::optional<std::u32string> decodeUtf16(std::string_view bytes, bool big) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    std::u32string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint16_t unit = unitAt(bytes, i, big);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt; // a low half without its high one
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size()) {
                return std::nullopt;
            }
            const std::uint16_t low = unitAt(bytes, i + 2, big);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            text += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            // Skips the low half; the loop's own step passes the high one.
            i += 2;
            continue;
        }
        text += static_cast<char32_t>(unit);
    }
    return text;
}

void appendUnit(std::string& out, std::uint32_t unit, bool big) {
    const auto high = static_cast<char>((unit >> 8) & 0xFF);
    const auto low = static_cast<char>(unit & 0xFF);
    out += big ? high : low;
    out += big ? low : high;
}

std::string encodeUtf16(std::string_view utf8, bool big) {
    std::string out(big ? kBigMark : kLittleMark);
    for (char32_t c : unicode::fromUtf8(utf8)) {
        // A surrogate value written as it is would be a lone half, which decodeUtf16 refuses.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD; // a byte that was no character
        }
        if (c >= 0x10000) {
            const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
            appendUnit(out, 0xD800 + (v >> 10), big);
            appendUnit(out, 0xDC00 + (v & 0x3FF), big);
        } else {
            appendUnit(out, static_cast<std::uint32_t>(c), big);
        }
    }
    return out;
}

} // namespace

std::optional<std::string> fromStored(std::string_view bytes, StoredForm& form) {
    // Cleared first, so a reused form keeps nothing from an earlier file, even when decoding
    // fails.
    form = {};
    std::string text;
    if (bytes.starts_with(kLittleMark) || bytes.starts_with(kBigMark)) {
        const bool big = bytes.starts_with(kBigMark);
        const auto decoded = decodeUtf16(bytes.substr(2), big);
        if (!decoded) {
            return std::nullopt;
        }
        form.encoding = big ? StoredForm::Encoding::Utf16Be : StoredForm::Encoding::Utf16Le;
        text = unicode::toUtf8(*decoded);
    } else {
        text = bytes;
    }
    // One LF anywhere keeps every CR as it is, so CR LF and mixed texts pass unchanged.
    if (text.find('\r') != std::string::npos && text.find('\n') == std::string::npos) {
        form.crOnly = true;
        std::replace(text.begin(), text.end(), '\r', '\n');
    }
    return text;
}

std::string toStored(std::string_view text, const StoredForm& form) {
    std::string lines(text);
    if (form.crOnly) {
        // Done before encoding, because in UTF-16 a 0x0A byte can be half of another character,
        // such as U+0A05.
        std::replace(lines.begin(), lines.end(), '\n', '\r');
    }
    switch (form.encoding) {
    case StoredForm::Encoding::Utf8:
        return lines;
    case StoredForm::Encoding::Utf16Le:
        return encodeUtf16(lines, false);
    case StoredForm::Encoding::Utf16Be:
        return encodeUtf16(lines, true);
    }
    return lines;
}

} // namespace ini
