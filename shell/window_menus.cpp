// The window's menus: the tape commands and exits, the interface settings,
// the Exactness items and the hidden tray menu.
#include "shell/MainWindow.h"

#include "shell/appearance/autostart.h"
#include "shell/appearance/colour_scheme.h"
#include "shell/appearance/font_style.h"
#include "shell/platform.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMessageBox>

namespace shell {

// Fills menuBar_ and enters each item in actions_ under its object name, where isMenuShortcut
// looks for shortcuts that must win over the edit box. Commands mostly pass through forward() to
// form_, while ticked options write straight into form_.settings. The starting ticks are read from
// the same settings during the build, so these must be loaded before buildMenus runs. The font
// command works on the finished controls, and the tray takes mPopupSys_, so both depend on earlier
// build steps.
QAction* MainWindow::addAction(QMenu* menu, const QString& name, const QString& caption,
                               const QKeySequence& shortcut) {
    auto* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
    }
    // Names must be unique: a second item of the same name would replace the first here, and
    // isMenuShortcut would no longer see the first one's shortcut.
    actions_[name] = item;
    return item;
}

void MainWindow::buildMenus() {
    buildOptionMenu();
    buildInterfaceMenu();
    buildExactnessMenu();

    // Help is an item directly on the bar, not in a menu, so it bypasses addAction and has to be
    // entered in actions_ by hand.
    QAction* help = menuBar_->addAction("&?");
    help->setObjectName("mnuHelp");
    actions_["mnuHelp"] = help;
    connect(help, &QAction::triggered, this, [this] { showHelp(true); });

    // The tray's menu: a top-level menu that never shows in the bar.
    mPopupSys_ = menuBar_->addMenu("PopUp");
    mPopupSys_->setObjectName("mPopupSys");
    // Hiding the menu's own action takes its title off the bar; the menu itself can still be
    // popped up by the tray.
    mPopupSys_->menuAction()->setVisible(false);
    connect(addAction(mPopupSys_, "mPopRestore", QCoreApplication::translate("Menus", "Restore")),
            &QAction::triggered, this, &MainWindow::restoreWindow);
    connect(addAction(mPopupSys_, "mPopExit", QCoreApplication::translate("Menus", "Exit")),
            &QAction::triggered, this, &MainWindow::exitNow);
}

