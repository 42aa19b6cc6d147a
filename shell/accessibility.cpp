#include "shell/accessibility.h"

#include "calc/key_list.h"
#include "shell/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>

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
            return name.isEmpty() ? key()->text() : name;
        }
        if (t == QAccessible::Description) {
            // Not the tool tip: the help key's says "square root".
            return widget()->accessibleDescription();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) {
            emit key()->clicked();
        }
    }

  private:
    KeyLabel* key() const { return static_cast<KeyLabel*>(widget()); }
};

// A tape line or the current line: static text, named by its place, whose
// text is what the line shows. Characters stand in fixed cells.
class LineAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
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
        if (t == QAccessible::Description || t == QAccessible::Value) {
            return shown();
        }
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: read-only text without a caret.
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

  private:
    QString shown() const { return static_cast<QLabel*>(widget())->text(); }
};

// Drawing that is no control: key pictures and ruled lines.
class DecorationAccessible : public QAccessibleWidget {
  public:
    explicit DecorationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* key = qobject_cast<KeyLabel*>(object)) {
        return new KeyAccessible(key);
    }
    if (auto* line = qobject_cast<TapeLabel*>(object)) {
        return new LineAccessible(line);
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
    if (const auto found = widgets.find(objectName); found != widgets.end()) {
        found->second->setAccessibleName(accessibleName);
    }
}

} // namespace

void install() {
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
    QAccessibleTextUpdateEvent event(line, 0, before, after);
    QAccessible::updateAccessibility(&event);
}

void nameControls(QWidget* window) {
    WidgetsByName widgets;
    collect(window, widgets);
    for (const calc::OnScreenKey& key : calc::onScreenKeys()) {
        // The table's spoken names are literals: each ends in a NUL.
        name(widgets, QString::fromLatin1(key.name.data(), static_cast<qsizetype>(key.name.size())),
             QCoreApplication::translate("Keys", key.spokenName.data()));
    }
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
    name(widgets, "Command6", QCoreApplication::translate("Accessibility", "delete (Esc)"));
    name(widgets, "Command7", QCoreApplication::translate("Accessibility", "equals (Enter)"));
    name(widgets, "closeBox", QCoreApplication::translate("Accessibility", "Close"));
}

} // namespace shell::accessibility
