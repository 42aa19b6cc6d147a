/*
 * Checks how a colour scheme spreads over a window: label and line colours, the gradient, the key
 * pictures and the ticked menu item. Most tests build a fresh Window, whose constructor fills
 * SchemeTargets and applies the design state, then apply a scheme and read the palettes and pixels
 * back. The test palette has unusual colours, so a value resolved through it can be told from a
 * constant. Real widgets are created, so a QApplication must exist before the tests run.
 */
#include "shell/appearance/colour_scheme.h"
#include "shell/appearance/key_pictures.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace shell::appearance;

// The channels differ from each other, so swapped red and blue would fail a comparison.
const QColor light3D(230, 231, 232);
const QColor windowText(11, 12, 13);
// The gradient has no red, so this colour cannot be mistaken for a painted pixel.
const QColor before(200, 10, 10);

// A window with every part a scheme touches, on a known palette.
struct Window {
    // Must stay the first member. Members are destroyed in reverse order, so the child widgets
    // below leave their parent before it goes; otherwise surface would delete objects that are not
    // on the heap.
    QWidget surface;
    QLabel Command6{&surface};
    QLineEdit Text1{&surface};
    // These labels have both a unique_ptr and a Qt parent. That works because the vector is
    // destroyed before surface, and a deleted label takes itself off its parent's child list.
    std::vector<std::unique_ptr<QLabel>> owned;
    std::array<QAction*, schemeCount> items{};
    // At 256 rows each gradient band is one row high, so a painted row y has blue 254 - y: row 0
    // gives 254 and row 10 gives 244, as the tests below expect.
    QImage background{100, 256, QImage::Format_RGB32};
    KeyPictures keys;
    std::array<QLabel*, keyPictureCount> images{};
    QTemporaryDir dataDir;
    SchemeTargets targets;
    ColourScheme scheme;

    Window() {
        QPalette palette = surface.palette();
        palette.setColor(QPalette::Midlight, light3D);
        palette.setColor(QPalette::WindowText, windowText);
        surface.setPalette(palette);
        background.fill(before);
        targets.background = [this] { return &background; };
        targets.surface = &surface;
        targets.Command6 = &Command6;
        targets.Text1 = &Text1;
        const auto label = [this] {
            owned.push_back(std::make_unique<QLabel>(&surface));
            return owned.back().get();
        };
        for (auto& line : targets.dey) {
            line = label();
        }
        for (auto& line : targets.l) {
            line = label();
        }
        targets.Lin3 = label();
        for (int i = 0; i < schemeCount; ++i) {
            // No smart pointer is needed here: surface deletes the actions as its children.
            items[static_cast<std::size_t>(i)] = new QAction(&surface);
        }
        targets.items = items;
        for (auto& image : images) {
            image = label();
        }
        keys.setImageWidgets(images);
        // Records a real picture for each key, which gives the skin test a cacheKey to compare.
        keys.showAllUp();
        targets.keys = &keys;
        targets.dataDir = dataDir.path();
        // Comes last because it works on the targets and the palette set up above.
        ColourScheme::applyDesign(targets);
    }

    QColor command6() const { return Command6.palette().color(QPalette::Button); }
    QColor text1() const { return Text1.palette().color(QPalette::Base); }
    QColor dey(int i) const {
        return targets.dey[static_cast<std::size_t>(i)]->palette().color(QPalette::WindowText);
    }
    QColor line(int i) const {
        return targets.l[static_cast<std::size_t>(i)]->palette().color(QPalette::WindowText);
    }
    QColor lin3() const { return targets.Lin3->palette().color(QPalette::WindowText); }
    // Counting the ticks, not just looking at the expected item, also catches an old tick left on
    // another one.
    int ticks() const {
        int n = 0;
        for (auto* item : items) {
            n += item->isChecked() ? 1 : 0;
        }
        return n;
    }
};

// The test name, the enum value and the stored text are three separate things: the row named Blue
// is Scheme::White and is stored as "White", while Scheme::Blue has the row named Sea.
struct SchemeCase {
    const char* name;
    Scheme scheme;
    const char* stored;
    int green; // -1: no gradient
    QColor command6;
    QColor text1;
    QColor dey;
    QColor lines;
    QColor lin3;
};

// A row shows as its name in test listings, not as a dump of its bytes.
void PrintTo(const SchemeCase& row, std::ostream* os) {
    *os << row.name;
}

const QColor design0E0(224, 224, 224);
const QColor designLine(64, 0, 64);

class Schemes : public testing::TestWithParam<SchemeCase> {};

