/*
 * Binds a global shortcut through a chain of asynchronous D-Bus calls: the version query,
 * CreateSession, then BindShortcuts, each started from the previous one's answer. request sends
 * the last two and listens for their Response signals; response uses step to tell which one has
 * ended and either goes on or settles. Once the shortcut is bound, activated turns the portal's
 * signals into presses. A deadline limits the wait for a Response, and released stops it and, if
 * nothing was bound, closes the session.
 */
#include "shell/appearance/portal_shortcut.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QList>
#include <QRandomGenerator>
#include <QVariantMap>

#include <utility>

namespace shell::appearance {

// One shortcut as BindShortcuts takes it and its Response lists it: an id
// and its properties (a(sa{sv}) on the bus).
struct PortalBinding {
    QString id;
    QVariantMap properties;
};

// The order written here gives the bus signature (sa{sv}), so the reading operator below must take
// the fields in the same order.
QDBusArgument& operator<<(QDBusArgument& out, const PortalBinding& binding) {
    out.beginStructure();
    out << binding.id << binding.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalBinding& binding) {
    in.beginStructure();
    in >> binding.id >> binding.properties;
    in.endStructure();
    return in;
}

} // namespace shell::appearance

// The macro specialises a Qt template, so it stands at global scope, and before the first use of
// the type in a QVariant.
Q_DECLARE_METATYPE(shell::appearance::PortalBinding)

namespace shell::appearance {
namespace {

constexpr const char* service = "org.freedesktop.portal.Desktop";
constexpr const char* desktopPath = "/org/freedesktop/portal/desktop";
constexpr const char* shortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* requestInterface = "org.freedesktop.portal.Request";
constexpr const char* sessionInterface = "org.freedesktop.portal.Session";
constexpr const char* shortcutId = "toggle";

// The caller's element of the portal's request and session paths: its
// unique name without the ':', with '_' for each '.'.
QString senderElement(const QString& uniqueName) {
    // For example, ":1.42" becomes "1_42".
    QString element = uniqueName.startsWith(QLatin1Char(':')) ? uniqueName.mid(1) : uniqueName;
    element.replace(QLatin1Char('.'), QLatin1Char('_'));
    return element;
}

// A random 32-bit number keeps the paths of separate requests apart. Letters, digits and '_' are
// all that a path element may hold, so the token can go into one as it is.
QString newToken() {
    return QStringLiteral("tabulon_%1").arg(QRandomGenerator::global()->generate());
}

// With kind "request", sender "1_42" and token "tabulon_7" this gives
// "/org/freedesktop/portal/desktop/request/1_42/tabulon_7".
QString portalPath(const char* kind, const QString& sender, const QString& token) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QLatin1String(desktopPath), QLatin1String(kind), sender, token);
}

// A path the bus takes as an object path; Qt warns on any other, and the
// portal's answers are not ours to trust.
bool isObjectPath(const QString& path) {
    if (path == QLatin1String("/")) {
        return true;
    }
    if (!path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/'))) {
        return false;
    }
    // Starts as a null character, so the leading '/' passes; in "/a//b" the second of the two
    // adjacent slashes fails.
    QChar previous;
    for (const QChar c : path) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                        (c == QLatin1Char('/') && previous != QLatin1Char('/'));
        if (!ok) {
            return false;
        }
        previous = c;
    }
    return true;
}

// The session handle of CreateSession's results: a string, or from some
// portals an object path.
QString pathIn(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        return value.value<QDBusObjectPath>().path();
    }
    if (value.metaType() == QMetaType::fromType<QString>()) {
        return value.toString();
    }
    // Any other type, or a missing entry, gives an empty string, on which response keeps the path
    // createSession worked out.
    return {};
}

// Whether BindShortcuts' results list the shortcut as bound.
bool bindsToggle(const QVariant& shortcuts) {
    // Qt leaves a nested type such as this list undecoded, as a QDBusArgument; anything else
    // cannot be the list.
    if (shortcuts.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return false;
    }
    const auto list = shortcuts.value<QDBusArgument>();
    // Checked before the extraction, which presumes exactly this layout.
    if (list.currentSignature() != QLatin1String("a(sa{sv})")) {
        return false;
    }
    QList<PortalBinding> bound;
    list >> bound;
    for (const PortalBinding& binding : bound) {
        if (binding.id == QLatin1String(shortcutId)) {
            return true;
        }
    }
    return false;
}

} // namespace

