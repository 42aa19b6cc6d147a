// The window's controls at their places: the keys over their pictures,
// the ruled lines, the tape lines, the scroll bars, Text1 and the two
// buttons.
#include "shell/MainWindow.h"

#include "shell/appearance/colour_scheme.h"
#include "shell/layout.h"

#include <QCoreApplication>

namespace shell {

namespace {

namespace ap = appearance;

// Creates the child widgets of client_ at places given in twips, turned into pixels by one Twips
// value taken from the window's screen. The pointers go into members that the signal connections,
// the colour schemes and the key pictures use afterwards, so buildControls must run before any of
// those. A widget made later lies above its earlier siblings, which makes the order of the build
// steps the stacking order too. No signal is connected here.
constexpr controls::Colour kKeyText = 0x800000;

} // namespace

void MainWindow::buildControls() {
    const Twips twips = Twips::forScreen(this);
    client_->resizeBackground(twips.toPixels(QRect(0, 0, kClientWidth, kClientHeight)).size(),
                              ap::desktopColour(ap::sysActiveBorder));
    buildKeys(twips);
    buildRuledLines(twips);
    buildTapeLines(twips);
    buildScrollBars(twips);
    buildText1AndButtons(twips);
    // raise() lifts a widget above all its siblings, so the order of these two calls counts: where
    // places overlap, Command6 ends above VSl1, and both lie above Text1 and reason_, which were
    // made after the bar.
    VSl1_->raise();
    Command6_->raise();
    Text1_->setFocus();
}

// The two arrays are indexed differently: keys_ follows the row order of onScreenKeys(), while
// row.picture picks the picture. If row 0 names picture 5, keys_[0] goes with Image1_[5]. The
// table needs at least keys_.size() rows, and each row.picture must lie below Image1_.size().
void MainWindow::buildKeys(const Twips& twips) {
    // Pictures first: each key's transparent caption lies over its picture.
    for (std::size_t i = 0; i < Image1_.size(); ++i) {
        auto* picture = new QLabel(client_);
        picture->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        picture->setScaledContents(true);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        Image1_[i] = picture;
    }
    const QColor captionColour = ap::desktopColour(kKeyText);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const calc::OnScreenKey& row = calc::onScreenKeys()[i];
        Image1_[static_cast<std::size_t>(row.picture)]->setGeometry(
            twips.toPixels(keyPicturePlace(row)));
        auto* key = new KeyLabel(client_);
        // The name is passed with its length, so it needs no terminating zero.
        key->setObjectName(QString::fromLatin1(row.name.data(), qsizetype(row.name.size())));
        key->setGeometry(twips.toPixels(keyPlace(row)));
        key->setFont(keyFont(row));
        // A disabled key keeps the palette's grey.
        QPalette pal = key->palette();
        // Both groups are set so that the caption keeps its colour when the window stops being the
        // active one.
        pal.setColor(QPalette::Active, QPalette::WindowText, captionColour);
        pal.setColor(QPalette::Inactive, QPalette::WindowText, captionColour);
        key->setPalette(pal);
        // keys_ keeps the row's address, so the table must live as long as the window.
        keys_[i] = {&row, key};
    }
}

void MainWindow::buildRuledLines(const Twips& twips) {
    const auto makeLine = [&](const QString& name, const QRect& place, ap::Colour colour) {
        auto* line = new RuledLine(client_);
        line->setObjectName(name);
        line->setGeometry(twips.toPixels(place));
        line->setColour(ap::desktopColour(colour));
        // aimColourScheme fetches lines by these names with at(), which throws on a name not
        // entered here.
        lines_[name] = line;
    };
    makeLine("l1", Places::l1(), ap::designLineColour);
    makeLine("l2", Places::l2(), ap::designLineColour);
    makeLine("l3", Places::l3(), ap::designLineColour);
    makeLine("Lin3", Places::Lin3(), ap::designLineColour);
    makeLine("Line1", Places::Line1(), ap::sysWindowText);
}