TEST_P(Schemes, ApplyColoursGradientAndTick) {
    const SchemeCase& c = GetParam();
    Window w;
    w.scheme.apply(c.scheme, w.targets);

    EXPECT_EQ(w.command6(), c.command6);
    EXPECT_EQ(w.text1(), c.text1);
    for (int i = 0; i < 6; ++i) {
        // Checks each of the six lines, so a scheme that colours only some of them fails.
        EXPECT_EQ(w.dey(i), c.dey) << "dey line " << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.line(i), c.lines) << "l" << i + 1;
    }
    EXPECT_EQ(w.lin3(), c.lin3);
    if (c.green >= 0) {
        EXPECT_EQ(w.scheme.gradientGreen, c.green);
        EXPECT_EQ(w.background.pixelColor(50, 0), QColor(0, c.green, 254));
    } else {
        EXPECT_EQ(w.background.pixelColor(50, 0), before);
    }
    EXPECT_EQ(w.ticks(), 1);
    // The enum value doubles as the index of the menu item, so the order of Scheme and the order
    // of the items must change together.
    EXPECT_TRUE(w.items[static_cast<std::size_t>(c.scheme)]->isChecked());
    // Together with the next line this is the round trip through the settings: ticked item to
    // stored text, and stored text back to the same scheme.
    EXPECT_EQ(ColourScheme::storedName(w.items), QString::fromLatin1(c.stored));
    EXPECT_EQ(schemeFromStored(QString::fromLatin1(c.stored)), c.scheme);
}

// The row name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    AllSeven, Schemes,
    testing::Values(
        SchemeCase{"Gray", Scheme::Gray, "Gray", 100, QColor(192, 192, 255), light3D, light3D,
                   light3D, light3D},
        SchemeCase{"Sea", Scheme::Blue, "Blue", 135, light3D, light3D, light3D, light3D, light3D},
        SchemeCase{"Blue", Scheme::White, "White", 71, light3D, light3D, light3D, light3D, light3D},
        SchemeCase{"Violet", Scheme::Violet, "Violet", 90, QColor(0, 100, 200), light3D, light3D,
                   light3D, light3D},
        SchemeCase{"Lightgreen", Scheme::Green, "Green", 222, QColor(192, 255, 192), light3D,
                   QColor(0, 64, 0), QColor(0, 64, 0), QColor(0, 64, 0)},
        SchemeCase{"Skin", Scheme::Yellow, "Yellow", 220, design0E0, design0E0, QColor(0, 0, 128),
                   light3D, light3D},
        // Standart resets only its row: Text1 and Lin3 keep the design colours here
        SchemeCase{"Standart", Scheme::Standart, "Stand", -1, design0E0, design0E0, windowText,
                   windowText, designLine}),
    [](const testing::TestParamInfo<SchemeCase>& row) { return std::string(row.param.name); });

// The lines differ by group in this state: dey follows the palette's WindowText, while l and Lin3
// have a fixed colour. Applying Standart later gives l WindowText too, so it is not the same as
// this state.
TEST(ColourScheme, DesignStateTicksStandart) {
    Window w;
    EXPECT_EQ(w.ticks(), 1);
    EXPECT_EQ(ColourScheme::storedName(w.items), QStringLiteral("Stand"));
    EXPECT_EQ(w.command6(), design0E0);
    EXPECT_EQ(w.text1(), design0E0);
    EXPECT_EQ(w.dey(0), windowText);
    EXPECT_EQ(w.line(0), designLine);
    EXPECT_EQ(w.lin3(), designLine);
}

// Standart resets Command6, dey and l only. What Sea left in the background, Text1 and Lin3 has to
// survive, so the result depends on the scheme applied before.
TEST(ColourScheme, StandartAfterSeaKeepsGradientAndText1) {
    Window w;
    w.scheme.apply(Scheme::Blue, w.targets);
    const QImage sea = w.background.copy();
    w.scheme.apply(Scheme::Standart, w.targets);
    EXPECT_EQ(w.background, sea);
    EXPECT_EQ(w.dey(3), windowText);
    EXPECT_EQ(w.text1(), light3D);
    EXPECT_EQ(w.lin3(), light3D);
    EXPECT_EQ(w.line(1), windowText);
    EXPECT_EQ(w.scheme.gradientGreen, 135);
}

// The data folder is empty, so loading stops at the first file. An unchanged cacheKey shows that
// the pixmap was not even replaced by an equal one, while the gradient is painted all the same.
TEST(ColourScheme, SkinWithoutFilesKeepsKeyPictures) {
    Window w;
    const qint64 up = w.keys.picture(5).cacheKey();
    w.scheme.apply(Scheme::Yellow, w.targets);
    EXPECT_EQ(w.keys.picture(5).cacheKey(), up);
    EXPECT_EQ(w.background.pixelColor(50, 0), QColor(0, 220, 254));
}