PortalShortcut::PortalShortcut(std::function<void()> onPress, std::function<void(bool)> onSettled,
                               QDBusConnection connection, int deadlineMs, QObject* parent)
    : DesktopShortcut(std::move(onPress), std::move(onSettled), std::move(connection), parent) {
    // Both types must be registered before bindShortcuts puts the list into a message, or Qt
    // cannot marshal it.
    qDBusRegisterMetaType<PortalBinding>();
    qDBusRegisterMetaType<QList<PortalBinding>>();
    deadline.setSingleShot(true);
    deadline.setInterval(deadlineMs);
    connect(&deadline, &QTimer::timeout, this, [this] {
        // The portal may still be working on the call: tell it to stop.
        if (!listenedOn.isEmpty()) {
            bus.send(QDBusMessage::createMethodCall(
                portal, listenedOn, QLatin1String(requestInterface), QStringLiteral("Close")));
        }
        settle(false);
    });
    if (!bus.isConnected() || bus.baseService().isEmpty()) {
        // Queued, so the constructor has returned before the caller hears the answer.
        QMetaObject::invokeMethod(
            this, [this] { settle(false); }, Qt::QueuedConnection);
        return;
    }
    askVersion();
}

// sessionPath is set as soon as CreateSession is being prepared, so destruction halfway through
// also asks for the session to be closed. After a failed binding it is empty and no second Close
// goes out.
PortalShortcut::~PortalShortcut() {
    if (!sessionPath.isEmpty() && bus.isConnected()) {
        bus.send(QDBusMessage::createMethodCall(
            portal, sessionPath, QLatin1String(sessionInterface), QStringLiteral("Close")));
    }
}

QDBusMessage PortalShortcut::portalCall(const char* interface, const char* method) const {
    // To the portal that answered the version, by its unique name: the
    // same process for the whole session.
    return QDBusMessage::createMethodCall(portal, QLatin1String(desktopPath),
                                          QLatin1String(interface), QLatin1String(method));
}

void PortalShortcut::askVersion() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QLatin1String(service), QLatin1String(desktopPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QLatin1String(shortcutsInterface) << QStringLiteral("version");
    // The deadline is not running yet; the bus's own reply timeout limits this call.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (state() != State::Asking) {
                    return;
                }
                const QDBusMessage reply = call->reply();
                // Get wraps the property in a variant of its own, hence the extra unpacking. An
                // error reply fails the checks below.
                const QVariant version = reply.arguments().value(0).value<QDBusVariant>().variant();
                if (reply.type() != QDBusMessage::ReplyMessage ||
                    version.metaType() != QMetaType::fromType<uint>() || version.toUInt() < 1 ||
                    reply.service().isEmpty()) {
                    settle(false);
                    return;
                }
                portal = reply.service();
                createSession();
            });
}

// Two separate tokens: one names the path of the request, the other that of the session.
void PortalShortcut::createSession() {
    const QString token = newToken();
    const QString sessionToken = newToken();
    sessionPath = portalPath("session", senderElement(bus.baseService()), sessionToken);
    QDBusMessage call = portalCall(shortcutsInterface, "CreateSession");
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), sessionToken}};
    request(Step::CreateSession, std::move(call), token);
}

void PortalShortcut::bindShortcuts() {
    const QString token = newToken();
    const QList<PortalBinding> shortcuts{
        {QLatin1String(shortcutId),
         {{QStringLiteral("description"),
           QCoreApplication::translate("Menus", "Hide or show the calculator")},
          {QStringLiteral("preferred_trigger"), QStringLiteral("Insert")}}}};
    QDBusMessage call = portalCall(shortcutsInterface, "BindShortcuts");
    call << QVariant::fromValue(QDBusObjectPath(sessionPath)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    request(Step::BindShortcuts, std::move(call), token);
}

void PortalShortcut::request(Step next, QDBusMessage call, const QString& token) {
    // Set before the call goes out, so that a late reply to an earlier step is recognised and
    // dropped below.
    step = next;
    // Starting again resets the timer: with 30000 ms, a session created after 29 seconds still
    // leaves the binding its full 30.
    deadline.start(); // for this Response; the calls' replies have the bus's own
    // The Response may come before the call's reply: listen first, on the
    // path the portal makes of our name and the token.
    const QString expected = portalPath("request", senderElement(bus.baseService()), token);
    listen(expected);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, next, expected](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                if (state() != State::Asking || step != next) {
                    return; // settled, or its Response came first
                }
                const QDBusMessage reply = pending->reply();
                if (reply.type() != QDBusMessage::ReplyMessage) {
                    settle(false);
                    return;
                }
                // An older portal makes a path of its own.
                const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
                // Moves only while the expected path is still awaited; once its Response has been
                // taken, listenedOn is empty and there is nothing to move.
                if (handle != expected && listenedOn == expected && isObjectPath(handle)) {
                    listen(handle);
                }
            });
}