void MainWindow::buildOptionMenu() {
    QMenu* option = menuBar_->addMenu(QCoreApplication::translate("Menus", "&Option"));
    option->setObjectName("mnuOption");
    connect(addAction(option, "mnuSave", QCoreApplication::translate("Menus", "&Save As"),
                      QKeySequence("Ctrl+S")),
            &QAction::triggered, this, [this] { forward([this] { form_.mnuSave_clicked(); }); });
    connect(addAction(option, "mnuOpen", QCoreApplication::translate("Menus", "&Open"),
                      QKeySequence("Ctrl+O")),
            &QAction::triggered, this, [this] { forward([this] { form_.mnuOpen_clicked(); }); });
    connect(addAction(option, "mnuNew", QCoreApplication::translate("Menus", "&New"),
                      QKeySequence("Ctrl+N")),
            &QAction::triggered, this, [this] { forward([this] { form_.mnuNew_clicked(); }); });
    connect(addAction(option, "mnuPrint", QCoreApplication::translate("Menus", "&Print"),
                      QKeySequence("Ctrl+P")),
            &QAction::triggered, this, [this] { forward([this] { form_.mnuPrint_clicked(); }); });
    connect(addAction(option, "mnuPaste", QCoreApplication::translate("Menus", "&Paste"),
                      QKeySequence("Ctrl+V")),
            &QAction::triggered, this, [this] { forward([this] { form_.mnuPaste_clicked(); }); });
    option->addSeparator();
    connect(addAction(option, "mnuUndo", QCoreApplication::translate("Menus", "&Undo"),
                      QKeySequence(Qt::CTRL | Qt::Key_Z)),
            &QAction::triggered, this, [this] {
                // Undo and redo call the form without forward(), so refresh() follows here to
                // bring the window up to date.
                form_.mnuUndo_clicked();
                refresh();
            });
    // Ctrl+Y is the Skin scheme's.
    connect(addAction(option, "mnuRedo", QCoreApplication::translate("Menus", "&Redo"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
            &QAction::triggered, this, [this] {
                form_.mnuRedo_clicked();
                refresh();
            });
    option->addSeparator();
    QAction* start = addAction(option, "mStart", QCoreApplication::translate("Menus", "Autostart"));
    start->setCheckable(true);
    // Ticked before the connections below are made, so that showing the stored value neither
    // writes the setting back nor touches the autostart entry.
    start->setChecked(form_.settings.autostart);
    connect(start, &QAction::toggled, this,
            [this](bool ticked) { form_.settings.autostart = ticked; });
    // Qt sends toggled on every change of the tick, but triggered only when the item is activated.
    // If switching on fails, toggled has already stored true; setChecked(false) then sends toggled
    // again, which stores false, and no second triggered comes to start another attempt.
    connect(start, &QAction::triggered, this, [this, start](bool ticked) {
        const QString failed = appearance::mStart_clicked(
            ticked, appearance::autostartDir(),
            {QCoreApplication::applicationFilePath(), appearance::givenDataDir(dataDir_)});
        if (failed.isEmpty()) {
            return;
        }
        // The tick tells what is so: the entry is as it was.
        start->setChecked(!ticked);
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("Tabulon"),
            (ticked
                 ? QCoreApplication::translate("Files", "Autostart could not be switched on: %1.")
                 : QCoreApplication::translate("Files", "Autostart could not be switched off: %1."))
                .arg(failed),
            QMessageBox::Ok, this);
        box.setObjectName("autostartMessage");
        // The failure text may hold characters such as "<", which must not be read as markup.
        box.setTextFormat(Qt::PlainText);
        // The lift needs a name: an unnamed temporary would end at once, while this one lasts
        // until exec() has returned.
        const calc::TopmostLift lift(&platform_.topmost);
        box.exec();
    });
    QAction* saveWithExit =
        addAction(option, "mnuSExit", QCoreApplication::translate("Menus", "Save with Exit"),
                  QKeySequence("Ctrl+A"));
    saveWithExit->setCheckable(true);
    saveWithExit->setChecked(form_.settings.autosave);
    connect(saveWithExit, &QAction::toggled, this,
            [this](bool ticked) { form_.settings.autosave = ticked; });
    // The tape comes back from the autosave, which only Save with Exit writes.
    QAction* reopen = addAction(
        option, "mnuReopen",
        QCoreApplication::translate("Menus", "Reopen the tape at start (with Save with Exit)"));
    reopen->setCheckable(true);
    reopen->setChecked(form_.settings.reopenTape);
    // Sets the starting state, since the tick of Save with Exit was set before the two items were
    // connected.
    reopen->setEnabled(form_.settings.autosave);
    connect(reopen, &QAction::toggled, this,
            [this](bool ticked) { form_.settings.reopenTape = ticked; });
    // Only the enabled state follows. Switching Save with Exit off greys this item but leaves its
    // tick and reopenTape alone, so the choice is back when Save with Exit is ticked again.
    connect(saveWithExit, &QAction::toggled, reopen, &QAction::setEnabled);
    QAction* minus = addAction(option, "mnuKeyboardMinus",
                               QCoreApplication::translate("Menus", "Keyboard minus subtracts"));
    minus->setCheckable(true);
    minus->setChecked(form_.settings.keyboardMinus);
    connect(minus, &QAction::toggled, this,
            [this](bool ticked) { form_.settings.keyboardMinus = ticked; });
    // Shown once the load finds no key the desktop lets the window watch
    // from any program: it tells how to bind one.
    QAction* hideKey = addAction(
        option, "mnuHideKey", QCoreApplication::translate("Menus", "Insert from Any Program..."));
    // addTrayIcon sets the visibility later through action("mnuHideKey"), so the menus must be
    // built before it runs.
    hideKey->setVisible(false);
    connect(hideKey, &QAction::triggered, this, &MainWindow::showHideKeyHelp);
    option->addSeparator();
    connect(addAction(option, "mnuExit", QCoreApplication::translate("Menus", "&Exit"),
                      QKeySequence("Ctrl+X")),
            &QAction::triggered, this, &MainWindow::exitNow);
}

void MainWindow::buildInterfaceMenu() {
    QMenu* interface = menuBar_->addMenu(QCoreApplication::translate("Menus", "&Interface"));
    interface->setObjectName("mnuInterface");
    connect(addAction(interface, "mnuFont", appearance::directFontCaption()), &QAction::triggered,
            this, &MainWindow::runFontCommand);
    // The click of onTop sets the window flag from the new tick.
    onTop_ = std::make_unique<appearance::OnTop>(
        *this,
        addAction(interface, "onTop", QCoreApplication::translate("Menus", "Always on &Top")),
        form_.settings.onTop);
    QMenu* colour = interface->addMenu(QCoreApplication::translate("Menus", "&Colour"));
    colour->setObjectName("mnuColour");
    auto* schemes = new QActionGroup(this);
    // Ticking one scheme unticks the one before, so chooseColour only has to tick the new item.
    schemes->setExclusive(true);
    using appearance::Scheme;
    // This list sets the order in the menu. aimColourScheme looks up an item for each scheme by
    // its object name, so a scheme left out here would have none to find.
    for (const Scheme scheme : {Scheme::Gray, Scheme::Blue, Scheme::White, Scheme::Violet,
                                Scheme::Green, Scheme::Yellow, Scheme::Standart}) {
        const appearance::SchemeRow& row = appearance::schemeRow(scheme);
        const QString name = QString::fromLatin1(row.objectName);
        QAction* item = addAction(colour, name, QCoreApplication::translate("Menus", row.caption),
                                  QKeySequence(QString::fromLatin1(row.shortcut)));
        item->setCheckable(true);
        schemes->addAction(item);
        // The setChecked call in chooseColour sends no triggered, so choosing a colour does not
        // call itself again.
        connect(item, &QAction::triggered, this, [this, name] { chooseColour(name); });
    }
    // This only shows the stored scheme; ticking by code does not apply its colours. A stored
    // value that names no scheme leaves all items unticked.
    if (const auto scheme =
            appearance::schemeFromStored(QString::fromStdString(form_.settings.colour))) {
        // Must come after the loop: for a name not yet entered, operator[] would add a null
        // pointer, which is then called through.
        actions_[QString::fromLatin1(appearance::schemeRow(*scheme).objectName)]->setChecked(true);
    }
}

void MainWindow::buildExactnessMenu() {
    QMenu* exactness = menuBar_->addMenu(QCoreApplication::translate("Menus", "&Exactness"));
    exactness->setObjectName("mnuExactness");
    for (int n = 1; n <= 12; ++n) {
        // Relies on Qt numbering the function keys in sequence: n = 1 gives Shift+F1 and n = 12
        // gives Shift+F12. Item 10 has no shortcut, which leaves Shift+F10, the usual key for a
        // context menu, free.
        const QKeySequence shortcut =
            n == 10 ? QKeySequence() : QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_F1 + n - 1));
        QAction* item =
            addAction(exactness, QStringLiteral("m%1").arg(n), QString::number(n), shortcut);
        // Qt flips the clicked item's own tick before triggered arrives, and no action group
        // unticks the others, so the ticks have to be matched to the model through m_. Its slot 0
        // is not filled here.
        item->setCheckable(true);
        m_[static_cast<size_t>(n)] = item;
        connect(item, &QAction::triggered, this,
                [this, n] { forward([this, n] { form_.m_clicked(n); }); });
    }
}

