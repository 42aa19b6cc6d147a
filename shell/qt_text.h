// The models' texts (characters) as Qt's strings and back, through UTF-8.
#pragma once

#include "controls/text.h"

#include <QString>

namespace shell {

inline QString qText(std::u32string_view text) {
    return QString::fromStdString(controls::toUtf8(text));
}

inline controls::Text modelText(const QString& text) {
    return controls::fromUtf8(text.toStdString());
}

} // namespace shell