// One path is listened on at a time. If connecting fails, listenedOn stays empty and the step ends
// by an error reply or the deadline.
void PortalShortcut::listen(const QString& requestPath) {
    unlisten();
    if (bus.connect(portal, requestPath, QLatin1String(requestInterface),
                    QStringLiteral("Response"), this, SLOT(response(QDBusMessage)))) {
        listenedOn = requestPath;
    }
}

void PortalShortcut::unlisten() {
    if (!listenedOn.isEmpty()) {
        bus.disconnect(portal, listenedOn, QLatin1String(requestInterface),
                       QStringLiteral("Response"), this, SLOT(response(QDBusMessage)));
        listenedOn.clear();
    }
}

void PortalShortcut::response(const QDBusMessage& signal) {
    // The path test drops a Response from a request path that has since been left.
    if (state() != State::Asking || signal.path() != listenedOn) {
        return;
    }
    // Done before the next step, whose request listens on a new path; a repeated Response on this
    // one is then ignored.
    unlisten();
    const QList<QVariant> args = signal.arguments();
    // 0: done; 1: the user cancelled; 2: ended otherwise
    if (signal.signature() != QLatin1String("ua{sv}") || args.at(0).toUInt() != 0) {
        settle(false);
        return;
    }
    const auto results = qdbus_cast<QVariantMap>(args.at(1));
    if (step == Step::CreateSession) {
        const QString session = pathIn(results.value(QStringLiteral("session_handle")));
        if (!session.isEmpty()) {
            sessionPath = session;
        }
        // Subscribes before binding, so no activation falls between the two; activated ignores
        // signals until the state is Bound. The path is checked because bindShortcuts sends it as
        // an object path.
        if (!isObjectPath(sessionPath) ||
            !bus.connect(portal, QLatin1String(desktopPath), QLatin1String(shortcutsInterface),
                         QStringLiteral("Activated"), this, SLOT(activated(QDBusMessage)))) {
            settle(false);
            return;
        }
        bindShortcuts();
    } else if (step == Step::BindShortcuts) {
        // A Response code of 0 is not enough: the list must also name the shortcut.
        settle(bindsToggle(results.value(QStringLiteral("shortcuts"))));
    }
}

void PortalShortcut::activated(const QDBusMessage& signal) {
    const QList<QVariant> args = signal.arguments();
    // Activated comes from the portal's common desktop path, so the session and the id are both
    // compared. The size test must precede the at calls.
    if (state() == State::Bound && args.size() >= 2 &&
        args.at(0).value<QDBusObjectPath>().path() == sessionPath &&
        args.at(1).toString() == QLatin1String(shortcutId)) {
        pressed();
    }
}

// A bound shortcut keeps its session and its Activated connection, since presses arrive through
// them; the destructor closes that session.
void PortalShortcut::released(bool bound) {
    deadline.stop();
    unlisten();
    if (!bound) {
        // Nothing of the session is used: the portal may forget it.
        if (!sessionPath.isEmpty() && !portal.isEmpty()) {
            bus.disconnect(portal, QLatin1String(desktopPath), QLatin1String(shortcutsInterface),
                           QStringLiteral("Activated"), this, SLOT(activated(QDBusMessage)));
            bus.send(QDBusMessage::createMethodCall(
                portal, sessionPath, QLatin1String(sessionInterface), QStringLiteral("Close")));
        }
        // Emptied so that the destructor does not close the session again.
        sessionPath.clear();
    }
}

} // namespace shell::appearance
