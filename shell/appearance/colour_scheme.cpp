/*
 * Keeps the table of colour schemes and applies one row of it to the window parts in
 * SchemeTargets. apply first paints the background picture, then sets the widget colours through
 * the palette setters, moves the tick and last asks for a repaint. The ticks are also the record
 * of the choice: storedName reads them back into the text that applyStored accepts. An empty
 * optional in a row means that the part keeps the colour it has.
 */
#include "shell/appearance/colour_scheme.h"

#include "shell/appearance/gradient.h"
#include "shell/appearance/skin.h"

#include <QAction>
#include <QImage>
#include <QWidget>

namespace shell::appearance {

namespace {

constexpr Colour light = sys3DLight;

// Rows must stand in the order of Scheme, because schemeRow uses the enum value as index. Colours
// are 0xBBGGRR: 0xC86400 is blue 200, green 100, red 0. The captions are only marked for
// translation here and do not follow the scheme names: White shows "&Blue" and Blue shows "&Sea".
// Changing a stored text would make settings saved earlier unreadable.
const std::array<SchemeRow, schemeCount> rows{{
    {Scheme::Gray, "mnuGray", QT_TRANSLATE_NOOP("Menus", "&Gray"), "Ctrl+G", "Gray", 100, 0xFFC0C0,
     light, light, light, light},
    {Scheme::Standart, "mnuStandart", QT_TRANSLATE_NOOP("Menus", "&Standart (after restart)"), "",
     "Stand", std::nullopt, 0xE0E0E0, std::nullopt, sysWindowText, sysWindowText, std::nullopt},
    {Scheme::Blue, "mnuBlue", QT_TRANSLATE_NOOP("Menus", "&Sea"), "Ctrl+B", "Blue", 135, light,
     light, light, light, light},
    {Scheme::Violet, "mnuViolet", QT_TRANSLATE_NOOP("Menus", "&Violet"), "Ctrl+I", "Violet", 90,
     0xC86400, light, light, light, light},
    {Scheme::White, "mnuWhite", QT_TRANSLATE_NOOP("Menus", "&Blue"), "Ctrl+W", "White", 71, light,
     light, light, light, light},
    {Scheme::Yellow, "mnuYellow", QT_TRANSLATE_NOOP("Menus", "&Skin"), "Ctrl+Y", "Yellow", 220,
     0xE0E0E0, 0xE0E0E0, 0x800000, light, light},
    {Scheme::Green, "mnuGreen", QT_TRANSLATE_NOOP("Menus", "&Lightgreen"), "Ctrl+L", "Green", 222,
     0xC0FFC0, light, 0x4000, 0x4000, 0x4000},
}};

void setRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
              const QColor& colour) {
    if (widget == nullptr) {
        return;
    }
    // Works on a copy of the widget's palette so that the other roles keep their colours.
    QPalette palette = widget->palette();
    for (auto role : roles) {
        palette.setColor(role, colour);
    }
    widget->setPalette(palette);
}

} // namespace

const SchemeRow& schemeRow(Scheme scheme) {
    return rows.at(static_cast<std::size_t>(scheme));
}

std::optional<Scheme> schemeFromStored(const QString& value) {
    for (const auto& row : rows) {
        if (value == QLatin1String(row.stored)) {
            return row.scheme;
        }
    }
    return std::nullopt;
}

std::optional<Scheme> schemeFromObjectName(const QString& name) {
    for (const auto& row : rows) {
        if (name == QLatin1String(row.objectName)) {
            return row.scheme;
        }
    }
    return std::nullopt;
}

namespace {

void lineColour(const SchemeTargets& targets, QWidget* line, const QColor& colour) {
    if (line == nullptr) {
        return;
    }
    // A caller's own setter takes precedence; without one the line is coloured like text.
    if (targets.setLineColour) {
        targets.setLineColour(line, colour);
    } else {
        setTextColour(line, colour);
    }
}

} // namespace

void setBackColour(QWidget* widget, const QColor& colour) {
    if (widget != nullptr) {
        // A child widget does not fill its background by default, so the Window colour would not
        // show without this.
        widget->setAutoFillBackground(true);
    }
    setRoles(widget, {QPalette::Button, QPalette::Window}, colour);
}

