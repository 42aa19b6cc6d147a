// Windows colour values (&H00BBGGRR, &H800000nn for system colour nn) as
// Qt colours.
#pragma once

#include "controls/controls.h"

#include <QColor>

namespace shell {

QColor toQColor(controls::Colour colour);

} // namespace shell
