#include "shell/accessibility.h"

#include "calc/key_list.h"
#include "shell/widgets.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

#include <map>

namespace shell::accessibility {

namespace {

// A key: a push button whose press action is its Click.
class KeyAccessible : public QAccessibleWidget {
  public:
    explicit KeyAccessible(KeyLabel* key) : QAccessibleWidget(key, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // A key without a spoken name is announced by its caption.
            return name.isEmpty() ? key()->text() : name;
        }
        if (t == QAccessible::Description) {
            // Not the tool tip: the help key's says "square root".
            return widget()->accessibleDescription();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // An empty list, so no shortcut is announced for the press action.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        // The click is emitted directly, past the widget's own mouse handling, so a disabled key
        // has to be refused here.
        if (action == pressAction() && widget()->isEnabled()) {
            emit key()->clicked();
        }
    }

  private:
    KeyLabel* key() const { return static_cast<KeyLabel*>(widget()); }
};

// A text read, never edited: no caret, no selection, no attributes.
class ReadOnlyText : public QAccessibleTextInterface {
  public:
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

// A tape line or the current line: static text, named by its place, whose
// text is what the line shows. Characters stand in fixed cells.
class LineAccessible : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit LineAccessible(TapeLabel* line) : QAccessibleWidget(line, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return widget()->accessibleName();
        }
        if (t == QAccessible::Value) {
            return shown();
        }
        if (t == QAccessible::Description) {
            return {}; // the text is read as the text, not again
        }
        return QAccessibleWidget::text(t);
    }

    // Where the line is seen: inside its parent, left of the tape's bar
    // that lies over its end.
    QRect rect() const override {
        const QWidget* line = widget();
        QRect seen = line->geometry() & line->parentWidget()->rect();
        const QObjectList& siblings = line->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(line) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above != nullptr && above->isVisible() && above->geometry().intersects(seen) &&
                above->x() > seen.x()) {
                seen.setRight(above->x() - 1);
            }
        }
        return QRect(line->parentWidget()->mapToGlobal(seen.topLeft()), seen.size());
    }

    // The text as the line shows it, one character per cell.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int offset) const override {
        const QFontMetricsF metrics(widget()->font());
        const QString s = shown();
        const double left = metrics.horizontalAdvance(s.left(offset));
        const double width = metrics.horizontalAdvance(s.mid(offset, 1));
        const QRect local(static_cast<int>(left), 0, static_cast<int>(width) + 1,
                          widget()->height());
        return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = widget()->mapFromGlobal(point);
        const QFontMetricsF metrics(widget()->font());
        const QString s = shown();
        for (int k = 0; k < s.size(); ++k) {
            if (local.x() < metrics.horizontalAdvance(s.left(k + 1))) {
                return k;
            }
        }
        return -1;
    }

  private:
    QString shown() const { return spokenLine(static_cast<QLabel*>(widget())->text()); }
};

// The result box: read-only text, read without its trailing blank.
class ResultAccessible : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit ResultAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = false;
        s.readOnly = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return shown();
        }
        return QAccessibleWidget::text(t);
    }

    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }

  private:
    QString shown() const { return static_cast<QLineEdit*>(widget())->text().trimmed(); }
};

constexpr const char* kValue = "tabulonAccessibleValue";
constexpr const char* kMinimum = "tabulonAccessibleMinimum";
constexpr const char* kMaximum = "tabulonAccessibleMaximum";
constexpr const char* kHidden = "tabulonAccessibleHidden";

// A scroll bar whose value is what it shows: the newest line of the tape
// shown, or the first character of a line, as refresh describes them. A
// new value goes to the bar as the model counts it.
class BarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit BarAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return widget()->property(kValue); }
    void setCurrentValue(const QVariant& value) override {
        const int wanted =
            std::clamp(value.toInt(), minimumValue().toInt(), maximumValue().toInt());
        // The tape's bar stands at the newest line shown; a line's bar one
        // after the window's first character.
        const bool tape = bar()->orientation() == Qt::Vertical;
        bar()->setValue(tape ? wanted : wanted + 1);
    }
    QVariant maximumValue() const override { return widget()->property(kMaximum); }
    QVariant minimumValue() const override { return widget()->property(kMinimum); }
    QVariant minimumStepSize() const override { return 1; }

  private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
};