void MainWindow::buildTapeLines(const Twips& twips) {
    // The division turns the cell width into pixels: at 15 twips to the pixel, a cell of 120 twips
    // would be 8 pixels wide. All six tape labels share this font.
    const QFont font = withCellWidth(tapeFont(), tape::kCellTwips / twips.perPixel());
    const auto makeTapeLabel = [&](const QString& name, const QRect& place) {
        auto* label = new TapeLabel(client_);
        label->setObjectName(name);
        label->setGeometry(twips.toPixels(place));
        label->setFont(font);
        ap::setTextColour(label, ap::desktopColour(ap::designDeyText));
        return label;
    };
    // Slots 0 and 1 of tapeLines_ are not filled, so loops over the lines start at 2; the line
    // without a number is dey_.
    for (int N = 6; N >= 2; --N) {
        tapeLines_[static_cast<size_t>(N)] =
            makeTapeLabel(QStringLiteral("dey%1").arg(N), Places::tapeLabel(N));
    }
    dey_ = makeTapeLabel("dey", Places::dey());
}

void MainWindow::buildScrollBars(const Twips& twips) {
    const auto makeBar = [&](const QString& name, Qt::Orientation orientation, const QRect& place) {
        auto* bar = new QScrollBar(orientation, client_);
        bar->setObjectName(name);
        bar->setGeometry(twips.toPixels(place));
        bar->setFocusPolicy(Qt::NoFocus);
        // Without this, a mouse event the bar ignores would go on to client_, where a press on the
        // surface starts dragging the window.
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
}

void MainWindow::buildText1AndButtons(const Twips& twips) {
    Text1_ = new QLineEdit(client_);
    Text1_->setObjectName("Text1");
    Text1_->setGeometry(twips.toPixels(Places::Text1()));
    Text1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1_->setFont(keyFont(12));
    Text1_->setAttribute(Qt::WA_NoMousePropagation);
    ap::setBaseColour(Text1_, ap::desktopColour(ap::designText1Back));

    // Shown instead of Text1 until the next key; a click goes through it to
    // the surface, as where it is not.
    reason_ = new QLabel(client_);
    reason_->setObjectName("reason");
    reason_->setGeometry(twips.toPixels(Places::reason()));
    reason_->setTextFormat(Qt::PlainText); // a name from the line is no markup
    reason_->setWordWrap(true);
    reason_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // 30 twips make 2 pixels at 15 twips to the pixel.
    reason_->setMargin(twips.toPixels(30));
    reason_->setAttribute(Qt::WA_TransparentForMouseEvents);
    reason_->setFrameShape(QFrame::Box);
    // A label does not fill its background by itself; the Window colour set below shows only with
    // this on.
    reason_->setAutoFillBackground(true);
    reason_->setFont(reasonFont());
    QPalette reasonColours = reason_->palette();
    reasonColours.setColor(QPalette::Window, ap::desktopColour(ap::designText1Back));
    reasonColours.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    reason_->setPalette(reasonColours);
    // A child appears together with its parent unless it was hidden explicitly.
    reason_->hide();

    Command6_ = new QPushButton(client_);
    Command6_->setObjectName("Command6");
    Command6_->setToolTip(QCoreApplication::translate("Keys", "Scroll"));
    Command6_->setGeometry(twips.toPixels(Places::Command6()));
    Command6_->setFocusPolicy(Qt::NoFocus);
    Command6_->setAttribute(Qt::WA_NoMousePropagation);
    // A graphical button: its back colour shows flat; the style draws a
    // bevel only while it is pressed.
    Command6_->setFlat(true);
    ap::setBackColour(Command6_, ap::desktopColour(ap::designCommand6Back));

    Command7_ = new QPushButton(client_);
    Command7_->setObjectName("Command7");
    Command7_->setGeometry(twips.toPixels(Places::Command7()));
    Command7_->setFocusPolicy(Qt::NoFocus);
}

} // namespace shell
