// The pictures behind the 24 on-screen keys: the rest and pressed holders
// imgUp and imgDown, the key pictures Image1(0..23), and the press and
// release visuals of the keys.
#pragma once

#include <QObject>
#include <QPixmap>

#include <array>
#include <map>

class QIcon;
class QLabel;
class QWidget;

namespace shell::appearance {

inline constexpr int keyPictureCount = 24;

// The built-in artwork, 108 by 108.
QPixmap builtInKeyUp();
QPixmap builtInKeyDown();
// The program's icon, 32 by 32.
QIcon programIcon();

class KeyPictures {
  public:
    KeyPictures(); // the holders start with the built-in pictures

    QPixmap imgUp;   // a key at rest
    QPixmap imgDown; // a pressed key

    // Image1(0) .. Image1(23); null entries are skipped.
    void setImageWidgets(const std::array<QLabel*, keyPictureCount>& widgets);
    QLabel* image(int index) const;

    void setPicture(int index, const QPixmap& picture);
    QPixmap picture(int index) const { return pictures.at(static_cast<std::size_t>(index)); }
    void showAllUp(); // every key picture := imgUp
    void press(int index) { setPicture(index, imgDown); }
    void release(int index) { setPicture(index, imgUp); }

  private:
    std::array<QLabel*, keyPictureCount> widgets{};
    std::array<QPixmap, keyPictureCount> pictures;
};

// Watches the key labels: any button pressed on an enabled key shows the
// pressed picture, its release the rest picture. Qt's implicit mouse grab
// sends the release to the key that was pressed, wherever the pointer is.
// Events pass on unchanged, so the key's click still runs.
class KeyPressFilter : public QObject {
  public:
    explicit KeyPressFilter(KeyPictures& pictures, QObject* parent = nullptr);
    void watch(QWidget* key, int pictureIndex);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KeyPictures& pictures;
    std::map<QObject*, int> keys;
};

} // namespace shell::appearance
