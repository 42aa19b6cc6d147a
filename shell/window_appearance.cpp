// The window's look and desktop parts: the key pictures and their press
// visuals, the outline, the colour schemes, the tray with the Insert key,
// the help boxes.
#include "shell/MainWindow.h"

#include "shell/appearance/help_text.h"
#include "shell/appearance/window_shape.h"
#include "shell/platform.h"

#include <QFile>

namespace shell {

namespace ap = appearance;

// The parts a colour scheme paints; Line1 is not one of them.
void MainWindow::aimColourScheme() {
    ap::SchemeTargets& t = schemeTargets_;
    t.background = [this] { return &client_->background(); };
    t.surface = client_;
    t.Command6 = Command6_;
    t.Text1 = Text1_;
    t.dey = {dey_, tapeLines_[2], tapeLines_[3], tapeLines_[4], tapeLines_[5], tapeLines_[6]};
    t.l = {lines_.at("l1"), lines_.at("l2"), lines_.at("l3")};
    t.Lin3 = lines_.at("Lin3");
    t.setLineColour = [](QWidget* line, const QColor& colour) {
        static_cast<RuledLine*>(line)->setColour(colour);
    };
    for (int i = 0; i < ap::schemeCount; ++i) {
        t.items[static_cast<std::size_t>(i)] =
            action(QString::fromLatin1(ap::schemeRow(static_cast<ap::Scheme>(i)).objectName));
    }
    t.keys = &keyPictures_;
}

void MainWindow::loadKeyPictures() {
    keyPictures_.setImageWidgets(Image1_);
    keyPictures_.showAllUp();
    for (const auto& [row, label] : keys_) {
        keyFilter_.watch(label, row->picture);
    }
}

void MainWindow::makeWindowShape() {
    adjustSize(); // the outer size the user will see
    const QRegion outline = ap::applyWindowShape(*this);
    // The frame lies on the background at window coordinates, as they are.
    client_->drawFrame(ap::frameOf(outline, 3, 3), ap::frameColour());
    // The parts that reach a corner paint only inside the outline, so the
    // corners stay clear on the translucent window.
    for (QWidget* part : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(client_)}) {
        part->setMask(outline.translated(-part->pos()) & part->rect());
    }
}

void MainWindow::addTrayIcon() {
    tray_ = new ap::Tray(*this, mPopupSys_, windowIcon(), this);
    tray_->restore = [this] { restoreWindow(); };
    tray_->afterMessage = [this] { forward([this] { form_.Form_MouseMove(); }); };
    tray_->add();
    new ap::HideOnMinimize(*this);
    hideKey_ = new ap::HideKey(
        *this, [this] { restoreWindow(); }, this);
    action("mnuHideKey")->setVisible(!hideKey_->global());
    // The portal answers later; until then the help stays.
    connect(hideKey_, &ap::HideKey::globalChanged, this,
            [this](bool global) { action("mnuHideKey")->setVisible(!global); });
}

void MainWindow::chooseColour(const QString& itemName) {
    if (const auto scheme = ap::schemeFromObjectName(itemName)) {
        // The skin's pictures through the checked folder's handle, as it is
        // now (made again if it was removed); none from a folder not used.
        schemeTargets_.dataDir = folder_.folder() != nullptr
                                     ? QFile::decodeName(folder_.folder()->handlePath().c_str())
                                     : QString();
        colourScheme_.apply(*scheme, schemeTargets_);
    }
    if (QAction* item = action(itemName)) {
        item->setChecked(true);
    }
    if (const auto scheme = ap::schemeFromObjectName(itemName)) {
        form_.settings.colour = ap::schemeRow(*scheme).stored;
    }
}

void MainWindow::showHelp(bool fromMenu) {
    ap::showHelp(this, fromMenu ? ap::helpMenuText() : ap::helpKeyText(), &platform_.topmost);
}

} // namespace shell
