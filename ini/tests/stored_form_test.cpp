/*
 * Checks that stored bytes come back in the same encoding and with the same line ends, both after
 * an edit through ini::Document and without one, and that broken UTF-16 is refused. Each case runs
 * fromStored and hands the form it filled to toStored.
 */
#include "ini/ini_document.h"
#include "ini/stored_form.h"

#include <gtest/gtest.h>

namespace {

using ini::StoredForm;

// Right for ASCII only, since the other byte of each unit is always zero.
std::string utf16(std::string_view ascii, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        out += big ? '\0' : c;
        out += big ? c : '\0';
    }
    return out;
}

// A file read, one key set, written back: the same form as it came, and
// the key read where it stands.
TEST(StoredForm, EachFormIsReadAndWrittenBackInItsOwnForm) {
    struct Row {
        const char* name;
        std::string stored;
        std::string after; // stored after top=onTop
    } rows[] = {
        {"LF", "[Interface]\nfont=direct\n", "[Interface]\nfont=direct\ntop=onTop\n"},
        {"CR LF", "[Interface]\r\nfont=direct\r\n", "[Interface]\r\nfont=direct\r\ntop=onTop\r\n"},
        {"lone CR", "[Interface]\rfont=direct\r", "[Interface]\rfont=direct\rtop=onTop\r"},
        {"UTF-16 LE", utf16("[Interface]\r\nfont=direct\r\n", false),
         utf16("[Interface]\r\nfont=direct\r\ntop=onTop\r\n", false)},
        {"UTF-16 BE, lone CR", utf16("[Interface]\rfont=direct\r", true),
         utf16("[Interface]\rfont=direct\rtop=onTop\r", true)},
    };
    for (const Row& row : rows) {
        StoredForm form;
        const auto text = ini::fromStored(row.stored, form);
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(text) << row.name;
        ini::Document document(*text);
        EXPECT_EQ(document.get("Interface", "font"), "direct") << row.name;
        document.set("Interface", "top", "onTop");
        EXPECT_EQ(ini::toStored(document.text(), form), row.after) << row.name;
    }
}

// Lengths are passed explicitly because the literals hold NUL bytes, at which a plain C string
// would end. The units D83D DE00 are U+1F600, F0 9F 98 80 in UTF-8.
TEST(StoredForm, CharactersBeyondAsciiAndBrokenUtf16) {
    // "; é €" and a character beyond the first plane, in UTF-16 LE.
    const std::string stored =
        std::string("\xFF\xFE;\0 \0\xE9\0 \0\xAC\x20\x3D\xD8\x00\xDE\n\0", 18);
    StoredForm form;
    const auto text = ini::fromStored(stored, form);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "; \xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80\n");
    EXPECT_EQ(ini::toStored(*text, form), stored);

    EXPECT_FALSE(ini::fromStored(std::string("\xFF\xFE[\0I", 5), form)) << "odd length";
    EXPECT_FALSE(ini::fromStored(std::string("\xFF\xFE\x00\xDC", 4), form)) << "a lone low half";
    // The high half is the last unit, so this meets the bounds check before any low half is read.
    EXPECT_FALSE(ini::fromStored(std::string("\xFF\xFE\x3D\xD8", 4), form)) << "a lone high half";
}

} // namespace
