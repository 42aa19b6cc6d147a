// The Insert key that hides and restores the window, polled by Timer1.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

namespace shell::appearance {

// The state of the Insert key now.
class KeyState {
  public:
    virtual ~KeyState() = default;
    virtual bool insertDown() = 0; // a failed poll counts as up
};

// One toggle per press: true on the first poll that sees the key down after
// a poll that saw it up. Holding it gives nothing more; a tap between two
// polls is not seen.
class InsertEdge {
  public:
    bool pressed(bool downNow) {
        const bool edge = downNow && !wasDown;
        wasDown = downNow;
        return edge;
    }

  private:
    bool wasDown = false;
};

// The desktop's key state: the X11 keymap, seen whichever program has the
// focus; null where the desktop offers no X11 display.
std::unique_ptr<KeyState> makeX11KeyState();

// Fed by Qt's key events: sees the key only while Tabulon has the focus.
class FocusKeyState : public QObject, public KeyState {
  public:
    FocusKeyState(); // watches the whole application
    bool insertDown() override { return down; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool down = false;
};

// The X11 key state where there is one, else the focus-fed one.
std::unique_ptr<KeyState> makeKeyState();

class HideKey : public QObject {
    Q_OBJECT
  public:
    // restore: what "Restore" does (restoreWindow and the activation sequence).
    HideKey(QWidget& window, KeyState& keys, std::function<void()> restore,
            QObject* parent = nullptr);

    QTimer Timer1; // every 100 ms, started by the constructor

    // One poll: a press minimizes a normal window (its state change then
    // hides it) and restores a minimized one.
    void Timer1_timeout();

  private:
    QWidget& window;
    KeyState& keys;
    std::function<void()> restore;
    InsertEdge edge;
};

} // namespace shell::appearance
