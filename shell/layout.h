// Where the window's controls stand, in twips, and the fonts they use.
#pragma once

#include "calc/Form1.h"
#include "tape/pointer.h"

#include <QFont>
#include <QRect>

#include <array>

namespace shell {

inline constexpr int kClientWidth = 4260; // twips
inline constexpr int kClientHeight = 4485;

struct KeyPlace {
    const char* name; // objectName, e.g. "Zifra(3)"
    int left, top, width, height;
    int picture; // index of its Image1
    double fontSize;
    controls::Key& (*model)(calc::Form1&);
};

inline constexpr int kKeyCount = 24;
const std::array<KeyPlace, kKeyCount>& keyPlaces();

// Places of the other controls (twips).
struct Places {
    static QRect tapeLabel(int N); // dey2 (bottom) to dey6 (top)
    static QRect tapeBar(int N);   // sdey2 to sdey6
    static QRect dey();
    static QRect deyscroll();
    static QRect Text1();
    static QRect VSl1();
    static QRect Command6();
    static QRect Command7();
    static QRect l1();
    static QRect l2();
    static QRect l3();
    static QRect Lin3();
    static QRect Line1();
};

// Courier New 12 pt bold italic, or the closest fixed-pitch face.
QFont tapeFont();
// The same font with its character cells widened or narrowed to the given
// width, so that the cell the pointer is over is the one picking counts.
QFont withCellWidth(QFont font, double cellPixels);
// Arial bold italic at the given size, or the closest sans face.
QFont keyFont(double pointSize);

// Twips to pixels at the screen's logical DPI.
class Twips {
  public:
    explicit Twips(double perPixel) : perPixel_(perPixel) {}
    static Twips forScreen(const QWidget* widget);
    double perPixel() const { return perPixel_; }
    int toPixels(int twips) const;
    QRect toPixels(const QRect& twips) const;
    int fromPixels(int pixels) const;

  private:
    double perPixel_;
};

} // namespace shell
