// Skins: the three pictures base_bu.jpg, base_b.jpg and base_bd.jpg from
// the data folder.
#pragma once

#include <QString>

class QImage;

namespace shell::appearance {

class KeyPictures;

// In this order: imgUp from base_bu.jpg; each of the 24 key pictures from
// that picture, decoded once and shared; the background picture from
// base_b.jpg, drawn at the top-left of the background at its own size;
// imgDown from base_bd.jpg. Pictures are read as readPictureFile reads them.
// Stops silently at the first picture that does not load; what was loaded
// before stays. Returns the number of steps done (0 to 4).
int LoadSkin(const QString& base, const QString& dataDir, KeyPictures& keys, QImage& background);

// dataDir / (base without surrounding blanks + suffix)
QString skinFile(const QString& dataDir, const QString& base, const char* suffix);

} // namespace shell::appearance
