// The tray icon with its menu, the decoding of its mouse messages, and
// hiding the window when it is minimized.
#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace shell::appearance {

inline constexpr int msgLButtonUp = 514;
inline constexpr int msgLButtonDblClk = 515;
inline constexpr int msgRButtonUp = 517;
inline constexpr int msgMButtonUp = 520;

enum class TrayAction { None, Restore, Menu };

// Left button up and double click restore, right button up shows the
// menu; every other message (an ordinary mouse move too) does nothing.
TrayAction decodeTrayMessage(int message);
// The mouse message that each of Qt's activation reasons stands for.
int trayMessageFor(QSystemTrayIcon::ActivationReason reason);

// Normal state, shown, raised and active: what "Restore" does.
void restoreWindow(QWidget& window);

// A window left minimized on the task bar (no tray) is hidden first, so
// that showing it again is a show after a hide, as with the tray, and the
// stored settings are applied again.
void hideIfOnTaskBar(QWidget& window);

// To be called on every window state change. A minimized window leaves the
// screen when a tray can bring it back; without a tray it stays minimized
// on the task bar.
void hideIfMinimized(QWidget& window, bool trayAvailable);

// The same as an event filter on the window, for a window whose
// changeEvent is not to be touched. The tray is looked for at each
// minimize: a panel may come or go while the program runs.
class HideOnMinimize : public QObject {
  public:
    explicit HideOnMinimize(QWidget& window, std::function<bool()> trayAvailable =
                                                 &QSystemTrayIcon::isSystemTrayAvailable);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window;
    std::function<bool()> trayAvailable;
};

class Tray : public QObject {
  public:
    // popup: the menu mPopupSys with "Restore" and "Exit", or null to build
    // one here (its actions then are restoreAction() and exitAction()).
    Tray(QWidget& window, QMenu* popup, const QIcon& icon, QObject* parent = nullptr);

    static bool available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

    // Shows the icon (end of loading; again at each hide, for a tray that
    // started later).
    void add();
    void remove(); // hides it (shutdown)
    bool shown() const { return icon.isVisible(); }

    // The window's part of a tray message: restore; the menu is the tray
    // host's.
    void handleMessage(int message);

    QSystemTrayIcon& trayIcon() { return icon; }
    QMenu* menu() const { return popup; }
    QAction* restoreAction() const { return restoreItem; }
    QAction* exitAction() const { return exitItem; }

    // Runs for Restore; restoreWindow by default. The shell adds the
    // activation sequence here.
    std::function<void()> restore;
    // Runs after every message, as the window's mouse move does.
    std::function<void()> afterMessage;

  private:
    QWidget& window;
    QMenu* popup;
    QAction* restoreItem = nullptr;
    QAction* exitItem = nullptr;
    QSystemTrayIcon icon;
};

} // namespace shell::appearance