void setBaseColour(QWidget* widget, const QColor& colour) {
    setRoles(widget, {QPalette::Base}, colour);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    setRoles(widget, {QPalette::WindowText, QPalette::Text}, colour);
}

// Blue, for example, sets gradientGreen to 135, repaints the gradient and colours the parts;
// Standart has no green, so the picture and gradientGreen stay as the previous scheme left them.
void ColourScheme::apply(Scheme scheme, SchemeTargets& targets) {
    const SchemeRow& row = schemeRow(scheme);
    bool repaint = false;
    if (row.green) {
        gradientGreen = static_cast<std::int16_t>(*row.green);
        // Both the function and the picture it returns may be null; gradientGreen is then still
        // updated.
        if (QImage* background = targets.background ? targets.background() : nullptr) {
            PaintGradient(*background, gradientGreen);
            repaint = true;
        }
    }
    // Yellow goes through both steps: its gradient with green 220 is painted first, and LoadSkin
    // then gets the same picture. The skin is left out when there are no keys.
    if (scheme == Scheme::Yellow && targets.keys != nullptr && targets.background) {
        if (QImage* background = targets.background()) {
            LoadSkin(QStringLiteral("skin"), targets.dataDir, *targets.keys, *background);
            repaint = true;
        }
    }

    // System colours come from the surface's palette, as the desktop gives it.
    const QPalette palette = targets.surface != nullptr ? targets.surface->palette() : QPalette();
    const auto colour = [&palette](Colour c) { return resolveColour(c, palette); };
    if (row.command6Back) {
        setBackColour(targets.Command6, colour(*row.command6Back));
    }
    if (row.text1Back) {
        setBaseColour(targets.Text1, colour(*row.text1Back));
    }
    if (row.deyText) {
        for (QWidget* line : targets.dey) {
            setTextColour(line, colour(*row.deyText));
        }
    }
    if (row.lineColour) {
        for (QWidget* line : targets.l) {
            lineColour(targets, line, colour(*row.lineColour));
        }
    }
    if (row.lin3Colour) {
        lineColour(targets, targets.Lin3, colour(*row.lin3Colour));
    }
    tick(scheme, targets.items);
    // Asked for only when the picture was painted; the setters above deal with their own widgets.
    if (repaint && targets.surface != nullptr) {
        targets.surface->update();
    }
}

bool ColourScheme::applyStored(const QString& value, SchemeTargets& targets) {
    // An unknown value leaves colours and ticks alone, so the caller can still choose applyDesign.
    const auto scheme = schemeFromStored(value);
    if (!scheme) {
        return false;
    }
    apply(*scheme, targets);
    return true;
}

// Only the dey colour is a system colour and needs the palette; the others are plain values,
// 0x400040 being red 64, green 0, blue 64. gradientGreen is not changed either.
void ColourScheme::applyDesign(SchemeTargets& targets) {
    const QPalette palette = targets.surface != nullptr ? targets.surface->palette() : QPalette();
    setBackColour(targets.Command6, rawColour(designCommand6Back));
    setBaseColour(targets.Text1, rawColour(designText1Back));
    for (QWidget* line : targets.dey) {
        setTextColour(line, resolveColour(designDeyText, palette));
    }
    for (QWidget* line : targets.l) {
        lineColour(targets, line, rawColour(designLineColour));
    }
    lineColour(targets, targets.Lin3, rawColour(designLineColour));
    tick(Scheme::Standart, targets.items);
}

QString ColourScheme::storedName(const std::array<QAction*, schemeCount>& items) {
    for (const auto& row : rows) {
        const QAction* item = items.at(static_cast<std::size_t>(row.scheme));
        if (item != nullptr && item->isChecked()) {
            return QString::fromLatin1(row.stored);
        }
    }
    return {};
}

// Unticks the other items itself, so the actions need no exclusive group. An item must be
// checkable before it can show a tick. setChecked emits toggled but not triggered.
void ColourScheme::tick(Scheme scheme, const std::array<QAction*, schemeCount>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] != nullptr) {
            items[i]->setCheckable(true);
            items[i]->setChecked(i == static_cast<std::size_t>(scheme));
        }
    }
}

} // namespace shell::appearance