// A surface whose children are listed without the hidden ones.
class SurfaceAccessible : public QAccessibleWidget {
  public:
    explicit SurfaceAccessible(QWidget* surface, QAccessible::Role role)
        : QAccessibleWidget(surface, role) {}

    int childCount() const override { return static_cast<int>(listed().size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList children = listed();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(listed().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* found = QAccessibleWidget::childAt(x, y);
        return found != nullptr && found->object()->property(kHidden).toBool() ? nullptr : found;
    }

  private:
    QWidgetList listed() const {
        QWidgetList children;
        for (QObject* child : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w != nullptr && !w->isWindow() && qobject_cast<QMenu*>(w) == nullptr &&
                !w->property(kHidden).toBool()) {
                children.append(w);
            }
        }
        return children;
    }
};

// The window: a frame named for the program.
class WindowAccessible : public SurfaceAccessible {
  public:
    explicit WindowAccessible(QWidget* window) : SurfaceAccessible(window, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return QStringLiteral("Tabulon");
        }
        return SurfaceAccessible::text(t);
    }
};

// Drawing that is no control: key pictures and ruled lines.
class DecorationAccessible : public QAccessibleWidget {
  public:
    explicit DecorationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Marked invisible to assistive tools only, so that they pass over it; the drawing on
        // screen is unaffected.
        s.invisible = true;
        return s;
    }
};

// The program, by its name rather than its desktop id.
class ApplicationAccessible : public QAccessibleApplication {
  public:
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QStringLiteral("Tabulon") : QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (object == qApp) {
        return new ApplicationAccessible;
    }
    if (auto* key = qobject_cast<KeyLabel*>(object)) {
        return new KeyAccessible(key);
    }
    if (auto* line = qobject_cast<TapeLabel*>(object)) {
        return new LineAccessible(line);
    }
    if (auto* area = qobject_cast<ClientArea*>(object)) {
        return new SurfaceAccessible(area, QAccessible::Client);
    }
    if (auto* window = qobject_cast<QWidget*>(object);
        window != nullptr && window->isWindow() && object->objectName() == "Form1") {
        return new WindowAccessible(window);
    }
    if (auto* box = qobject_cast<QLineEdit*>(object);
        box != nullptr && object->objectName() == "Text1") {
        return new ResultAccessible(box);
    }
    if (auto* bar = qobject_cast<QScrollBar*>(object);
        bar != nullptr && (object->objectName() == "VSl1" || object->objectName() == "deyscroll" ||
                           object->objectName().startsWith("sdey"))) {
        return new BarAccessible(bar);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && (qobject_cast<RuledLine*>(object) != nullptr ||
                              (qobject_cast<QLabel*>(object) != nullptr &&
                               object->objectName().startsWith("Image1(")))) {
        return new DecorationAccessible(widget);
    }
    return nullptr;
}

using WidgetsByName = std::map<QString, QWidget*>;

// Each name's widget as findChild would find it (an object's own children
// before their descendants), in one walk instead of one per name.
void collect(const QObject* parent, WidgetsByName& widgets) {
    // Two passes, so that a direct child wins over a deeper widget of the same name: one pass
    // would enter the first child's subtree before seeing the second child.
    const QObjectList& children = parent->children();
    for (QObject* child : children) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            widgets.emplace(widget->objectName(), widget); // the first one found stays
        }
    }
    for (const QObject* child : children) {
        collect(child, widgets);
    }
}

void name(const WidgetsByName& widgets, const QString& objectName, const QString& accessibleName) {
    // A name without a widget is passed over silently, so a renamed control loses its spoken name
    // without any error.
    if (const auto found = widgets.find(objectName); found != widgets.end()) {
        found->second->setAccessibleName(accessibleName);
    }
}

} // namespace

void install() {
    // The static initialiser runs once per process, so a second window does not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void textChanged(QWidget* line, const QString& before, const QString& after) {
    if (qobject_cast<TapeLabel*>(line) == nullptr) {
        return; // only the lines have a text to read
    }
    const QString from = spokenLine(before);
    const QString to = spokenLine(after);
    if (from != to) {
        QAccessibleTextUpdateEvent event(line, 0, from, to);
        QAccessible::updateAccessibility(&event);
    }
}

