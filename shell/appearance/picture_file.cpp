#include "shell/appearance/picture_file.h"

#include "posix/file_read.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace shell::appearance {

QImage readPictureFile(const QString& file) {
    const posix::ReadResult read = posix::readRegularFile(file.toStdString(), kMaxPictureBytes);
    if (!read) {
        return {};
    }
    QByteArray bytes =
        QByteArray::fromRawData(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header: a small file can describe a picture
    // of gigabytes.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
        return {};
    }
    return reader.read(); // copies out of bytes, which end with this call
}

} // namespace shell::appearance
