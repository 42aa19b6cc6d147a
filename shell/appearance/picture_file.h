// Pictures from the data folder, read without blocking and within limits.
#pragma once

#include <QImage>
#include <QString>

#include <cstddef>

namespace shell::appearance {

// Larger pictures are refused before they are decoded.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::size_t kMaxPictureBytes = 64 * 1024 * 1024;

// The picture in file; a null image when the file is no regular file (a
// named pipe is never opened for reading), is larger than kMaxPictureBytes,
// is no picture, or is wider or taller than kMaxPictureSide pixels.
QImage readPictureFile(const QString& file);

} // namespace shell::appearance