QString spokenLine(const QString& shown) {
    for (const QChar c : shown) {
        if (c != u'_' && c != u' ') {
            return shown;
        }
    }
    return {};
}

namespace {

void describeBar(QScrollBar* bar, const QString& description, int value, int minimum, int maximum) {
    const bool changed = bar->property(kValue).toInt() != value || !bar->property(kValue).isValid();
    bar->setProperty(kMinimum, minimum);
    bar->setProperty(kMaximum, maximum);
    bar->setProperty(kValue, value);
    bar->setAccessibleDescription(description);
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(bar, value);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void describeTapeBar(QScrollBar* bar, int first, int last, int count) {
    describeBar(bar,
                QCoreApplication::translate("Accessibility", "Lines %1 to %2 of %3")
                    .arg(first)
                    .arg(last)
                    .arg(count),
                last, std::min(count, last - first + 1), count);
}

void describeLineBar(QScrollBar* bar, const controls::Text& line, const controls::Text& shown,
                     int value) {
    if (spokenLine(QString::fromStdString(controls::toUtf8(shown))).isEmpty()) {
        describeBar(bar, {}, 0, 0, 0); // nothing to read, nothing to scroll to
        return;
    }
    // A label that shows what is no window of the line (the captions before
    // the first view) shows itself whole.
    std::size_t start = 0;
    auto length = static_cast<int>(shown.size());
    const auto atValue = static_cast<std::size_t>(std::max(value - 2, 0));
    if (shown != line && atValue < line.size() && line.compare(atValue, shown.size(), shown) == 0) {
        start = atValue;
        length = static_cast<int>(line.size());
    } else if (const auto found = line.rfind(shown); shown != line && found != line.npos) {
        start = found;
        length = static_cast<int>(line.size());
    }
    const int first = static_cast<int>(start) + 1;
    const int last = static_cast<int>(start + shown.size());
    describeBar(bar,
                QCoreApplication::translate("Accessibility", "Characters %1 to %2 of %3")
                    .arg(first)
                    .arg(last)
                    .arg(length),
                first, 1, length);
}

void nameControls(QWidget* window) {
    WidgetsByName widgets;
    collect(window, widgets);
    for (const calc::OnScreenKey& key : calc::onScreenKeys()) {
        // The table's spoken names are literals: each ends in a NUL.
        name(widgets, QString::fromLatin1(key.name.data(), static_cast<qsizetype>(key.name.size())),
             QCoreApplication::translate("Keys", key.spokenName.data()));
    }
    name(widgets, "captionTitle", window->windowTitle().trimmed());
    name(widgets, "Text1", QCoreApplication::translate("Accessibility", "Result"));
    name(widgets, "dey", QCoreApplication::translate("Accessibility", "Current line"));
    name(widgets, "deyscroll",
         QCoreApplication::translate("Accessibility", "Current line, scroll"));
    name(widgets, "VSl1", QCoreApplication::translate("Accessibility", "Tape, scroll"));
    // Top to bottom, as they are read: dey6 shows the oldest of the five.
    for (int N = 6; N >= 2; --N) {
        const QString line =
            QCoreApplication::translate("Accessibility", "Tape line %1").arg(7 - N);
        name(widgets, QStringLiteral("dey%1").arg(N), line);
        name(widgets, QStringLiteral("sdey%1").arg(N),
             QCoreApplication::translate("Accessibility", "%1, scroll").arg(line));
    }
    // The stand-ins of Esc and Enter do what the keys "delete" and "equals"
    // do (Command7 lies outside the window); pictures and rules mean nothing.
    for (const auto& [objectName, widget] : widgets) {
        if (objectName == "Command6" || objectName == "Command7" ||
            objectName.startsWith("Image1(") || qobject_cast<RuledLine*>(widget) != nullptr) {
            widget->setProperty(kHidden, true);
        }
    }
    name(widgets, "closeBox", QCoreApplication::translate("Accessibility", "Close"));
}

} // namespace shell::accessibility