// Gathers the widgets whose font the font command changes: the key captions, Text1 and the six
// tape labels, but not reason_. The pointers stay owned by their parent, and are valid only once
// buildControls has run.
std::vector<QWidget*> MainWindow::fontWidgets() {
    std::vector<QWidget*> widgets;
    for (const KeyWidget& key : keys_) {
        widgets.push_back(key.label);
    }
    widgets.push_back(Text1_);
    widgets.push_back(dey_);
    for (int N = 2; N <= 6; ++N) {
        widgets.push_back(tapeLines_[static_cast<size_t>(N)]);
    }
    return widgets;
}

void MainWindow::runFontCommand() {
    // The call changes the item and the widgets and returns the new italic state, which is kept in
    // the settings.
    form_.settings.italicFont = appearance::mnuFont_clicked(*action("mnuFont"), fontWidgets());
    refresh();
}

void MainWindow::showHideKeyHelp() {
    const auto exec = appearance::execLine(
        {QCoreApplication::applicationFilePath(), appearance::givenDataDir(dataDir_)});
    // When no command line can be formed, the bare program name stands in; it works only if the
    // desktop finds the program on its search path.
    const QString command =
        exec ? *exec + QStringLiteral(" --toggle") : QStringLiteral("tabulon --toggle");
    // Made on the heap because open() returns at once, unlike the exec() of the autostart message;
    // a local box would be gone before it could be read. One arg() call fills both %1 marks, as Qt
    // replaces every occurrence of the lowest-numbered one.
    auto* box = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Tabulon"),
        QCoreApplication::translate(
            "Menus",
            "Here Insert hides the window only while it has the focus: this desktop lets no "
            "program watch a key for itself.\n\n"
            "To hide and show the window from any program, bind a key of the desktop to the "
            "command\n\n%1\n\n"
            "GNOME: Settings, Keyboard, View and Customise Shortcuts, Custom Shortcuts.\n"
            "KDE Plasma: System Settings, Shortcuts, Add New, Command or Script.\n"
            "sway: bindsym Insert exec %1")
            .arg(command),
        QMessageBox::Ok, this);
    box->setObjectName("hideKeyMessage");
    box->setTextFormat(Qt::PlainText);
    // Lets the user select the command and copy it into the desktop's settings.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Frees the box when it is closed; otherwise each call would leave one more child on the
    // window until the window itself ends.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Like setTopmost, this goes through onTop_ without a null test, so neither may be called before
// buildInterfaceMenu has made it.
bool MainWindow::onTopTicked() const {
    return onTop_->ticked();
}

void MainWindow::setTopmost(bool on) {
    onTop_->setTopmost(on);
}

} // namespace shell
