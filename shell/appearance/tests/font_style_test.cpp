/*
 * Checks a menu item whose caption names the style its next click sets, and the italic attribute
 * it switches on a group of widgets. The first test works on caption text alone; the fixture tests
 * then go through clicks and stored settings on real widgets. Caption and attribute are separate
 * state, so the tests check both after a change.
 */
#include "shell/appearance/font_style.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace shell::appearance;

// The ampersand counts: "Direct Font" without it is treated like the empty caption and leads to
// italic.
TEST(FontStyle, CaptionNamesTheStyleAClickSets) {
    struct Case {
        QString caption;
        bool italic;
        QString after;
    };
    for (const Case& c : std::vector<Case>{{"&Direct Font", false, "&Italic Font"},
                                           {"&Italic Font", true, "&Direct Font"},
                                           {"Direct Font", true, "&Direct Font"},
                                           {"", true, "&Direct Font"}}) {
        const FontStep step = fontStepFrom(c.caption);
        EXPECT_EQ(step.italic, c.italic) << c.caption.toStdString();
        EXPECT_EQ(step.caption, c.after) << c.caption.toStdString();
    }
}

struct Fonts : testing::Test {
    QAction mnuFont{"&Direct Font"};
    QLabel key{"7"};
    QLineEdit Text1;
    QLabel dey;
    std::vector<QWidget*> widgets{&key, &Text1, &dey};

    // The widgets start italic but differ in family, size and weight, so code that gave them all
    // one common font would fail.
    void SetUp() override {
        QFont keyFont("Arial", 14);
        keyFont.setBold(true);
        keyFont.setItalic(true);
        key.setFont(keyFont);
        QFont other("Courier", 10);
        other.setItalic(true);
        Text1.setFont(other);
        dey.setFont(other);
    }
};

TEST_F(Fonts, OnlyTheItalicAttributeChanges) {
    // The result is the italic state just set, so the first click, from "&Direct Font", returns
    // false.
    EXPECT_FALSE(mnuFont_clicked(mnuFont, widgets));
    EXPECT_EQ(mnuFont.text(), "&Italic Font");
    for (QWidget* w : widgets) {
        EXPECT_FALSE(w->font().italic());
    }
    EXPECT_TRUE(key.font().bold());
    EXPECT_EQ(key.font().pointSize(), 14);
    EXPECT_EQ(key.font().family(), QFont("Arial").family());
    EXPECT_EQ(Text1.font().pointSize(), 10);

    EXPECT_TRUE(mnuFont_clicked(mnuFont, widgets));
    EXPECT_EQ(mnuFont.text(), "&Direct Font");
    for (QWidget* w : widgets) {
        EXPECT_TRUE(w->font().italic());
    }
}

TEST_F(Fonts, StoredValues) {
    EXPECT_TRUE(applyStoredFont("direct", mnuFont, widgets));
    EXPECT_FALSE(Text1.font().italic());
    EXPECT_EQ(mnuFont.text(), "&Italic Font");
    EXPECT_EQ(fontSettingValue(Text1.font().italic()), "direct");

    // Matching is case-sensitive; a value that fits neither word must leave both fonts and caption
    // alone.
    EXPECT_FALSE(applyStoredFont("Italic", mnuFont, widgets)); // matches nothing
    EXPECT_FALSE(Text1.font().italic());
    EXPECT_EQ(mnuFont.text(), "&Italic Font");

    // "italic" even with the caption already saying Direct
    mnuFont.setText("&Direct Font");
    // A click from this caption would set the upright style. Italic here shows that the stored
    // value decides, not the caption.
    EXPECT_TRUE(applyStoredFont("italic", mnuFont, widgets));
    EXPECT_TRUE(Text1.font().italic());
    EXPECT_TRUE(dey.font().italic());
    EXPECT_EQ(mnuFont.text(), "&Direct Font");
    EXPECT_EQ(fontSettingValue(Text1.font().italic()), "italic");
}

} // namespace
