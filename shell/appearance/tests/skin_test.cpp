/*
 * Checks loading a skin from three picture files, the built-in pictures, and the swap of a key's
 * picture while a mouse button is down. The skin tests write their own files into a temporary
 * directory, spoil one of them, and compare the number of steps LoadSkin reports with what changed
 * in the keys and the background. The steps run in a fixed order and stop at the first failure, so
 * everything before it stays changed and everything after it keeps its old look. The key tests
 * send mouse events through a shown window.
 */
#include "shell/appearance/key_pictures.h"
#include "shell/appearance/skin.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

using namespace shell::appearance;

// JPEG is lossy, so a colour read back may be slightly off: up to 11 per channel passes, while the
// test colours lie much further apart.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

// The middle pixel stands for the whole picture, whatever its size, and keeps clear of the edges.
QColor centre(const QPixmap& picture) {
    const QImage image = picture.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

const QColor upColour(250, 0, 0);
const QColor backColour(0, 250, 0);
const QColor downColour(0, 0, 250);
const QColor before(40, 40, 40);

struct SkinCase {
    const char* name;
    const char* missing; // the suffix left out, or "" for none
    bool garbage;        // the left-out file is there but unreadable
    // What LoadSkin returns: 1 once the rest picture is loaded, 2 once all keys show it, 3 after
    // the background, 4 after the pressed picture. No row expects 1, because showing the loaded
    // picture on the keys needs no further file.
    int steps;
};

// A row shows as its name in test listings, not as a dump of its bytes.
void PrintTo(const SkinCase& row, std::ostream* os) {
    *os << row.name;
}

class SkinOrder : public testing::TestWithParam<SkinCase> {};

TEST_P(SkinOrder, StopsAtTheFirstPictureThatFails) {
    const SkinCase& c = GetParam();
    QTemporaryDir dir;
    // Writes one file of the skin, or leaves it out or fills it with text when the row names it.
    // An ASSERT in here returns from the lambda only, not from the test.
    const auto put = [&](const char* suffix, const QColor& colour, QSize size) {
        const QString file = skinFile(dir.path(), "skin", suffix);
        if (QLatin1String(suffix) == QLatin1String(c.missing)) {
            if (c.garbage) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("not a picture");
            }
            return;
        }
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(file, "JPG"));
    };
    put("_bu.jpg", upColour, QSize(54, 54));
    put("_b.jpg", backColour, QSize(40, 30));
    put("_bd.jpg", downColour, QSize(54, 54));

    KeyPictures keys;
    keys.showAllUp();
    // The built-in colours are read before the load, because LoadSkin replaces these pictures; a
    // failed step is recognised by them.
    const QColor builtInUp = centre(keys.imgUp);
    const QColor builtInDown = centre(keys.imgDown);
    QImage background(100, 80, QImage::Format_RGB32);
    background.fill(before);

    // The spaces around the name must be dropped, since the files were written for "skin".
    EXPECT_EQ(LoadSkin(" skin ", dir.path(), keys, background), c.steps);

    // Each check has its own threshold. With 3 steps, for example, the keys and the background are
    // new but the pressed picture is still the built-in one.
    const bool upLoaded = c.steps >= 1;
    EXPECT_TRUE(near(centre(keys.imgUp), upLoaded ? upColour : builtInUp));
    for (int i = 0; i < keyPictureCount; ++i) {
        ASSERT_TRUE(near(centre(keys.picture(i)), c.steps >= 2 ? upColour : builtInUp)) << i;
    }
    // The background file is 40 by 30 and is drawn unscaled at the top left, so (20, 15) is its
    // middle and (60, 50) lies outside it. The outer pixel is compared exactly because it never
    // went through JPEG.
    EXPECT_TRUE(near(background.pixelColor(20, 15), c.steps >= 3 ? backColour : before));
    EXPECT_EQ(background.pixelColor(60, 50), before); // beyond the picture's own size
    EXPECT_TRUE(near(centre(keys.imgDown), c.steps >= 4 ? downColour : builtInDown));
}

