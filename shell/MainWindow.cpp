/*
 * Joins the calculator's form to its Qt window. User input goes through forward or forwardKey into
 * the form, and refresh then copies the form's state back into the widgets, so the form holds the
 * truth and the widgets only show it. While refresh runs, refreshing_ and blocked signals keep its
 * own changes from being taken for input. Changes of text, bars and error reason are also passed
 * on to assistive tools.
 */
#include "shell/MainWindow.h"

#include "shell/accessibility.h"
#include "shell/appearance/colour_scheme.h"
#include "shell/key_caption.h"
#include "shell/layout.h"
#include "shell/platform.h"
#include "shell/qt_text.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace shell {

namespace {

namespace ap = appearance;

} // namespace

// The order matters: the widgets must exist before they are connected, named and sized, and
// refresh comes last because it reaches into the controls and the menu actions. The folder's path
// is bytes in the file system's encoding, hence decodeName.
MainWindow::MainWindow(calc::Form1& form, Platform& platform, posix::SessionFolder& folder)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form), platform_(platform),
      folder_(folder), dataDir_(QFile::decodeName(folder.path().c_str())), settings_(folder) {
    setObjectName("Form1");
    setWindowTitle(kWindowTitle);
    setAttribute(Qt::WA_QuitOnClose);
    // Painted with alpha: the cut-away corners of the outline show what is
    // behind the window, where the mask only shapes the input (Wayland) or
    // is not drawn (XWayland).
    setAttribute(Qt::WA_TranslucentBackground);
    platform_.attach(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window follows its layout's size, so applyClientSize resizes it just by fixing the sizes
    // of the children.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    caption_ = new CaptionBar(kWindowTitle, this);
    layout->addWidget(caption_);
    menuBar_ = new QMenuBar(this);
    // Keeps the menu inside this frameless window where a desktop would otherwise move it to a
    // global bar.
    menuBar_->setNativeMenuBar(false);
    layout->addWidget(menuBar_);
    client_ = new ClientArea(this);
    client_->setObjectName("clientArea");
    layout->addWidget(client_);

    setWindowIcon(ap::programIcon());
    buildControls();
    buildMenus();
    connectControls();
    accessibility::install();
    accessibility::nameControls(this);
    aimColourScheme();
    applyClientSize();
    connect(caption_, &CaptionBar::closeClicked, this, &QWidget::close);
    // The window manager's own Alt+F4 comes first where there is one.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);

    // Installed on the application, so it sees the events of every object in the GUI thread, not
    // just this window's.
    qApp->installEventFilter(this);
    // A session that ends, or a quit that did not go through the close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::saveForSession);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::endSession);
    refresh();
}

MainWindow::~MainWindow() {
    // Taken off before the members go away, so no event is filtered by a half-destroyed window.
    qApp->removeEventFilter(this);
}

QString MainWindow::settingsPath() const {
    return QDir(dataDir_).filePath("option.ini");
}

// Null for an unknown name. refresh uses the results for mnuUndo and mnuRedo unchecked, so both
// must be in actions_.
QAction* MainWindow::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// The connection keeps a pointer to model, which must therefore live as long as the connection.
// Values that refresh sets are not sent back to it.
void MainWindow::connectScrollBar(QScrollBar* widget, controls::ScrollBar& model) {
    controls::ScrollBar* bar = &model;
    connect(widget, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (!refreshing_) {
            forward([bar, value] { bar->setValue(value); });
        }
    });
}

// The handler may change any part of the form, so the whole window is refreshed rather than the
// control that was used.
void MainWindow::forward(const std::function<void()>& handler) {
    form_.act(handler); // one step for Undo when it changed the line or the tape
    refresh();
}

// The counterpart of forward for keys: it goes through pressKey instead of act.
void MainWindow::forwardKey(const std::function<void()>& handler) {
    form_.pressKey(handler);
    refresh();
}

void MainWindow::applyClientSize() {
    const Twips twips = Twips::forScreen(this);
    // A width or height of zero or less counts as not set and falls back to the constant.
    const int width = form_.Width > 0 ? form_.Width : kClientWidth;
    const int height = form_.ScaleHeight > 0 ? form_.ScaleHeight : kClientHeight;
    const QSize size(twips.toPixels(width), twips.toPixels(height));
    // Every refresh comes through here, so unchanged sizes must cost nothing. Comparing pixels
    // rather than twips also catches a change in the screen's conversion.
    if (size == clientPixels_) {
        return;
    }
    clientPixels_ = size;
    client_->setFixedSize(size);
    client_->resizeBackground(size, ap::desktopColour(ap::sysActiveBorder));
    caption_->setFixedWidth(size.width());
    menuBar_->setFixedWidth(size.width());
}

