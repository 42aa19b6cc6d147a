// Where the window's controls stand, in twips, and the fonts they use.
#pragma once

#include "calc/key_list.h"
#include "tape/pointer.h"

#include <QFont>
#include <QRect>
#include <QSize>

namespace shell {

inline constexpr int kClientWidth = 4260; // twips
inline constexpr int kClientHeight = 4485;

// Where an on-screen key stands (twips), and its picture, at the same top
// left, stretched to kKeyPicture.
inline constexpr QSize kKeyPicture{456, 372};
QRect keyPlace(const calc::OnScreenKey& key);
QRect keyPicturePlace(const calc::OnScreenKey& key);

// Places of the other controls (twips).
struct Places {
    static QRect tapeLabel(int N); // dey2 (bottom) to dey6 (top)
    static QRect tapeBar(int N);   // sdey2 to sdey6
    static QRect dey();
    static QRect deyscroll();
    static QRect Text1();
    // Why "=" found no value: over Text1's left part and the free room below
    // it, left of "C" and down to the keys' top row, so it covers no key.
    static QRect reason();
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
// A key's caption font: keyFont at the caption's size.
QFont keyFont(const calc::OnScreenKey& key);
// The reason of a failed "=" in the result box's place, at its design size.
QFont reasonFont();

// Twips to pixels at the screen's logical DPI.
class Twips {
  public:
    explicit Twips(double perPixel) : perPixel_(perPixel) {}
    static Twips forScreen(const QWidget* widget);
    double perPixel() const { return perPixel_; }
    int toPixels(int twips) const;
    QRect toPixels(const QRect& twips) const;
    // Truncates: the pixel's left edge, so a character cell begins where
    // the pointer enters it.
    int fromPixels(double pixels) const; // the twip the position lies in

  private:
    double perPixel_;
};

} // namespace shell
