#include "controls/translate.h"

#include <gtest/gtest.h>

namespace {

using controls::fill;

TEST(Fill, PlacesEachArgumentWhereItsNumberStands) {
    struct Row {
        const char32_t* pattern;
        const char32_t* filled;
    } const rows[] = {
        {U"saved to %1: %2.", U"saved to a.tbn: disk full."},
        {U"%2 ← %1", U"disk full ← a.tbn"}, // a translation may reorder
        {U"100%% of %1", U"100% of a.tbn"}, // %% is one percent sign
        {U"%3 and %", U"%3 and %"},         // no such argument: as written
        {U"%1%1", U"a.tbna.tbn"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(fill(row.pattern, {U"a.tbn", U"disk full"}), row.filled)
            << controls::toUtf8(row.pattern);
    }
    // An argument that itself holds %2 is not filled again.
    EXPECT_EQ(fill(U"%1 %2", {U"%2", U"x"}), U"%2 x");
}

TEST(Translate, UsesTheInstalledTranslatorAndEnglishWithout) {
    EXPECT_EQ(TABULON_TR("Keys", "point"), U"point");
    controls::setTranslator([](const char* context, const char* text) {
        return controls::fromUtf8(std::string(context) + "/" + text);
    });
    EXPECT_EQ(TABULON_TR("Keys", "point"), U"Keys/point");
    controls::setTranslator(nullptr);
    EXPECT_EQ(TABULON_TR("Keys", "point"), U"point");
}

} // namespace