INSTANTIATE_TEST_SUITE_P(EachMissingInTurn, SkinOrder,
                         testing::Values(SkinCase{"AllThere", "", false, 4},
                                         SkinCase{"NoRestPicture", "_bu.jpg", false, 0},
                                         SkinCase{"UnreadableRestPicture", "_bu.jpg", true, 0},
                                         SkinCase{"NoBackground", "_b.jpg", false, 2},
                                         SkinCase{"NoPressedPicture", "_bd.jpg", false, 3},
                                         SkinCase{"UnreadablePressedPicture", "_bd.jpg", true, 3}),
                         [](const testing::TestParamInfo<SkinCase>& row) {
                             return std::string(row.param.name);
                         });

// The file that stands for one picture of the skin in each row: a named
// pipe is never read (nothing blocks), a picture past 4096 pixels a side is
// not decoded; either fails that step of the skin.
struct Refused {
    const char* name;
    const char* suffix;
    // A default QSize is -1 by -1, which isEmpty() reports as empty, so {} in a row selects the
    // pipe.
    QSize size; // empty: a named pipe
    int steps;
};

class SkinLimits : public testing::TestWithParam<Refused> {};

TEST_P(SkinLimits, FailTheirStep) {
    const Refused& r = GetParam();
    QTemporaryDir dir;
    for (const char* suffix : {"_bu.jpg", "_b.jpg", "_bd.jpg"}) {
        const QString file = skinFile(dir.path(), "skin", suffix);
        if (QLatin1String(suffix) != QLatin1String(r.suffix)) {
            // One colour does for the files that are in order, as only the number of steps is
            // checked here.
            QImage image(54, 54, QImage::Format_RGB32);
            image.fill(upColour);
            ASSERT_TRUE(image.save(file, "JPG"));
        } else if (r.size.isEmpty()) {
            // Opening a pipe for reading normally waits for a writer. None ever comes here, so a
            // loader that opened it would hang the test instead of failing it.
            ASSERT_EQ(mkfifo(file.toLocal8Bit().constData(), 0600), 0);
        } else {
            QImage image(r.size, QImage::Format_RGB32);
            image.fill(upColour);
            ASSERT_TRUE(image.save(file, "PNG")); // the reader goes by content, not by name
        }
    }
    KeyPictures keys;
    QImage background(100, 80, QImage::Format_RGB32);
    EXPECT_EQ(LoadSkin("skin", dir.path(), keys, background), r.steps);
}

// The limit is tested from both sides, 4096 passing and 4097 failing, and in width as well as
// height. A refused background gives 2, because the keys already show the new rest picture by
// then.
INSTANTIATE_TEST_SUITE_P(EachPicture, SkinLimits,
                         testing::Values(Refused{"RestPictureIsAPipe", "_bu.jpg", {}, 0},
                                         Refused{"RestPictureTooWide", "_bu.jpg", {4097, 1}, 0},
                                         Refused{"RestPictureAtTheLimit", "_bu.jpg", {4096, 1}, 4},
                                         Refused{"BackgroundTooTall", "_b.jpg", {1, 4097}, 2},
                                         Refused{"PressedPictureIsAPipe", "_bd.jpg", {}, 3}),
                         [](const testing::TestParamInfo<Refused>& row) {
                             return std::string(row.param.name);
                         });

TEST(Skin, TheKeysShareOneDecodedPicture) {
    QTemporaryDir dir;
    QImage image(54, 54, QImage::Format_RGB32);
    image.fill(upColour);
    ASSERT_TRUE(image.save(skinFile(dir.path(), "skin", "_bu.jpg"), "JPG"));
    KeyPictures keys;
    QImage background(100, 80, QImage::Format_RGB32);
    // Only the rest picture exists, so loading stops at the missing background after two steps.
    EXPECT_EQ(LoadSkin("skin", dir.path(), keys, background), 2);
    for (int i = 0; i < keyPictureCount; ++i) {
        // Equal cache keys mean that the pixmaps share the same data. Separate decodes of the file
        // would look alike but have different keys.
        EXPECT_EQ(keys.picture(i).cacheKey(), keys.imgUp.cacheKey()) << i;
    }
}

TEST(KeyPictures, BuiltInPicturesAre108SquareAndDiffer) {
    const QPixmap up = builtInKeyUp();
    const QPixmap down = builtInKeyDown();
    ASSERT_EQ(up.size(), QSize(108, 108));
    ASSERT_EQ(down.size(), QSize(108, 108));
    // The margin of 20 keeps the two states clearly apart, not just unequal.
    EXPECT_GT(centre(up).lightness(), centre(down).lightness() + 20); // pressed is darker
    EXPECT_FALSE(programIcon().isNull());
}

