/*
 * Builds file names from a base name and a folder, and loads the pictures into the key holders and
 * the background. The first file counts as two steps, holder and keys, so the result is 0, 2, 3 or
 * 4.
 */
#include "shell/appearance/skin.h"

#include "shell/appearance/key_pictures.h"
#include "shell/appearance/picture_file.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace shell::appearance {

namespace {

// Strips only the space character; tabs stay. Text of three spaces moves first up to last at 3 and
// gives an empty string.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') {
        ++first;
    }
    while (last > first && text[last - 1] == u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

} // namespace

QString skinFile(const QString& dataDir, const QString& base, const char* suffix) {
    return QDir(dataDir).filePath(trimBlanks(base) + QLatin1String(suffix));
}

int LoadSkin(const QString& base, const QString& dataDir, KeyPictures& keys, QImage& background) {
    QImage upImage = readPictureFile(skinFile(dataDir, base, "_bu.jpg"));
    if (upImage.isNull()) {
        return 0;
    }
    // Decoded once: the holder and the 24 keys share the one picture.
    const QPixmap up = QPixmap::fromImage(std::move(upImage));
    // The holder must change along with the keys, because release() takes its picture from it.
    keys.imgUp = up;
    for (int i = 0; i < keyPictureCount; ++i) {
        keys.setPicture(i, up);
    }

    const QImage back = readPictureFile(skinFile(dataDir, base, "_b.jpg"));
    if (back.isNull()) {
        return 2;
    }
    {
        QPainter painter(&background);
        painter.drawImage(0, 0, back);
    }

    QImage down = readPictureFile(skinFile(dataDir, base, "_bd.jpg"));
    if (down.isNull()) {
        return 3;
    }
    keys.imgDown = QPixmap::fromImage(std::move(down));
    return 4;
}

} // namespace shell::appearance
