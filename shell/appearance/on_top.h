// Always on top: the tick of "Always on Top" and the window's stays-on-top
// flag, and a guard that lowers a topmost window while a box is open.
#pragma once

#include "calc/seams.h"

#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace shell::appearance {

class OnTop : public calc::Topmost {
  public:
    // Connects itself to triggered() of the (checkable) item.
    OnTop(QWidget& window, QAction* item);
    ~OnTop() override;
    OnTop(const OnTop&) = delete;
    OnTop& operator=(const OnTop&) = delete;

    bool ticked() const override;
    // Sets the flag only when it differs; a shown window is shown again,
    // since changing the flag recreates the native window.
    void setTopmost(bool on) override;
    bool topmost() const;
    // True while setTopmost recreates the window: its hide, show and
    // activation then are no restore.
    bool recreating() const { return busy; }

    // The Click of onTop, connected to triggered() of the checkable item,
    // which has already flipped its tick.
    void onTop_triggered();
    // "onTop": tick and raise; "notonTop": untick and lower; else nothing.
    void applyStored(const QString& value);
    // "onTop" or "notonTop" from the tick.
    QString storedValue() const;

  private:
    QWidget& window;
    QAction* item;
    bool busy = false;
    QMetaObject::Connection clicks;
};

// Lowers a ticked window for its lifetime and raises it again afterwards.
class TopmostLift {
  public:
    explicit TopmostLift(calc::Topmost* topmost);
    ~TopmostLift();
    TopmostLift(const TopmostLift&) = delete;
    TopmostLift& operator=(const TopmostLift&) = delete;

  private:
    calc::Topmost* lifted;
};

} // namespace shell::appearance
