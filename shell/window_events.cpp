// How events reach the model's handlers: key clicks, key preview, the
// default and cancel buttons, mouse actions on the tape lines and the
// surface, and scroll-bar moves.
#include "shell/MainWindow.h"

#include "shell/layout.h"
#include "shell/platform.h"
#include "shell/qt_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace shell {

namespace {

calc::MouseButton toModel(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return calc::MouseButton::Left;
    case Qt::RightButton:
        return calc::MouseButton::Right;
    default:
        return calc::MouseButton::Middle;
    }
}

} // namespace

void MainWindow::connectControls() {
    for (const auto& [row, label] : keys_) {
        const auto click = row->click;
        const bool help = &row->model(form_) == &form_.Command4; // "?" shows the help box too
        connect(label, &KeyLabel::clicked, this, [this, click, help] {
            forwardKey([this, click] { click(form_); });
            if (help) {
                showHelp(false);
            }
        });
    }
    connect(Command6_, &QPushButton::clicked, this,
            [this] { forwardKey([this] { form_.Command6_clicked(); }); });
    connect(Command7_, &QPushButton::clicked, this,
            [this] { forwardKey([this] { form_.Command7_clicked(); }); });
    connect(Text1_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.Text1.text = modelText(text); });

    const Twips twips = Twips::forScreen(this);
    connect(dey_, &TapeLabel::moved, this, [this, twips](double x) {
        forward([this, x, twips] { form_.dey_MouseMove(twips.fromPixels(x)); });
    });
    connect(dey_, &TapeLabel::pressed, this, [this](Qt::MouseButton button) {
        forward([this, button] { form_.dey_MouseDown(toModel(button)); });
    });
    for (int N = 2; N <= 6; ++N) {
        TapeLabel* label = tapeLines_[static_cast<size_t>(N)];
        connect(label, &TapeLabel::moved, this, [this, N, twips](double x) {
            forward([this, N, x, twips] { form_.deyN_MouseMove(N, twips.fromPixels(x)); });
        });
        connect(label, &TapeLabel::pressed, this,
                [this, N](Qt::MouseButton button) { tapeLinePressed(N, button); });
        connect(label, &TapeLabel::released, this,
                [this, N](Qt::MouseButton button) { tapeLineReleased(N, button); });
        connect(label, &TapeLabel::doubleClicked, this,
                [this, N](Qt::MouseButton button) { tapeLineDoubleClicked(N, button); });
        connectScrollBar(tapeBars_[static_cast<size_t>(N)], form_.tape.bar(N));
    }
    connectScrollBar(deyscroll_, form_.deyscroll);
    connectScrollBar(VSl1_, form_.tape.VSl1);

    // Any button pressed on the surface or the caption bar drags the window.
    connect(client_, &ClientArea::surfacePressed, this,
            [this](Qt::MouseButton) { platform_.drag.startAtPress(); });
    connect(caption_, &CaptionBar::pressed, this, [this] { platform_.drag.startAtPress(); });
    connect(client_, &ClientArea::surfaceMoved, this,
            [this] { forward([this] { form_.Form_MouseMove(); }); });
}

// A press drags the window. A right press arms no move, so that its
// release (which transfers the line's expression) is still seen.
void MainWindow::tapeLinePressed(int N, Qt::MouseButton button) {
    afterDoubleClick_[static_cast<size_t>(N)] = false;
    platform_.drag.setSuppressed(button != Qt::LeftButton);
    forward([this, N, button] { form_.deyN_MouseDown(N, toModel(button)); });
    platform_.drag.setSuppressed(false);
}

// A single left click transfers nothing: only the release that ends a
// double-click, and a right click's release, reach the model.
void MainWindow::tapeLineReleased(int N, Qt::MouseButton button) {
    bool& afterDouble = afterDoubleClick_[static_cast<size_t>(N)];
    if (button == Qt::RightButton || (button == Qt::LeftButton && afterDouble)) {
        afterDouble = false;
        forward([this, N, button] { form_.deyN_MouseUp(N, toModel(button)); });
    }
}

void MainWindow::tapeLineDoubleClicked(int N, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        afterDoubleClick_[static_cast<size_t>(N)] = true; // no press, no drag
    } else {
        tapeLinePressed(N, button);
    }
}

bool MainWindow::isMenuShortcut(const QKeyEvent* event) const {
    const QKeySequence pressed(event->keyCombination());
    for (const auto& [name, item] : actions_) {
        if (item->shortcuts().contains(pressed)) {
            return true;
        }
    }
    return false;
}

