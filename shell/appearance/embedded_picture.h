// Built-in pictures whose pixels are embedded in the program: Qt's own
// decoding of their PNG files, done at build time (picture_pixels.cpp), so
// that showing them reads, decodes and copies nothing.
#pragma once

#include <QImage>

namespace shell::appearance {

struct EmbeddedPicture {
    const uchar* bits;
    int width;
    int height;
    qsizetype bytesPerLine;
    QImage::Format format;

    // The pixels in place, read-only.
    QImage image() const { return QImage(bits, width, height, bytesPerLine, format); }
};

// From resources/key_up.png, key_down.png and tabulon.png.
extern const EmbeddedPicture keyUpPicture;
extern const EmbeddedPicture keyDownPicture;
extern const EmbeddedPicture iconPicture;

} // namespace shell::appearance
