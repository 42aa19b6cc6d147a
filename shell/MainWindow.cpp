#include "shell/MainWindow.h"

#include "shell/appearance/colour_scheme.h"
#include "shell/layout.h"
#include "shell/platform.h"

#include <QApplication>
#include <QDir>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

namespace shell {

namespace {

QString qText(const calc::Text& text) {
    return QString::fromStdString(controls::toUtf8(text));
}

namespace ap = appearance;

constexpr controls::Colour kKeyText = 0x800000;

// Windows colour values; the system colours as the desktop's palette gives them.
QColor colourOf(controls::Colour colour) {
    return ap::resolveColour(colour, QApplication::palette());
}

} // namespace

MainWindow::MainWindow(calc::Form1& form, Platform& platform, const QString& dataDir)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form), platform_(platform),
      dataDir_(dataDir) {
    setObjectName("Form1");
    setWindowTitle(kWindowTitle);
    setAttribute(Qt::WA_QuitOnClose);
    platform_.attach(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    caption_ = new CaptionBar(kWindowTitle, this);
    caption_->setFixedHeight(20);
    layout->addWidget(caption_);
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    layout->addWidget(menuBar_);
    client_ = new ClientArea(this);
    client_->setObjectName("clientArea");
    layout->addWidget(client_);

    setWindowIcon(ap::programIcon());
    buildControls();
    buildMenus();
    connectControls();
    aimColourScheme();
    applyClientSize();
    connect(caption_, &CaptionBar::closeClicked, this, &QWidget::close);
    // The window manager's own Alt+F4 comes first where there is one.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);

    qApp->installEventFilter(this);
    // A session that ends, or a quit that did not go through the close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::endSession);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::endSession);
    refresh();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    delete hideKey_; // it watches keyState_, which goes before the children
}

QString MainWindow::settingsPath() const {
    return QDir(dataDir_).filePath("option.ini");
}

QAction* MainWindow::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::buildControls() {
    const Twips twips = Twips::forScreen(this);
    client_->resizeBackground(twips.toPixels(QRect(0, 0, kClientWidth, kClientHeight)).size(),
                              colourOf(ap::sysActiveBorder));

    // Pictures first: each key's transparent caption lies over its picture.
    for (int i = 0; i < 24; ++i) {
        auto* picture = new QLabel(client_);
        picture->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        picture->setScaledContents(true);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        Image1_[static_cast<size_t>(i)] = picture;
    }
    for (const KeyPlace& place : keyPlaces()) {
        const QRect rect = twips.toPixels(QRect(place.left, place.top, place.width, place.height));
        Image1_[static_cast<size_t>(place.picture)]->setGeometry(twips.toPixels(
            QRect(place.left, place.top, 456, 372))); // every picture is stretched to 456 by 372
        auto* key = new KeyLabel(client_);
        key->setObjectName(QString::fromLatin1(place.name));
        key->setGeometry(rect);
        key->setFont(keyFont(place.fontSize));
        // A disabled key keeps the palette's grey.
        QPalette pal = key->palette();
        pal.setColor(QPalette::Active, QPalette::WindowText, colourOf(kKeyText));
        pal.setColor(QPalette::Inactive, QPalette::WindowText, colourOf(kKeyText));
        key->setPalette(pal);
        keys_.push_back(key);
    }

    auto makeLine = [&](const QString& name, const QRect& place) {
        auto* line = new RuledLine(client_);
        line->setObjectName(name);
        line->setGeometry(twips.toPixels(place));
        line->setColour(colourOf(name == "Line1" ? ap::sysWindowText : ap::designLineColour));
        lines_[name] = line;
    };
    makeLine("l1", Places::l1());
    makeLine("l2", Places::l2());
    makeLine("l3", Places::l3());
    makeLine("Lin3", Places::Lin3());
    makeLine("Line1", Places::Line1());

    auto makeTapeLabel = [&](const QString& name, const QRect& place) {
        auto* label = new TapeLabel(client_);
        label->setObjectName(name);
        label->setGeometry(twips.toPixels(place));
        label->setFont(withCellWidth(tapeFont(), kCharCell / twips.perPixel()));
        ap::setTextColour(label, colourOf(ap::designDeyText));
        return label;
    };
    for (int N = 6; N >= 2; --N) {
        tapeLines_[static_cast<size_t>(N)] =
            makeTapeLabel(QStringLiteral("dey%1").arg(N), Places::tapeLabel(N));
    }
    dey_ = makeTapeLabel("dey", Places::dey());

    auto makeBar = [&](const QString& name, Qt::Orientation orientation, const QRect& place) {
        auto* bar = new QScrollBar(orientation, client_);
        bar->setObjectName(name);
        bar->setGeometry(twips.toPixels(place));
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setAttribute(Qt::WA_NoMousePropagation);
        // A dragged thumb changes the value once, when it is let go.
        bar->setTracking(false);
        return bar;
    };
    for (int N = 6; N >= 2; --N) {
        tapeBars_[static_cast<size_t>(N)] =
            makeBar(QStringLiteral("sdey%1").arg(N), Qt::Horizontal, Places::tapeBar(N));
    }
    deyscroll_ = makeBar("deyscroll", Qt::Horizontal, Places::deyscroll());
    VSl1_ = makeBar("VSl1", Qt::Vertical, Places::VSl1());

    Text1_ = new QLineEdit(client_);
    Text1_->setObjectName("Text1");
    Text1_->setGeometry(twips.toPixels(Places::Text1()));
    Text1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1_->setFont(keyFont(12));
    Text1_->setAttribute(Qt::WA_NoMousePropagation);
    ap::setBaseColour(Text1_, colourOf(ap::designText1Back));

    Command6_ = new QPushButton(client_);
    Command6_->setObjectName("Command6");
    Command6_->setToolTip("Scroll");
    Command6_->setGeometry(twips.toPixels(Places::Command6()));
    Command6_->setFocusPolicy(Qt::NoFocus);
    Command6_->setAttribute(Qt::WA_NoMousePropagation);
    // A graphical button: its back colour shows flat; the style draws a
    // bevel only while it is pressed.
    Command6_->setFlat(true);
    ap::setBackColour(Command6_, colourOf(ap::designCommand6Back));

    Command7_ = new QPushButton(client_);
    Command7_->setObjectName("Command7");
    Command7_->setGeometry(twips.toPixels(Places::Command7()));
    Command7_->setFocusPolicy(Qt::NoFocus);

    VSl1_->raise();
    Command6_->raise();
    Text1_->setFocus();
}

void MainWindow::connectScrollBar(QScrollBar* widget, controls::ScrollBar& model) {
    controls::ScrollBar* bar = &model;
    connect(widget, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (!refreshing_) {
            forward([bar, value] { bar->setValue(value); });
        }
    });
}

