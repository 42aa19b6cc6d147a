// Bringing the window to the front for another program's start: the
// desktop's activation token of that start, handed to the compositor.
#pragma once

#include <string>

class QWidget;

namespace shell {

// For a shown window that a later start asks to the front: on Wayland the
// token lets the compositor give it the focus (xdg-activation), which a
// window may not take by itself. True when the token went out; false with
// no token, on another platform, or where the compositor takes none.
bool activateWithToken(QWidget& window, const std::string& token);

} // namespace shell
