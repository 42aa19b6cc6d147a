// The appearance components wired into the main window through its hooks:
// construct one beside the window, before its load().
#pragma once

#include "shell/MainWindow.h"
#include "shell/appearance/colour_scheme.h"
#include "shell/appearance/hide_key.h"
#include "shell/appearance/key_pictures.h"
#include "shell/appearance/tray.h"
#include "shell/platform.h"

#include <functional>
#include <memory>

class QMessageBox;

namespace shell {

class AppearanceWiring {
  public:
    AppearanceWiring(MainWindow& window, Platform& platform);

    appearance::KeyPictures keyPictures;
    appearance::ColourScheme colourScheme;
    appearance::SchemeTargets targets;
    std::unique_ptr<appearance::Tray> tray;
    std::unique_ptr<appearance::KeyState> keyState;
    std::unique_ptr<appearance::HideKey> hideKey;
    // Shows a help box; empty: exec(), modal. Tests look at the box instead.
    std::function<void(QMessageBox&)> runHelpBox;

  private:
    MainWindow& window;
    appearance::KeyPressFilter keyFilter{keyPictures};
};

} // namespace shell
