/*
 * Checks ini::Document through its public members, with expected results written out by hand. Each
 * case builds its own documents from literal text, so no case depends on another having run. Cases
 * that call set compare the whole of text(), so a moved comment, blank or line end fails them just
 * as a wrong value does.
 */
#include "ini/ini_document.h"

#include <gtest/gtest.h>

namespace {

using ini::Document;

// Written by hand: comments of both kinds, blank lines, another section
// before and after, odd spacing and case, CR LF line ends, a value with a
// comma and a semicolon, a key the program does not know.
constexpr const char* kHandWritten = "; my settings\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "font = not this one\r\n"
                                     "\r\n"
                                     "[interface]\r\n"
                                     "  FONT  =  direct  \r\n"
                                     "# keep me\r\n"
                                     "Top=onTop\r\n"
                                     "note = a, b; c\r\n"
                                     "color=\r\n"
                                     "\r\n"
                                     "; about the next one\r\n"
                                     "[Later]\r\n"
                                     "x=1\r\n";

// Some editors begin a UTF-8 file with a byte order mark: the first
// section still counts, and the mark stays when the file is written.
TEST(IniDocument, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
    // readLine skips the three mark bytes only at offset 0. Without that the line would start with
    // the mark instead of "[", no section would open, and get would return nullopt.
    Document doc("\xEF\xBB\xBF[Interface]\r\ncolor=Yellow\r\n");
    EXPECT_EQ(doc.get("Interface", "color"), "Yellow");
    doc.set("Interface", "color", "Blue");
    // Value offsets count from the start of the whole text, mark included: the second line begins
    // at 16, so Yellow lies at 22 to 28 and only those bytes are replaced.
    EXPECT_EQ(doc.text(), "\xEF\xBB\xBF[Interface]\r\ncolor=Blue\r\n");
}

TEST(IniDocument, ReadsValuesAsWritten) {
    const Document doc(kHandWritten);
    const struct {
        const char* section;
        const char* key;
        // An optional keeps two results apart: "color=" gives an empty string, a key that is not
        // there gives nullopt.
        std::optional<std::string> value;
    } rows[] = {
        {"Interface", "font", "direct"}, // case and blanks around the names do not count
        {"INTERFACE", "top", "onTop"},
        {"Interface", "note", "a, b; c"}, // to the end of the line
        {"Interface", "color", ""},
        {"Interface", "autosave", std::nullopt},
        {"Other", "font", "not this one"},
        {"Later", "X", "1"},
        {"Missing", "font", std::nullopt},
        {"Interface", "keep me", std::nullopt}, // a comment is no key
    };
    for (const auto& row : rows) {
        EXPECT_EQ(doc.get(row.section, row.key), row.value) << row.section << " " << row.key;
    }
}

// The order of the first two calls shows in the result. autosave goes below "color=", the last key
// of the block, and autostart then goes below autosave. The blank line and the comment before
// [Later] are not keys, so they stay beneath both.
TEST(IniDocument, WritingTheFiveKeysKeepsEverythingElse) {
    Document doc(kHandWritten);
    doc.set("Interface", "autosave", "true");
    doc.set("Interface", "autostart", "false");
    doc.set("Interface", "font", "italic");
    doc.set("Interface", "top", "notonTop");
    doc.set("Interface", "color", "Blue");
    EXPECT_EQ(doc.text(), "; my settings\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "font = not this one\r\n"
                          "\r\n"
                          "[interface]\r\n"
                          "  FONT  =  italic  \r\n"
                          "# keep me\r\n"
                          "Top=notonTop\r\n"
                          "note = a, b; c\r\n"
                          "color=Blue\r\n"
                          "autosave=true\r\n"
                          "autostart=false\r\n"
                          "\r\n"
                          "; about the next one\r\n"
                          "[Later]\r\n"
                          "x=1\r\n");
    // Written again with the same values, nothing moves.
    const std::string once = doc.text();
    // autosave was added by the first call, so this one must find it and replace its value, not
    // add a second line.
    doc.set("Interface", "autosave", "true");
    doc.set("Interface", "font", "italic");
    EXPECT_EQ(doc.text(), once);
}

// Without a line end after the last key, the new key is left without one too, while a new section
// always ends with one. A section with no keys takes the key right below its header, above the
// comment.
TEST(IniDocument, MissingSectionOrFileEndsAreAddedInTheFilesOwnWay) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } rows[] = {
        {"empty file", "", "[Interface]\nfont=italic\n"},
        {"other section, LF", "[Other]\na=1\n", "[Other]\na=1\n\n[Interface]\nfont=italic\n"},
        {"other section, CR LF", "[Other]\r\na=1\r\n",
         "[Other]\r\na=1\r\n\r\n[Interface]\r\nfont=italic\r\n"},
        {"no line end at the end", "[Other]\na=1", "[Other]\na=1\n\n[Interface]\nfont=italic\n"},
        {"lone CR at the end", "[Other]\r\na=1\r",
         "[Other]\r\na=1\r\n\r\n[Interface]\r\nfont=italic\r\n"},
        {"blank line already there", "a comment\n\n", "a comment\n\n[Interface]\nfont=italic\n"},
        {"section without keys", "[Interface]\n; none yet\n",
         "[Interface]\nfont=italic\n; none yet\n"},
        {"key line last, no line end", "[Interface]\ntop=onTop",
         "[Interface]\ntop=onTop\nfont=italic"},
        {"key line last, lone CR", "[Interface]\ntop=onTop\r",
         "[Interface]\ntop=onTop\r\nfont=italic"},
        {"first block of two", "[Interface]\ntop=onTop\n[X]\n[Interface]\ncolor=Gray\n",
         "[Interface]\ntop=onTop\nfont=italic\n[X]\n[Interface]\ncolor=Gray\n"},
        {"empty value", "[Interface]\nfont=\n", "[Interface]\nfont=italic\n"},
        {"blanks only", "[Interface]\nfont =   \n", "[Interface]\nfont =   italic\n"},
    };
    for (const auto& row : rows) {
        Document doc(row.before);
        doc.set("Interface", "font", "italic");
        EXPECT_EQ(doc.text(), row.after) << row.name;
        // Reads the result back through a fresh document, with the names in another case, to show
        // that the written line parses as a key of that section.
        EXPECT_EQ(Document(doc.text()).get("interface", "FONT"), "italic") << row.name;
    }
}

TEST(IniDocument, TheFirstOfRepeatedKeysCountsAndALineBreakEndsAValue) {
    Document doc("[Interface]\ncolor=Gray\n[Interface]\ncolor=Blue\ntop=onTop\n");
    EXPECT_EQ(doc.get("Interface", "color"), "Gray");
    EXPECT_EQ(doc.get("Interface", "top"), "onTop"); // found in the second block
    // The value is cut at its line break, so only "Green" is stored; the rest would otherwise read
    // back as a section with a key of its own.
    doc.set("Interface", "color", "Green\n[Evil]\nx=1");
    EXPECT_EQ(doc.text(), "[Interface]\ncolor=Green\n[Interface]\ncolor=Blue\ntop=onTop\n");
    // entries lists both color lines, although get stops at the first. The parentheses around the
    // vector keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((doc.entries()), (std::vector<Document::Entry>{{"Interface", "color", "Green"},
                                                             {"Interface", "color", "Blue"},
                                                             {"Interface", "top", "onTop"}}));
}

} // namespace
