// The seven colour schemes of the Colour menu: their table, their stored
// names, and applying one to the window parts it touches.
#pragma once

#include "shell/appearance/colour.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QImage;
class QWidget;

namespace shell::appearance {

class KeyPictures;

// In the order in which the ticked item is looked for when it is stored.
enum class Scheme { Gray, Standart, Blue, Violet, White, Yellow, Green };
inline constexpr int schemeCount = 7;

struct SchemeRow {
    Scheme scheme;
    const char* objectName; // the menu item: "mnuGray", ...
    const char* caption;
    const char* shortcut;     // "" for none
    const char* stored;       // the value under "color"
    std::optional<int> green; // gradient green; none for Standart
    std::optional<Colour> command6Back;
    std::optional<Colour> text1Back;
    std::optional<Colour> deyText;
    std::optional<Colour> lineColour; // l1, l2, l3
    std::optional<Colour> lin3Colour;
};

const SchemeRow& schemeRow(Scheme scheme);
// "Gray", "Stand", ...: exact and case-sensitive; anything else is none.
std::optional<Scheme> schemeFromStored(const QString& value);
// "mnuGray", "mnuStandart", ...: the item's objectName.
std::optional<Scheme> schemeFromObjectName(const QString& name);

// Design colours, before any scheme was chosen.
inline constexpr Colour designCommand6Back = 0xE0E0E0;
inline constexpr Colour designText1Back = 0xE0E0E0;
inline constexpr Colour designDeyText = sysWindowText;
inline constexpr Colour designLineColour = 0x400040;

// The window parts a scheme touches. Null parts are skipped.
struct SchemeTargets {
    // The persistent client picture, asked for only when a scheme paints.
    std::function<QImage*()> background;
    QWidget* surface = nullptr;    // repainted after the background changed
    QWidget* Command6 = nullptr;   // back colour: Button and Window roles
    QWidget* Text1 = nullptr;      // back colour: Base role
    std::array<QWidget*, 6> dey{}; // dey, dey2 .. dey6; text: WindowText and Text roles
    std::array<QWidget*, 3> l{};   // l1, l2, l3
    QWidget* Lin3 = nullptr;
    // Colours a ruled line; null: its WindowText role.
    std::function<void(QWidget*, const QColor&)> setLineColour;
    std::array<QAction*, schemeCount> items{}; // indexed by Scheme
    KeyPictures* keys = nullptr;               // for the skin
    QString dataDir;                           // folder of the skin pictures
};

class ColourScheme {
  public:
    std::int16_t gradientGreen = 0;

    // Gradient, skin, colours of the row, ticks: the Click of an item.
    void apply(Scheme scheme, SchemeTargets& targets);
    // Applies the stored "color" value; false when it names no scheme.
    bool applyStored(const QString& value, SchemeTargets& targets);
    // The design colours and the Standart tick; the background is untouched.
    static void applyDesign(SchemeTargets& targets);

    // The stored name of the first ticked item, "" when none is ticked.
    static QString storedName(const std::array<QAction*, schemeCount>& items);
    static void tick(Scheme scheme, const std::array<QAction*, schemeCount>& items);
};

// Colour setters used by the schemes; the shell may call them for the design.
void setBackColour(QWidget* widget, const QColor& colour);
void setBaseColour(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace shell::appearance