namespace {

// The range must be set before the value, which Qt clamps: going from 0..10 to 0..50, a value of
// 40 set first would end as 10. The blocker is needed because setRange alone can already change
// the value and signal it.
void showScrollBar(QScrollBar* widget, const controls::ScrollBar& model) {
    const QSignalBlocker blocker(widget);
    widget->setRange(model.min(), model.max());
    widget->setSingleStep(model.smallChange());
    widget->setPageStep(model.largeChange());
    widget->setValue(model.value());
}

void showLabel(QLabel* widget, const calc::Text& caption) {
    const QString text = qText(caption);
    // Unchanged text is skipped, so assistive tools hear of real changes only.
    if (widget->text() != text) {
        const QString before = widget->text();
        widget->setText(text);
        accessibility::textChanged(widget, before, text);
    }
}

} // namespace

// What the bars show, for assistive tools: which tape lines, which
// characters of a line.
void MainWindow::describeBars() {
    tape::Tape& tape = form_.tape;
    // Returns a reference, so a line without an entry needs an empty text that outlives the call;
    // hence the static.
    const auto line = [&](int N) -> const calc::Text& {
        static const calc::Text none;
        const int entry = tape.shownEntry(N);
        return entry >= 0 && entry < tape::kHistorySize ? tape.history[static_cast<size_t>(entry)]
                                                        : none;
    };
    for (int N = 2; N <= 6; ++N) {
        accessibility::describeLineBar(tapeBars_[static_cast<size_t>(N)], line(N),
                                       tape.label(N).caption, tape.bar(N).value());
    }
    accessibility::describeLineBar(deyscroll_, form_.curExpr, form_.dey.caption,
                                   form_.deyscroll.value());
    accessibility::describeTapeBar(VSl1_, std::max(tape.shownEntry(6), 0) + 1,
                                   std::max(tape.shownEntry(2), 0) + 1, tape.historyCount);
}

void MainWindow::refresh() {
    refreshing_ = true;
    for (const auto& [row, label] : keys_) {
        const controls::Key& key = row->model(form_);
        showLabel(label, key.caption);
        label->setToolTip(qText(key.toolTip));
        label->setEnabled(key.enabled);
    }
    Command6_->setEnabled(form_.Command6.enabled);
    Command7_->setEnabled(form_.Command7.enabled);

    const QString text = qText(form_.Text1.text);
    // Setting the text moves the cursor to the end and drops the selection, so it is done only
    // when the form's text differs.
    if (Text1_->text() != text) {
        const QSignalBlocker blocker(Text1_);
        Text1_->setText(text);
    }
    QPalette pal = Text1_->palette();
    pal.setColor(QPalette::Text, ap::desktopColour(form_.Text1.foreColor));
    Text1_->setPalette(pal);
    if (Text1_->font().italic() != form_.settings.italicFont) {
        QFont font = Text1_->font();
        font.setItalic(form_.settings.italicFont);
        Text1_->setFont(font);
    }

    showLabel(dey_, form_.dey.caption);
    // The arrays are indexed by the line's own number, so elements 0 and 1 are not touched here.
    for (int N = 2; N <= 6; ++N) {
        showLabel(tapeLines_[static_cast<size_t>(N)], form_.tape.label(N).caption);
        showScrollBar(tapeBars_[static_cast<size_t>(N)], form_.tape.bar(N));
    }
    showScrollBar(deyscroll_, form_.deyscroll);
    showScrollBar(VSl1_, form_.tape.VSl1);
    describeBars();

    for (int n = 1; n <= 12; ++n) {
        QAction* item = m_[static_cast<size_t>(n)];
        const controls::MenuItem& model = form_.m[static_cast<size_t>(n)];
        item->setText(qText(model.caption));
        item->setChecked(model.checked);
    }
    // A handler may have changed the form's width or height.
    applyClientSize();
    action("mnuUndo")->setEnabled(form_.undoSteps.canUndo());
    action("mnuRedo")->setEnabled(form_.undoSteps.canRedo());

    showReason();
    refreshing_ = false;
}

// Swaps the edit box for a label with the syntax error, or back when the reason is empty.
void MainWindow::showReason() {
    const QString reason = qText(form_.syntaxError);
    // refresh calls this every time; without the return the same reason would be announced again
    // after each key.
    if (reason == syntaxMessage_) {
        return;
    }
    syntaxMessage_ = reason;
    // The margin is not part of contentsRect's own deduction, so it is taken off on all sides: a
    // margin of 4 turns 200 x 40 into 192 x 32.
    const int m = reason_->margin();
    reason_->setFont(
        fittedWrappedFont(reasonFont(), reason, reason_->contentsRect().adjusted(m, m, -m, -m)));
    reason_->setText(reason);
    reason_->setVisible(!reason.isEmpty());
    // Read before the visibility changes, since hiding the box takes its focus away.
    const bool hadFocus = Text1_->hasFocus();
    Text1_->setVisible(reason.isEmpty());
    // Hidden, the edit box lost the focus; keys then went to the window.
    if (reason.isEmpty() && !hadFocus && focusWidget() == nullptr) {
        Text1_->setFocus();
    }
    Text1_->setAccessibleDescription(reason);
    // Read out as it appears: the label's name is the reason itself.
    reason_->setAccessibleName(reason);
    // An alert is raised for a new reason only, while the name change below is reported for a
    // cleared one too.
    if (!reason.isEmpty()) {
        QAccessibleEvent shown(reason_, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
    QAccessibleEvent renamed(reason_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

} // namespace shell
