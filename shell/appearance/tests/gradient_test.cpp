/*
 * Checks which pixels PaintGradient paints and in what colour. The canvas starts in a colour the
 * gradient cannot produce, so a sample shows either a band or untouched ground. Bands run from 1
 * at the top to 255, band i having blue 255 - i, and the strip below band 255 stays unpainted.
 */
#include "shell/appearance/gradient.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using shell::appearance::PaintGradient;

const QColor before(200, 10, 10); // what lay on the background

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(before);
    PaintGradient(image, 135);
    return image;
}

struct Sample {
    const char* name;
    int height;
    int x;
    int y;
    QColor expected;
};

// A row shows as its name in test listings, not as a dump of its bytes.
void PrintTo(const Sample& row, std::ostream* os) {
    *os << row.name;
}

class GradientPixels : public testing::TestWithParam<Sample> {};

// At height 512, row 199 is the second row of band 100, so its blue is 255 - 100 = 155. At height
// 2560, band 2 covers rows 10 to 19 with blue 253: row 15 is painted at x 1, on the outline, but
// not at x 60.
TEST_P(GradientPixels, BandColourOrUntouched) {
    const Sample& s = GetParam();
    const QImage image = canvas(120, s.height);
    EXPECT_EQ(image.pixelColor(s.x, s.y), s.expected)
        << s.name << " at " << s.x << "," << s.y << " of height " << s.height;
}

// With height 512 each band is exactly two rows: band i covers rows
// 2(i-1) and 2i-1.
INSTANTIATE_TEST_SUITE_P(
    Bands, GradientPixels,
    testing::Values(Sample{"TopBandIsBand1", 512, 60, 0, QColor(0, 135, 254)},
                    Sample{"TopBandSecondRow", 512, 119, 1, QColor(0, 135, 254)},
                    Sample{"Band2", 512, 60, 2, QColor(0, 135, 253)},
                    Sample{"Band100", 512, 30, 199, QColor(0, 135, 155)},
                    Sample{"Band255IsBlue0", 512, 60, 509, QColor(0, 135, 0)},
                    Sample{"LastStripUnpainted", 512, 60, 510, before},
                    Sample{"LastRowUnpainted", 512, 60, 511, before},
                    // the design client area, 299 pixels high
                    Sample{"DesignTopRow", 299, 60, 0, QColor(0, 135, 254)},
                    Sample{"DesignMiddle", 299, 60, 149, QColor(0, 135, 127)},
                    Sample{"DesignLastRowUnpainted", 299, 60, 298, before},
                    // bands of ten rows: only the 2-pixel outline is drawn
                    Sample{"TallOutlineTop", 2560, 60, 10, QColor(0, 135, 253)},
                    Sample{"TallOutlineBottom", 2560, 60, 19, QColor(0, 135, 253)},
                    Sample{"TallOutlineLeft", 2560, 1, 15, QColor(0, 135, 253)},
                    Sample{"TallInsideUnpainted", 2560, 60, 15, before}),
    [](const testing::TestParamInfo<Sample>& row) { return std::string(row.param.name); });

// With 299 rows for 256 strips a band is one or two rows high, so from one row to the next blue
// either stays or drops by one.
TEST(Gradient, EveryBandOfTheDesignHeightIsOneBlueStepDown) {
    const QImage image = canvas(40, 299);
    // One above the top band's 254, so the first row passes the same check as the others.
    int last = 255;
    // The band's bottom is exclusive, so the last painted row is one less.
    const int lastPainted = shell::appearance::gradientBand(255, 299).bottom - 1;
    for (int y = 0; y <= lastPainted; ++y) {
        const QColor c = image.pixelColor(20, y);
        ASSERT_EQ(c.red(), 0) << y;
        ASSERT_EQ(c.green(), 135) << y;
        ASSERT_LT(c.blue(), last + 1) << y;
        ASSERT_GE(c.blue(), last - 1) << y; // no band skipped
        last = c.blue();
    }
    // Reaching 0 shows that band 255 was drawn and the steps did not stop early.
    EXPECT_EQ(last, 0);
}

// The fill comes from the palette's Window role. Pixel (29, 19) is the far corner of a 30 by 20
// image, so a fill that stopped short would miss it.
TEST(Gradient, BackgroundStartsInTheActiveBorderColour) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    const QImage image = shell::appearance::makeBackground(QSize(30, 20), palette);
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(29, 19), QColor(1, 2, 3));
}

} // namespace
