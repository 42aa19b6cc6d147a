// The window's menus: the tape commands and exits, the interface settings,
// the Exactness items and the hidden tray menu.
#include "shell/MainWindow.h"

#include <QActionGroup>
#include <QMessageBox>

namespace shell {

QAction* MainWindow::addAction(QMenu* menu, const QString& name, const QString& caption,
                               const QKeySequence& shortcut) {
    auto* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
    }
    actions_[name] = item;
    return item;
}

void MainWindow::buildMenus() {
    QMenu* option = menuBar_->addMenu("&Option");
    option->setObjectName("mnuOption");
    connect(addAction(option, "mnuSave", "&Save As", QKeySequence("Ctrl+S")), &QAction::triggered,
            this, [this] { forward([this] { form_.mnuSave_clicked(); }); });
    connect(addAction(option, "mnuOpen", "&Open", QKeySequence("Ctrl+O")), &QAction::triggered,
            this, [this] { forward([this] { form_.mnuOpen_clicked(); }); });
    connect(addAction(option, "mnuNew", "&New", QKeySequence("Ctrl+N")), &QAction::triggered, this,
            [this] { forward([this] { form_.mnuNew_clicked(); }); });
    connect(addAction(option, "mnuPrint", "&Print", QKeySequence("Ctrl+P")), &QAction::triggered,
            this, [this] { forward([this] { form_.mnuPrint_clicked(); }); });
    connect(addAction(option, "mnuPaste", "&Paste", QKeySequence("Ctrl+V")), &QAction::triggered,
            this, [this] { forward([this] { form_.mnuPaste_clicked(); }); });
    option->addSeparator();
    QAction* start = addAction(option, "mStart", "Autostart");
    start->setCheckable(true);
    connect(start, &QAction::triggered, this, [this](bool ticked) {
        if (hooks_.autostartClicked) {
            hooks_.autostartClicked(ticked);
        }
    });
    QAction* saveWithExit = addAction(option, "mnuSExit", "Save with Exit", QKeySequence("Ctrl+A"));
    saveWithExit->setCheckable(true);
    saveWithExit->setChecked(true);
    option->addSeparator();
    connect(addAction(option, "mnuExit", "&Exit", QKeySequence("Ctrl+X")), &QAction::triggered,
            this, &MainWindow::exitNow);

    QMenu* interface = menuBar_->addMenu("&Interface");
    interface->setObjectName("mnuInterface");
    connect(addAction(interface, "mnuFont", "&Direct Font"), &QAction::triggered, this,
            &MainWindow::runFontCommand);
    QAction* top = addAction(interface, "onTop", "Always on &Top");
    top->setCheckable(true);
    connect(top, &QAction::triggered, this, [this](bool ticked) { setTopmost(ticked); });
    QMenu* colour = interface->addMenu("&Colour");
    colour->setObjectName("mnuColour");
    auto* schemes = new QActionGroup(this);
    schemes->setExclusive(true);
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } colourItems[] = {
        {"mnuGray", "&Gray", "Ctrl+G"},
        {"mnuBlue", "&Sea", "Ctrl+B"},
        {"mnuWhite", "&Blue", "Ctrl+W"},
        {"mnuViolet", "&Violet", "Ctrl+I"},
        {"mnuGreen", "&Lightgreen", "Ctrl+L"},
        {"mnuYellow", "&Skin", "Ctrl+Y"},
        {"mnuStandart", "&Standart (after restart)", ""},
    };
    for (const auto& entry : colourItems) {
        const QString name = QString::fromLatin1(entry.name);
        QAction* item = addAction(colour, name, QString::fromLatin1(entry.caption),
                                  QKeySequence(QString::fromLatin1(entry.shortcut)));
        item->setCheckable(true);
        schemes->addAction(item);
        connect(item, &QAction::triggered, this, [this, name] { chooseColour(name); });
    }
    actions_["mnuStandart"]->setChecked(true);

    QMenu* exactness = menuBar_->addMenu("&Exactness");
    exactness->setObjectName("mnuExactness");
    for (int n = 1; n <= 12; ++n) {
        const QKeySequence shortcut =
            n == 10 ? QKeySequence() : QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_F1 + n - 1));
        QAction* item =
            addAction(exactness, QStringLiteral("m%1").arg(n), QString::number(n), shortcut);
        item->setCheckable(true);
        m_[static_cast<size_t>(n)] = item;
        connect(item, &QAction::triggered, this,
                [this, n] { forward([this, n] { form_.m_clicked(n); }); });
    }

    QAction* help = menuBar_->addAction("&?");
    help->setObjectName("mnuHelp");
    actions_["mnuHelp"] = help;
    connect(help, &QAction::triggered, this, [this] {
        if (hooks_.showHelp) {
            hooks_.showHelp(true);
        }
    });

    // The tray's menu: a top-level menu that never shows in the bar.
    mPopupSys_ = menuBar_->addMenu("PopUp");
    mPopupSys_->setObjectName("mPopupSys");
    mPopupSys_->menuAction()->setVisible(false);
    connect(addAction(mPopupSys_, "mPopRestore", "Restore"), &QAction::triggered, this,
            &MainWindow::restoreWindow);
    connect(addAction(mPopupSys_, "mPopExit", "Exit"), &QAction::triggered, this,
            &MainWindow::exitNow);

    hooks_.showHelp = [this](bool) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tabulon"),
                                    QStringLiteral("Tabulon"), QMessageBox::Ok, this);
        box->setObjectName("helpBox");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
}

void MainWindow::chooseColour(const QString& itemName) {
    if (hooks_.applyColour) {
        hooks_.applyColour(itemName);
    }
    if (QAction* item = action(itemName)) {
        item->setChecked(true);
    }
}

void MainWindow::runFontCommand() {
    QAction* font = action("mnuFont");
    if (font->text() == "&Direct Font") {
        setFontItalic(false);
        font->setText("&Italic Font");
    } else {
        setFontItalic(true);
        font->setText("&Direct Font");
    }
}

void MainWindow::setFontItalic(bool italic) {
    fontItalic_ = italic;
    form_.Text1.italic = italic;
    auto setItalic = [italic](QWidget* widget) {
        QFont font = widget->font();
        font.setItalic(italic);
        widget->setFont(font);
    };
    for (KeyLabel* key : keys_) {
        setItalic(key);
    }
    setItalic(dey_);
    for (int N = 2; N <= 6; ++N) {
        setItalic(tapeLines_[static_cast<size_t>(N)]);
    }
    if (hooks_.applyFontStyle) {
        hooks_.applyFontStyle(italic);
    }
    refresh();
}

bool MainWindow::onTopTicked() const {
    return action("onTop")->isChecked();
}

void MainWindow::setTopmost(bool on) {
    const bool current = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (current != on) {
        const bool visible = isVisible();
        // Changing the flag makes a new native window; showing it again is
        // no activation.
        reshowing_ = true;
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) {
            show();
        }
        reshowing_ = false;
    }
    if (hooks_.applyTopmost) {
        hooks_.applyTopmost(on);
    }
}

} // namespace shell
