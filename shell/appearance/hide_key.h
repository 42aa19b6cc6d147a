// The Insert key that hides and restores the window: watched through X
// input events where the desktop has them, else polled by Timer1; without
// X11, held for the window by the desktop's shortcut service or portal
// where one serves it, and seen in Qt's key events while it has the focus.
#pragma once

#include "shell/appearance/desktop_shortcut.h"

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <bitset>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace shell::appearance {

// The state of the Insert key now.
class KeyState {
  public:
    virtual ~KeyState() = default;
    virtual bool insertDown() = 0; // a failed poll counts as up
    // Shift, Ctrl, Alt or Super held now.
    virtual bool modifierDown() { return false; }
};

// One toggle per bare press: true on the first poll that sees the key down
// after a poll that saw it up, unless a modifier is held (Shift+Insert and
// Ctrl+Insert are other programs' paste and copy). Holding it gives nothing
// more, nor does letting the modifier go; a tap between two polls is not
// seen.
class InsertEdge {
  public:
    bool pressed(bool downNow, bool modifierHeld = false) {
        const bool edge = downNow && !wasDown && !modifierHeld;
        wasDown = downNow;
        return edge;
    }

  private:
    bool wasDown = false;
};

// Presses from key events: one per press however short, none for a key
// held down (auto-repeat gives more presses without a release).
class InsertPresses {
  public:
    bool pressed() { // true: a new press
        const bool fresh = !down;
        down = true;
        return fresh;
    }
    void released() { down = false; }

  private:
    bool down = false;
};

// Which of the keys that count as modifiers are held, by key code, from
// their own presses and releases: raw key events carry no modifier state.
class HeldModifiers {
  public:
    explicit HeldModifiers(std::vector<unsigned> modifierCodes) : codes(std::move(modifierCodes)) {}
    // A key went down or up; keys that are no modifiers are ignored.
    void pressed(unsigned code) { set(code, true); }
    void released(unsigned code) { set(code, false); }
    bool any() const { return held.any(); }

  private:
    void set(unsigned code, bool down) {
        for (std::size_t i = 0; i < codes.size() && i < held.size(); ++i) {
            if (codes[i] == code) {
                held[i] = down;
            }
        }
    }
    std::vector<unsigned> codes;
    std::bitset<32> held;
};

// The desktop's key state: the X11 keymap, seen whichever program has the
// focus; null where the desktop offers no X11 display.
std::unique_ptr<KeyState> makeX11KeyState();

// Calls pressed for each press of Insert, whichever program has the focus:
// XInput2 raw key events on the root window, selected without a grab, so
// no program loses a key. The watch sleeps until the X server sends an
// event. Null where there is no X11 display or no XInput2.
std::unique_ptr<QObject> watchX11Insert(std::function<void()> pressed);

// Insert in Qt's own key events, seen only while Tabulon has the focus: a
// press without Shift, Ctrl, Alt or Super calls pressed at once; the
// presses of a held key's auto-repeat call nothing.
class FocusInsert : public QObject {
  public:
    explicit FocusInsert(std::function<void()> pressed); // watches the application

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> pressed;
};

// How a shown window leaves the screen. Minimize where the desktop reports
// the state back (X11), so the task bar can bring it back too; elsewhere a
// minimized window may never be told it is minimized, and the next press
// would minimize it again: there the window hides.
enum class HideBy { Minimize, Hide };
HideBy hideByForPlatform();

class HideKey : public QObject {
    Q_OBJECT
  public:
    // restore: what "Restore" does (restoreWindow and the activation
    // sequence). Watches X input events where there are, else polls the
    // X11 key state; without X11, the desktop's shortcut service on bus
    // where it has one (KDE), else the portal's global shortcuts where it
    // serves them (both asked without waiting: global() turns true later,
    // and globalChanged says so), and Qt's key events while focused.
    HideKey(QWidget& window, std::function<void()> restore, QObject* parent = nullptr,
            QDBusConnection bus = QDBusConnection::sessionBus());
    // Polls the given key state every 100 ms.
    HideKey(QWidget& window, KeyState& keys, std::function<void()> restore,
            QObject* parent = nullptr);
    ~HideKey() override;

    QTimer Timer1; // every 100 ms while polling; stopped when events come
    bool polling() const { return Timer1.isActive(); }
    // Whether Insert is seen whichever program has the focus.
    bool global() const { return global_; }

    HideBy hideBy = hideByForPlatform();

    // One poll: a press since the previous one toggles.
    void Timer1_timeout();
    // A press: a shown window leaves the screen (hideBy), a hidden or
    // minimized one is restored.
    void toggle();

  signals:
    void globalChanged(bool global);

  private:
    void startPolling();
    void askPortal(const QDBusConnection& bus);

    QWidget& window;
    std::function<void()> restore;
    std::unique_ptr<QObject> events;          // the X input watch, or the focus's key events
    std::unique_ptr<DesktopShortcut> desktop; // the desktop's shortcut service
    std::unique_ptr<KeyState> ownKeys;        // the polled state, when it is ours
    KeyState* keys = nullptr;
    InsertEdge edge;
    bool global_ = false;
};

} // namespace shell::appearance