// Key preview: the window sees typed characters before the focused control.
// The first expose of the window (its first frame) lets the load go on;
// any input wakes the caret.
void MainWindow::noteEvent(QObject* watched, QEvent::Type type) {
    switch (type) {
    case QEvent::Expose:
        if (!loadFinishing_ && watched == windowHandle()) {
            loadFinishing_ = true;
            QTimer::singleShot(0, this, &MainWindow::finishLoad);
        }
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        caretRest_.input();
        break;
    default:
        break;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    noteEvent(watched, type);
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::Wheel) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) {
        return false;
    }
    if (type == QEvent::Wheel) {
        return handleWheel(widget, static_cast<QWheelEvent*>(event));
    }
    if (type == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        platform_.drag.pointerMoved(mouse->buttons(), mouse->globalPosition().toPoint());
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        platform_.drag.pressedAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        platform_.drag.released();
        return false;
    }
    // A key event is offered to the window's focus widget (the window itself
    // when it has none) and then to its parents; the preview takes it once,
    // at that first receiver. The window's own focus widget counts even
    // while the window is not the active one, as when no window manager
    // hands out the focus and keys follow the pointer.
    QWidget* first = focusWidget();
    if (widget != (first != nullptr ? first : this)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // The menus' shortcuts win over the edit box's own (Ctrl+V, Ctrl+X, ...).
        if (isMenuShortcut(key)) {
            key->ignore();
            return true;
        }
        return false;
    }
    return handleKeyPress(key);
}

namespace {

// The keypad's decimal key, which a layout may write "," on (KP_Decimal or
// KP_Separator, by keysym where X11 gives it, else by Qt's keypad flag).
bool isKeypadDecimal(const QKeyEvent& event) {
    constexpr quint32 kKpSeparator = 0xFFAC;
    constexpr quint32 kKpDecimal = 0xFFAE;
    const quint32 keysym = event.nativeVirtualKey();
    if (keysym == kKpSeparator || keysym == kKpDecimal) {
        return true;
    }
    return (event.modifiers() & Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Comma || event.key() == Qt::Key_Period);
}

} // namespace

bool MainWindow::handleKeyPress(QKeyEvent* event) {
    // The calculator's point is ".": the keypad gives it in every layout,
    // every other key the active layout's character.
    if (isKeypadDecimal(*event)) {
        bool consumed = false;
        forwardKey([this, &consumed] { consumed = form_.KeyPress(U'.'); });
        return consumed;
    }
    if (handleBesideKeys(event)) {
        return true;
    }
    // The shortcut of a switched-off item (Undo with nothing to undo) does
    // nothing; the edit box's own undo must not take it instead.
    if (isMenuShortcut(event)) {
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the default button
        forwardKey([this] { form_.Command7_clicked(); });
        return true;
    case Qt::Key_Escape: // the cancel button
        forwardKey([this] { form_.Command6_clicked(); });
        return true;
    case Qt::Key_Backspace:
        forwardKey([this] { (void)form_.KeyPress(U'\b'); });
        return true;
    case Qt::Key_Delete: // "C", though X11 gives it the character DEL
        forwardKey([this] { form_.C_clicked(); });
        return true;
    case Qt::Key_F9: // the sign key, while the keyboard minus subtracts
        if (event->modifiers() == Qt::NoModifier) {
            bool used = false;
            forwardKey([this, &used] { used = form_.F9_pressed(); });
            return used;
        }
        return false;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QList<uint> characters = event->text().toUcs4();
    if (characters.size() != 1) {
        return false;
    }
    bool consumed = false;
    forwardKey([this, &characters, &consumed] {
        consumed = form_.KeyPress(static_cast<char32_t>(characters.front()));
    });
    return consumed;
}

// Keys no key rule uses: Ctrl+C and Ctrl+Shift+C copy, whatever has the
// focus; Up and Down recall tape expressions, unless the menu bar is being
// worked with the keyboard.
bool MainWindow::handleBesideKeys(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_C &&
        (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        if (mods & Qt::ShiftModifier) {
            form_.copyNewestLine();
        } else {
            form_.copyResult();
        }
        return true;
    }
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!arrow || mods != Qt::NoModifier || qobject_cast<QMenuBar*>(focusWidget()) != nullptr) {
        return false;
    }
    forwardKey([this, event] {
        if (event->key() == Qt::Key_Up) {
            form_.recallUp();
        } else {
            form_.recallDown();
        }
    });
    return true;
}

} // namespace shell