TEST(ColourScheme, VioletAfterSkinPaintsOverTheSkinButKeepsItsKeys) {
    Window w;
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(w.dataDir.filePath("skin_bu.jpg"), "JPG"));
    ASSERT_TRUE(red.save(w.dataDir.filePath("skin_b.jpg"), "JPG"));
    ASSERT_TRUE(red.save(w.dataDir.filePath("skin_bd.jpg"), "JPG"));
    w.scheme.apply(Scheme::Yellow, w.targets);
    // Makes sure the skin really was drawn; without this the check after Violet would pass even if
    // no file had loaded. JPEG is lossy, hence a threshold instead of an exact red.
    ASSERT_GT(w.background.pixelColor(10, 10).red(), 240);

    w.scheme.apply(Scheme::Violet, w.targets);
    // The point lies inside the 40 by 30 skin picture, so the gradient must have covered it: row
    // 10 has blue 254 - 10 = 244.
    EXPECT_EQ(w.background.pixelColor(10, 10), QColor(0, 90, 244));
    EXPECT_GT(w.keys.picture(0).toImage().pixelColor(5, 5).red(), 240);
    EXPECT_GT(w.keys.imgUp.toImage().pixelColor(5, 5).red(), 240);
}

// With setLineColour given, the ruled lines are coloured through it in a fixed order: the three l
// lines, then Lin3. Standart makes three calls, as it leaves Lin3 alone.
TEST(ColourScheme, RuledLinesThroughTheWindowsOwnSetter) {
    Window w;
    std::vector<std::pair<QWidget*, QColor>> set;
    w.targets.setLineColour = [&](QWidget* line, const QColor& c) { set.emplace_back(line, c); };
    w.scheme.apply(Scheme::Green, w.targets);
    // An ASSERT, because the lines below index into the vector and would run past its end if calls
    // were missing.
    ASSERT_EQ(set.size(), 4u);
    EXPECT_EQ(set[0].first, w.targets.l[0]);
    EXPECT_EQ(set[3].first, w.targets.Lin3);
    EXPECT_EQ(set[3].second, QColor(0, 64, 0));
    set.clear();
    w.scheme.apply(Scheme::Standart, w.targets); // Lin3 unchanged
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[2].second, windowText);
}

// Case, a trailing blank and the longer word all count as a mismatch. A refused name must also
// leave the ticks as they were, which the "violet" and "Violet" pair shows.
TEST(ColourScheme, StoredNamesAreExact) {
    EXPECT_EQ(schemeFromStored("Stand"), Scheme::Standart);
    EXPECT_EQ(schemeFromStored("Yellow"), Scheme::Yellow);
    for (const char* other : {"", "gray", "Standart", "Green ", "Skin"}) {
        EXPECT_FALSE(schemeFromStored(other).has_value()) << other;
    }
    EXPECT_EQ(schemeFromObjectName("mnuWhite"), Scheme::White);
    EXPECT_EQ(schemeFromObjectName("mnuStandart"), Scheme::Standart);
    EXPECT_FALSE(schemeFromObjectName("White").has_value());
    Window w;
    EXPECT_FALSE(w.scheme.applyStored("violet", w.targets));
    EXPECT_EQ(ColourScheme::storedName(w.items), QStringLiteral("Stand"));
    EXPECT_TRUE(w.scheme.applyStored("Violet", w.targets));
    EXPECT_EQ(ColourScheme::storedName(w.items), QStringLiteral("Violet"));
}

// With the top bit set, the low part selects a palette role. Other values hold blue, green and red
// from high to low: 0xC86400 is blue 200, green 100, red 0. rawColour skips the palette and reads
// the bytes as they are, so 0x8000000A gives red 10.
TEST(Colour, SystemValuesResolveThroughThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Midlight, light3D);
    palette.setColor(QPalette::WindowText, windowText);
    palette.setColor(QPalette::Window, QColor(5, 6, 7));
    EXPECT_EQ(resolveColour(0x80000016, palette), light3D);
    EXPECT_EQ(resolveColour(0x80000008, palette), windowText);
    EXPECT_EQ(resolveColour(0x8000000A, palette), QColor(5, 6, 7));
    EXPECT_EQ(resolveColour(0xC86400, palette), QColor(0, 100, 200));
    EXPECT_EQ(rawColour(0x8000000A), QColor(10, 0, 0));
}

} // namespace
