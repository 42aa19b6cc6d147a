// The calculator's window: a view of calc::Form1. It forwards clicks, key
// presses, mouse actions, scroll-bar moves and menu commands to the model's
// handlers and then shows what the model holds (refresh). It also runs the
// load, activation and shutdown sequences with the settings file.
#pragma once

#include "calc/Form1.h"
#include "calc/key_list.h"
#include "calc/wheel.h"
#include "posix/session_folder.h"
#include "shell/SettingsFile.h"
#include "shell/appearance/colour_scheme.h"
#include "shell/appearance/hide_key.h"
#include "shell/appearance/key_pictures.h"
#include "shell/appearance/on_top.h"
#include "shell/appearance/tray.h"
#include "shell/caret_rest.h"
#include "shell/widgets.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class Platform;
class SessionJournal;
class Twips;

inline const QString kWindowTitle = QStringLiteral("TB - Tabulon   ");

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // The folder must outlive the window.
    MainWindow(calc::Form1& form, Platform& platform, posix::SessionFolder& folder);
    ~MainWindow() override;
    // After load: why the window runs without its data folder, and what of
    // an earlier version's files was not copied, in a box (and on standard
    // error); nothing when both are empty.
    void tellAtStart(const std::string& withoutFolderBecause,
                     const std::vector<std::string>& notAdopted);

    // The load sequence; shows the window.
    void load();
    // Copies every control model into its widget.
    void refresh();

    QString settingsPath() const;
    QAction* action(const QString& name) const;

    // ---- settings that live in the menus
    bool onTopTicked() const;
    void setTopmost(bool on); // the window flag only, not the tick
    bool fontItalic() const { return form_.settings.italicFont; }
    void runFontCommand(); // mnuFont
    void chooseColour(const QString& itemName);
    // mPopRestore: normal state, shown and active. A window left minimized
    // on the task bar (no tray) is hidden first, so that the show is one
    // after a hide and the stored settings are applied again.
    void restoreWindow();
    void exitNow(); // mnuExit, mPopExit: nothing is written
    // The program quits without a close: the shutdown sequence runs unless
    // the close already ran it or an exit command asked for none.
    void endSession();
    // The session manager asks for the data to be saved; the session may
    // go on (a save, a cancelled logout), so the shutdown can still run.
    void saveForSession();
    // SIGTERM, SIGINT, SIGHUP: the shutdown runs as at a close, with
    // failures on standard error, and the program ends with 0.
    void endBySignal();
    // A later start on the same data folder: shown (if hidden) and raised.
    // token: the desktop's activation token of that start (may be empty).
    void bringToFront(const std::string& token = {});
    // `tabulon --toggle`: what the Insert key does, hiding a shown window
    // and showing a hidden one.
    void toggleShown(const std::string& token = {});
    // Whether the end of the process must still save the session: the
    // display went away before the shutdown was done.
    bool sessionUnsaved() const { return !exiting_ && !sessionSaved_; }
    // The save of the session's files at a lost display: no Qt runs.
    void saveAtLostDisplay();

    SettingsFile& settingsFile() { return settings_; }

    // The recovery journal, told of the window's saves and exits; null: none.
    void setJournal(SessionJournal* journal) { journal_ = journal; }
    // The tape on the window came back from the journal of a session that
    // ended without saving: the window says so once it shows.
    void tellRecovered(int finishedLines);

    // The reason of a failed "=" that shows in Text1's place ("" when none).
    QString syntaxMessage() const { return syntaxMessage_; }
    bool shutdownRan() const { return shutdownRan_; }
    // The load sequence has run to its end: the tray icon is there and the
    // Insert key is watched. That last step waits for the first frame.
    bool loaded() const { return loaded_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The controls (window_controls.cpp).
    void buildControls();
    void buildKeys(const Twips& twips);
    void buildRuledLines(const Twips& twips);
    void buildTapeLines(const Twips& twips);
    void buildScrollBars(const Twips& twips);
    void buildText1AndButtons(const Twips& twips);
    void buildMenus(); // window_menus.cpp
    void buildOptionMenu();
    void buildInterfaceMenu();
    void buildExactnessMenu();
    void connectControls();
    void connectScrollBar(QScrollBar* widget, controls::ScrollBar& model);
    void applyClientSize();
    void describeBars();
    void forward(const std::function<void()>& handler); // run a handler, then refresh
    // A key's handler, run as a key press of the model's, then refresh.
    void forwardKey(const std::function<void()>& handler);
    void showReason();
    bool handleKeyPress(QKeyEvent* event);
    void noteEvent(QObject* watched, QEvent::Type type);
    bool handleBesideKeys(QKeyEvent* event); // copy and recall
    bool handleWheel(QWidget* target, QWheelEvent* event);
    std::function<void(int)> wheelMove(const QWidget* target);
    bool isMenuShortcut(const QKeyEvent* event) const;
    void tapeLinePressed(int N, Qt::MouseButton button);
    void tapeLineReleased(int N, Qt::MouseButton button);
    void tapeLineDoubleClicked(int N, Qt::MouseButton button);
    std::vector<QWidget*> fontWidgets(); // the controls the font command sets
    void runActivation();
    void reopenTapeAtStart(); // the autosaved tape, when asked for
    // Who can answer when the autosave cannot be written: the user at a
    // close, nobody at a session end or a signal (standard error then).
    enum class Answer { User, Nobody };
    void runShutdown(Answer who = Answer::User);
    // The autosave, then option.ini; false when the tape was to be saved
    // and is not.
    bool saveFiles(Answer who);
    void showRecovered();
    bool askToRetryAutosave(const std::string& reason);
    void tellSettingsUnsaved(const std::string& reason);
    // The look (window_appearance.cpp).
    void aimColourScheme();
    void loadKeyPictures(); // load step 1
    void makeWindowShape(); // load step 2
    void addTrayIcon();     // load step 9, with the Insert key
    void finishLoad();      // after the first frame: step 9
    void showHelp(bool fromMenu);
    void showHideKeyHelp(); // how to bind `tabulon --toggle`
    QAction* addAction(QMenu* menu, const QString& name, const QString& caption,
                       const QKeySequence& shortcut = {});

    calc::Form1& form_;
    Platform& platform_;
    posix::SessionFolder& folder_;
    QString dataDir_; // the folder's path, also when it is not used

    CaptionBar* caption_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    ClientArea* client_ = nullptr;
    std::array<QLabel*, calc::kOnScreenKeyCount> Image1_{};
    struct KeyWidget {
        const calc::OnScreenKey* row; // its name, model, Click and picture
        KeyLabel* label;
    };
    std::array<KeyWidget, calc::kOnScreenKeyCount> keys_{};
    QLineEdit* Text1_ = nullptr;
    QLabel* reason_ = nullptr; // why "=" found no value
    TapeLabel* dey_ = nullptr;
    std::array<TapeLabel*, 7> tapeLines_{}; // [2] to [6]
    QScrollBar* deyscroll_ = nullptr;
    std::array<QScrollBar*, 7> tapeBars_{}; // [2] to [6]
    QScrollBar* VSl1_ = nullptr;
    std::map<QString, RuledLine*> lines_;
    QPushButton* Command6_ = nullptr;
    QPushButton* Command7_ = nullptr;
    QMenu* mPopupSys_ = nullptr;
    std::map<QString, QAction*> actions_;
    std::array<QAction*, 13> m_{}; // [1] to [12]
    std::unique_ptr<appearance::OnTop> onTop_;

    appearance::KeyPictures keyPictures_;
    appearance::KeyPressFilter keyFilter_{keyPictures_};
    appearance::ColourScheme colourScheme_;
    appearance::SchemeTargets schemeTargets_;
    // Children of the window from the end of the load on.
    appearance::Tray* tray_ = nullptr;
    appearance::HideKey* hideKey_ = nullptr;

    CaretRest caretRest_;

    bool refreshing_ = false;
    bool loadFinishing_ = false;
    bool loaded_ = false;
    bool exiting_ = false;
    bool shutdownRan_ = false;
    bool sessionSaved_ = false; // by the shutdown
    bool signalled_ = false;
    QPointer<QMessageBox> autosaveBox_;
    QPointer<QMessageBox> settingsBox_;
    SessionJournal* journal_ = nullptr;
    int recoveredLines_ = -1; // -1: nothing came back
    SettingsFile settings_;
    std::array<bool, 7> afterDoubleClick_{};
    calc::WheelSteps wheel_; // the wheel's turns to arrow steps
    QString syntaxMessage_;
    QSize clientPixels_;
};

} // namespace shell
