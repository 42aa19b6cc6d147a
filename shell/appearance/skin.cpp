#include "shell/appearance/skin.h"

#include "shell/appearance/key_pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace shell::appearance {

namespace {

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
    const QString upFile = skinFile(dataDir, base, "_bu.jpg");
    QPixmap up;
    if (!up.load(upFile)) {
        return 0;
    }
    keys.imgUp = up;

    for (int i = 0; i < keyPictureCount; ++i) {
        QPixmap picture;
        if (!picture.load(upFile)) {
            return 1;
        }
        keys.setPicture(i, picture);
    }

    QImage back;
    if (!back.load(skinFile(dataDir, base, "_b.jpg"))) {
        return 2;
    }
    {
        QPainter painter(&background);
        painter.drawImage(0, 0, back);
    }

    QPixmap down;
    if (!down.load(skinFile(dataDir, base, "_bd.jpg"))) {
        return 3;
    }
    keys.imgDown = down;
    return 4;
}

} // namespace shell::appearance