void MainWindow::forward(const std::function<void()>& handler) {
    handler();
    refresh();
}

void MainWindow::applyClientSize() {
    const Twips twips = Twips::forScreen(this);
    const int width = form_.Width > 0 ? form_.Width : kClientWidth;
    const int height = form_.ScaleHeight > 0 ? form_.ScaleHeight : kClientHeight;
    const QSize size(twips.toPixels(width), twips.toPixels(height));
    if (size == clientPixels_) {
        return;
    }
    clientPixels_ = size;
    client_->setFixedSize(size);
    client_->resizeBackground(size, colourOf(ap::sysActiveBorder));
    caption_->setFixedWidth(size.width());
    menuBar_->setFixedWidth(size.width());
}

namespace {

void showScrollBar(QScrollBar* widget, const controls::ScrollBar& model) {
    const QSignalBlocker blocker(widget);
    widget->setRange(model.min(), model.max());
    widget->setSingleStep(model.smallChange());
    widget->setPageStep(model.largeChange());
    widget->setValue(model.value());
}

void showLabel(QLabel* widget, const calc::Text& caption) {
    const QString text = qText(caption);
    if (widget->text() != text) {
        widget->setText(text);
    }
}

} // namespace

void MainWindow::refresh() {
    refreshing_ = true;
    for (size_t i = 0; i < keys_.size(); ++i) {
        const controls::Key& key = keyPlaces()[i].model(form_);
        showLabel(keys_[i], key.caption);
        keys_[i]->setToolTip(qText(key.toolTip));
        keys_[i]->setEnabled(key.enabled);
    }
    Command6_->setEnabled(form_.Command6.enabled);
    Command7_->setEnabled(form_.Command7.enabled);

    const QString text = qText(form_.Text1.text);
    const bool textChanged = Text1_->text() != text;
    if (textChanged) {
        const QSignalBlocker blocker(Text1_);
        Text1_->setText(text);
    }
    QPalette pal = Text1_->palette();
    pal.setColor(QPalette::Text, colourOf(form_.Text1.foreColor));
    Text1_->setPalette(pal);
    if (Text1_->font().italic() != form_.Text1.italic) {
        QFont font = Text1_->font();
        font.setItalic(form_.Text1.italic);
        Text1_->setFont(font);
    }

    const bool lineChanged = dey_->text() != qText(form_.dey.caption);
    showLabel(dey_, form_.dey.caption);
    for (int N = 2; N <= 6; ++N) {
        showLabel(tapeLines_[static_cast<size_t>(N)], form_.tape.label(N).caption);
        showScrollBar(tapeBars_[static_cast<size_t>(N)], form_.tape.bar(N));
    }
    showScrollBar(deyscroll_, form_.deyscroll);
    showScrollBar(VSl1_, form_.tape.VSl1);

    for (int n = 1; n <= 12; ++n) {
        QAction* item = m_[static_cast<size_t>(n)];
        const controls::MenuItem& model = form_.m[static_cast<size_t>(n)];
        item->setText(qText(model.caption));
        item->setChecked(model.checked);
    }
    applyClientSize();

    if (!form_.syntaxError.empty()) {
        syntaxMessage_ = qText(form_.syntaxError);
        form_.syntaxError.clear();
        Text1_->setToolTip(syntaxMessage_);
        QToolTip::showText(Text1_->mapToGlobal(QPoint(0, Text1_->height())), syntaxMessage_,
                           Text1_);
    } else if (!syntaxMessage_.isEmpty() && (textChanged || lineChanged)) {
        // the next input takes the message away
        syntaxMessage_.clear();
        Text1_->setToolTip({});
    }
    refreshing_ = false;
}

} // namespace shell