// The embedded pixels are the artwork's, as reading its PNG file gives them.
TEST(KeyPictures, BuiltInPicturesAreTheArtworkFiles) {
    const auto file = [](const char* name) {
        return QPixmap(QStringLiteral(TABULON_PICTURES_DIR "/") + QLatin1String(name), "PNG");
    };
    const struct {
        const char* file;
        QPixmap embedded;
    } rows[] = {
        {"key_up.png", builtInKeyUp()},
        {"key_down.png", builtInKeyDown()},
        {"tabulon.png", programIcon().pixmap(QSize(32, 32))},
    };
    for (const auto& row : rows) {
        const QImage expected = file(row.file).toImage();
        // A file that cannot be read gives a null image. Without this stop, two null images would
        // compare as equal.
        ASSERT_FALSE(expected.isNull()) << row.file;
        EXPECT_EQ(row.embedded.toImage(), expected) << row.file;
        EXPECT_EQ(row.embedded.hasAlphaChannel(), file(row.file).hasAlphaChannel()) << row.file;
    }
}

// Two keys over their pictures in a shown window, pressed through the
// window so that Qt's own mouse grab decides who gets the release.
struct KeyPad : testing::Test {
    QWidget window;
    std::array<QLabel*, keyPictureCount> images{};
    // Made before the picture labels and owned by the window, which deletes them along with it.
    QLabel* seven = new QLabel("7", &window);
    QLabel* eight = new QLabel("8", &window);
    KeyPictures keys;
    KeyPressFilter filter{keys};

    void SetUp() override {
        window.resize(200, 100);
        for (auto& image : images) {
            image = new QLabel(&window);
        }
        // Only keys 7 and 8 get a place; the other labels merely fill the array. Each picture has
        // the same rectangle as its key.
        images[7]->setGeometry(10, 10, 30, 25);
        images[8]->setGeometry(50, 10, 30, 25);
        seven->setGeometry(10, 10, 30, 25);
        eight->setGeometry(50, 10, 30, 25);
        // The picture labels were created later and so lie on top. Without raising the keys, the
        // pictures would get the mouse presses and the filter would see none.
        seven->raise();
        eight->raise();
        keys.setImageWidgets(images);
        keys.showAllUp();
        filter.watch(seven, 7);
        filter.watch(eight, 8);
        window.show();
        // Mouse events go to the native window, which has to be on the screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // True only when both the stored picture and the one on the label are the shared pressed
    // pixmap, so a model that changes without its label is caught.
    bool pressed(int i) const {
        return keys.picture(i).cacheKey() == keys.imgDown.cacheKey() &&
               images[static_cast<std::size_t>(i)]->pixmap().cacheKey() == keys.imgDown.cacheKey();
    }
    bool atRest(int i) const { return keys.picture(i).cacheKey() == keys.imgUp.cacheKey(); }
};

TEST_F(KeyPad, AnyButtonShowsThePressedPictureUntilRelease) {
    for (auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // The point is in window coordinates: key 7 covers x 10 to 39 and y 10 to 34, so (20, 20)
        // hits it.
        QTest::mousePress(window.windowHandle(), button, {}, QPoint(20, 20));
        EXPECT_TRUE(pressed(7)) << button;
        EXPECT_TRUE(atRest(8));
        QTest::mouseRelease(window.windowHandle(), button, {}, QPoint(20, 20));
        EXPECT_TRUE(atRest(7)) << button;
    }
}

TEST_F(KeyPad, ReleaseOffTheKeyGoesToThePressedKey) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    // x 60 lies on key 8, yet Qt sends the release to the widget that took the press. Key 7 has to
    // come back up, and key 8 must not react to a release it had no press for.
    QTest::mouseMove(window.windowHandle(), QPoint(60, 20));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_TRUE(atRest(7));
    EXPECT_TRUE(atRest(8));
    EXPECT_FALSE(pressed(8));
}

TEST_F(KeyPad, SwitchedOffKeyKeepsItsPicture) {
    seven->setEnabled(false);
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(atRest(7));
    // Sent although nothing should react, so that no button stays down for a later test.
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
}

} // namespace
