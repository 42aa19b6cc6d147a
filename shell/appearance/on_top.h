// Always on top: the window's stays-on-top flag, following the model's tick
// of "Always on Top" that its menu item shows and changes.
#pragma once

#include "calc/seams.h"

#include <QObject>

class QAction;
class QWidget;

namespace shell::appearance {

using calc::TopmostLift; // lowers a ticked window while a box is open

// Whether the display keeps a window above the others on request: Wayland's
// shell has no such request, and there the stays-on-top flag would only
// recreate the window and lose its place.
bool displayKeepsAbove();

class OnTop : public calc::Topmost {
  public:
    // tick is the model's setting; the (checkable) item shows it, and its
    // triggered() changes it and sets the flag. Where the display keeps no
    // window above (keepsAbove false) the item says so, is off and ticks
    // nothing; the stored tick is kept as it was read.
    OnTop(QWidget& window, QAction* item, bool& tick, bool keepsAbove = displayKeepsAbove());
    ~OnTop() override;
    OnTop(const OnTop&) = delete;
    OnTop& operator=(const OnTop&) = delete;

    bool ticked() const override { return keepsAbove && tick; }
    // Sets the flag only when it differs; a shown window is shown again,
    // since changing the flag recreates the native window.
    void setTopmost(bool on) override;
    bool topmost() const;
    // True while setTopmost recreates the window: its hide, show and
    // activation then are no restore.
    bool recreating() const { return busy; }

    // The Click of onTop: the item has already flipped its tick.
    void onTop_triggered();
    // The model's tick onto the item and the flag (after the settings were
    // read).
    void apply();

  private:
    QWidget& window;
    QAction* item;
    bool& tick;
    bool keepsAbove;
    bool busy = false;
    QMetaObject::Connection clicks;
};

} // namespace shell::appearance
