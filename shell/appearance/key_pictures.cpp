/*
 * Turns the embedded artwork into pixmaps and swaps the key labels between rest and pressed
 * pictures. Picture changes go through setPicture, which records the picture under its index and
 * then hands it to the label, if there is one. KeyPressFilter maps watched widgets to indices and
 * calls press or release from their mouse events. It keeps a reference to the KeyPictures, which
 * must therefore outlive it.
 */
#include "shell/appearance/key_pictures.h"

#include "shell/appearance/embedded_picture.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QString>

namespace shell::appearance {

QPixmap builtInKeyUp() {
    return QPixmap::fromImage(keyUpPicture.image());
}
QPixmap builtInKeyDown() {
    return QPixmap::fromImage(keyDownPicture.image());
}
QIcon programIcon() {
    return QIcon(QPixmap::fromImage(iconPicture.image()));
}

KeyPictures::KeyPictures() : imgUp(builtInKeyUp()), imgDown(builtInKeyDown()) {}

// Pictures recorded earlier are not pushed to the new labels, so showAllUp or setPicture has to
// follow before they show.
void KeyPictures::setImageWidgets(const std::array<QLabel*, keyPictureCount>& images) {
    widgets = images;
    for (QLabel* label : widgets) {
        if (label != nullptr) {
            label->setScaledContents(true); // every picture is stretched to the key's size
        }
    }
}

QLabel* KeyPictures::image(int index) const {
    return widgets.at(static_cast<std::size_t>(index));
}

void KeyPictures::setPicture(int index, const QPixmap& picture) {
    if (index < 0 || index >= keyPictureCount) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    pictures[i] = picture;
    if (widgets[i] != nullptr) {
        widgets[i]->setPixmap(picture);
    }
}

void KeyPictures::showAllUp() {
    for (int i = 0; i < keyPictureCount; ++i) {
        setPicture(i, imgUp);
    }
}

KeyPressFilter::KeyPressFilter(KeyPictures& keyPictures, QObject* parent)
    : QObject(parent), pictures(keyPictures) {}

void KeyPressFilter::watch(QWidget* key, int pictureIndex) {
    if (key == nullptr || pictureIndex < 0 || pictureIndex >= keyPictureCount) {
        return;
    }
    keys[key] = pictureIndex;
    key->installEventFilter(this);
    // The pointer serves only as a map key here. Without the erase, a later widget at the same
    // address would inherit the old index.
    connect(key, &QObject::destroyed, this, [this](QObject* gone) { keys.erase(gone); });
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // Qt sends a fast second press as a double-click event, so without it that press would leave
    // the rest picture showing.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto found = keys.find(watched);
    if (found == keys.end()) {
        return false;
    }
    const auto* key = static_cast<QWidget*>(watched);
    if (!key->isEnabled()) {
        return false; // a switched-off key takes no mouse action
    }
    if (type == QEvent::MouseButtonRelease) {
        pictures.release(found->second);
    } else {
        pictures.press(found->second);
    }
    return false;
}

} // namespace shell::appearance
