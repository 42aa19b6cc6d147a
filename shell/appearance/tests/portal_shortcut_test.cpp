// The desktop portal's global shortcuts, played by a stand-in on a private
// bus: the handshake the window goes through, each way the portal can say
// no, and a press it reports.
#include "shell/appearance/hide_key.h"
#include "shell/appearance/portal_shortcut.h"
#include "shell/appearance/tests/private_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace test_portal {
struct Binding {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& out, const Binding& binding) {
    out.beginStructure();
    out << binding.id << binding.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Binding& binding) {
    in.beginStructure();
    in >> binding.id >> binding.properties;
    in.endStructure();
    return in;
}
} // namespace test_portal
Q_DECLARE_METATYPE(test_portal::Binding)

namespace test_portal {
namespace {

using shell::appearance::HideKey;
using shell::appearance::PortalShortcut;
using State = PortalShortcut::State;

const QString desktop = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// How the stand-in answers a call that ends in a Response.
enum class Answer { Respond, NoResponse, ErrorReply };

struct Behaviour {
    bool hasInterface = true;
    uint version = 1;
    Answer create = Answer::Respond;
    uint createCode = 0;
    Answer bind = Answer::Respond;
    uint bindCode = 0;
    QStringList bound{QStringLiteral("toggle")}; // the ids BindShortcuts answers
    bool responseFirst = false;                  // the Response before the call's reply
    bool ownPaths = false; // request paths of its own, as portals before 0.9 made
};

// org.freedesktop.portal.Desktop's GlobalShortcuts, read from the raw
// messages, so that each answer can come as the case wants it.
class FakePortal : public QDBusVirtualObject {
  public:
    std::mutex mutex;
    Behaviour behaves;
    QVariantMap createOptions;
    QString session; // the session the stand-in made
    QString boundSession;
    std::vector<Binding> asked; // BindShortcuts' shortcuts
    QVariantMap bindOptions;
    QStringList closed; // the paths a Close was sent to
    int calls = 0;      // CreateSession and BindShortcuts
    // With paths of its own the caller can listen only after the reply: the
    // Response is sent again until the caller goes on.
    std::vector<QDBusMessage> repeated;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const std::lock_guard lock(mutex);
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        QDBusConnection bus = connection;
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            member == QLatin1String("Get")) {
            if (!behaves.hasInterface || args.value(0).toString() != shortcuts) {
                bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error."
                                                                 "InvalidArgs"),
                                                  QStringLiteral("No such interface")));
            } else {
                bus.send(message.createReply(QVariant::fromValue(QDBusVariant(behaves.version))));
            }
            return true;
        }
        if (member == QLatin1String("Close")) {
            closed << message.path();
            bus.send(message.createReply());
            return true;
        }
        if (message.interface() != shortcuts) {
            return false;
        }
        ++calls;
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), '_');
        QVariantMap options;
        QVariantMap results;
        Answer answer = Answer::ErrorReply;
        uint code = 0;
        if (member == QLatin1String("CreateSession")) {
            options = createOptions = qdbus_cast<QVariantMap>(args.value(0));
            session = desktop + "/session/" + sender + "/" +
                      options.value(QStringLiteral("session_handle_token")).toString();
            results[QStringLiteral("session_handle")] = session;
            answer = behaves.create;
            code = behaves.createCode;
        } else if (member == QLatin1String("BindShortcuts")) {
            boundSession = args.value(0).value<QDBusObjectPath>().path();
            const auto list = args.value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                Binding binding;
                list >> binding;
                asked.push_back(binding);
            }
            list.endArray();
            options = bindOptions = qdbus_cast<QVariantMap>(args.value(3));
            QList<Binding> made;
            for (const QString& id : behaves.bound) {
                made.push_back({id, {{QStringLiteral("trigger_description"), "Insert"}}});
            }
            results[QStringLiteral("shortcuts")] = QVariant::fromValue(made);
            answer = behaves.bind;
            code = behaves.bindCode;
        }
        if (answer == Answer::ErrorReply) {
            bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                              QStringLiteral("refused")));
            return true;
        }
        const QString handle = behaves.ownPaths
                                   ? desktop + "/request/own/" + QString::number(calls)
                                   : desktop + "/request/" + sender + "/" +
                                         options.value(QStringLiteral("handle_token")).toString();
        QDBusMessage response = QDBusMessage::createSignal(
            handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response << code << results;
        const QDBusMessage reply =
            message.createReply(QVariant::fromValue(QDBusObjectPath(handle)));
        if (behaves.responseFirst && answer == Answer::Respond) {
            bus.send(response);
        }
        bus.send(reply);
        if (behaves.ownPaths && answer == Answer::Respond) {
            repeated.push_back(response);
        } else if (!behaves.responseFirst && answer == Answer::Respond) {
            bus.send(response);
        }
        return true;
    }
};

// Seen after the signals sent before it: they have all been delivered.
class Mark : public QObject {
    Q_OBJECT
  public:
    int count = 0;
  public slots:
    void seen() { ++count; }
};

class PortalShortcutTest : public testing::Test {
  protected:
    void SetUp() override {
        // Connections of their own for each bus: a name is not taken again
        // once its connection was closed.
        static int buses = 0;
        generation = ++buses;
        qDBusRegisterMetaType<Binding>();
        qDBusRegisterMetaType<QList<Binding>>();
        // A bus of its own: no real portal answers.
        QString why;
        ASSERT_TRUE(privateBus.start(&why)) << why.toStdString();
        address = privateBus.address();
    }
    void TearDown() override {
        resend.stop();
        resend.disconnect();
        // The connection goes away later, on its own thread: it must not
        // hold the stand-in, which goes with the test.
        QDBusConnection(name("portal")).unregisterObject(desktop, QDBusConnection::UnregisterTree);
        for (const char* role : {"portal", "client", "other"}) {
            QDBusConnection::disconnectFromBus(name(role));
        }
        privateBus.stop();
    }

    QDBusConnection serve(const Behaviour& behaviour) {
        fake.behaves = behaviour;
        QDBusConnection bus = QDBusConnection::connectToBus(address, name("portal"));
        EXPECT_TRUE(bus.registerVirtualObject(
            desktop, &fake, QDBusConnection::VirtualObjectRegisterOption::SubPath));
        EXPECT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        resend.setInterval(20);
        QObject::connect(&resend, &QTimer::timeout, [this] {
            QDBusConnection portal(name("portal"));
            const std::lock_guard lock(fake.mutex);
            for (const QDBusMessage& message : fake.repeated) {
                portal.send(message);
            }
        });
        resend.start();
        return bus;
    }
    QDBusConnection client() { return QDBusConnection::connectToBus(address, name("client")); }
    static void activate(QDBusConnection& bus, const QString& session, const char* id) {
        QDBusMessage signal =
            QDBusMessage::createSignal(desktop, shortcuts, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << QString::fromLatin1(id)
               << qulonglong(1) << QVariantMap();
        bus.send(signal);
    }

    QString name(const char* role) const {
        return QStringLiteral("%1%2").arg(QLatin1String(role)).arg(generation);
    }

    int generation = 0;
    QTimer resend;
    shell::appearance::test::PrivateBus privateBus;
    QString address;
    FakePortal fake;
};

TEST_F(PortalShortcutTest, BindsWhereThePortalAnswersTheShortcutElseFallsBack) {
    struct Case {
        const char* name;
        bool portal; // a portal on the bus
        Behaviour behaves;
        State expected;
        bool sessionClosed = false; // given up after the session was made
        int deadline = 30000;       // for each Response: never reached where one comes
    };
    const std::vector<Case> cases{
        {"no portal", false, {}, State::NotServed},
        {"version 0", true, {.version = 0}, State::NotServed},
        {"no GlobalShortcuts interface", true, {.hasInterface = false}, State::NotServed},
        {"binds the shortcut", true, {}, State::Bound},
        {"Response before the reply", true, {.responseFirst = true}, State::Bound},
        {"request paths of its own", true, {.ownPaths = true}, State::Bound},
        {"binds nothing (unsandboxed)", true, {.bound = {}}, State::NotServed, true},
        {"binds another id", true, {.bound = {"other"}}, State::NotServed, true},
        {"session cancelled", true, {.createCode = 1}, State::NotServed},
        {"bind cancelled", true, {.bindCode = 1}, State::NotServed, true},
        {"bind ended otherwise", true, {.bindCode = 2}, State::NotServed, true},
        {"CreateSession fails", true, {.create = Answer::ErrorReply}, State::NotServed},
        {"BindShortcuts fails", true, {.bind = Answer::ErrorReply}, State::NotServed, true},
        {"no Response to CreateSession",
         true,
         {.create = Answer::NoResponse},
         State::NotServed,
         true,
         300},
        {"no Response to BindShortcuts",
         true,
         {.bind = Answer::NoResponse},
         State::NotServed,
         true,
         300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        fake.closed.clear();
        fake.repeated.clear();
        fake.calls = 0;
        fake.session.clear();
        SetUp();
        if (c.portal) {
            serve(c.behaves);
        }
        std::vector<bool> settled;
        bool loopRan = false;
        QTimer::singleShot(0, [&loopRan] { loopRan = true; });
        PortalShortcut portal([] {}, [&settled](bool bound) { settled.push_back(bound); }, client(),
                              c.deadline);
        // Nothing waited for the portal: the answer comes through the loop.
        EXPECT_EQ(portal.state(), State::Asking);
        EXPECT_TRUE(settled.empty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return portal.state() != State::Asking; }, 20000));
        EXPECT_TRUE(loopRan);
        EXPECT_EQ(portal.state(), c.expected);
        EXPECT_EQ(settled, std::vector<bool>{c.expected == State::Bound});
        if (c.sessionClosed) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const std::lock_guard lock(fake.mutex);
                    return fake.closed.contains(fake.session);
                },
                5000))
                << "the session is left open";
        }
        if (c.behaves.version == 0 || !c.behaves.hasInterface) {
            EXPECT_EQ(fake.calls, 0) << "asked a portal that does not serve it";
        }
    }
}

TEST_F(PortalShortcutTest, AsksForInsertAndTogglesOnItsActivation) {
    QDBusConnection bus = serve({});
    int presses = 0;
    PortalShortcut portal([&presses] { ++presses; }, [](bool) {}, client());
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.state() != State::Asking; }, 20000));
    ASSERT_EQ(portal.state(), State::Bound);
    QString session;
    {
        const std::lock_guard lock(fake.mutex);
        EXPECT_TRUE(fake.createOptions.value("handle_token").toString().startsWith("tabulon_"));
        EXPECT_FALSE(fake.createOptions.value("session_handle_token").toString().isEmpty());
        EXPECT_NE(fake.createOptions.value("handle_token"), fake.bindOptions.value("handle_token"));
        EXPECT_EQ(fake.boundSession, fake.session);
        ASSERT_EQ(fake.asked.size(), 1U);
        EXPECT_EQ(fake.asked[0].id, "toggle");
        EXPECT_EQ(fake.asked[0].properties.value("description").toString(),
                  "Hide or show the calculator");
        EXPECT_EQ(fake.asked[0].properties.value("preferred_trigger").toString(), "Insert");
        session = fake.session;
    }
    // Another program sending the portal's signal, another id or another
    // session: none of them is the window's key. The spoof is on the bus
    // before the portal's signals (the round trip), and the mark after them
    // tells that all of them have come.
    QDBusConnection other = QDBusConnection::connectToBus(address, name("other"));
    activate(other, session, "toggle");
    other.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
    activate(bus, session, "other");
    activate(bus, desktop + "/session/other/1", "toggle");
    activate(bus, session, "toggle");
    activate(bus, session, "toggle");
    Mark mark;
    QDBusConnection listener = client();
    ASSERT_TRUE(listener.connect(QString(), "/mark", "test.Mark", "Mark", &mark, SLOT(seen())));
    // The bus has taken the match (a round trip on the same connection)
    // before the mark is sent on another.
    listener.interface()->isServiceRegistered(QStringLiteral("test.Mark"));
    bus.send(QDBusMessage::createSignal("/mark", "test.Mark", "Mark"));
    ASSERT_TRUE(QTest::qWaitFor([&mark] { return mark.count > 0; }, 5000));
    EXPECT_EQ(presses, 2);
}

// The window: a portal that binds the key makes it global and its
// activation hides and shows the window; one that binds nothing leaves the
// key to the focus (and the help in the Option menu).
TEST_F(PortalShortcutTest, HideKeyTurnsGlobalOnlyWhenThePortalBinds) {
    for (const bool binds : {true, false}) {
        SCOPED_TRACE(binds ? "binds" : "binds nothing");
        TearDown();
        SetUp();
        Behaviour behaves;
        if (!binds) {
            behaves.bound.clear();
        }
        QDBusConnection bus = serve(behaves);
        QWidget window;
        window.show();
        int restores = 0;
        std::vector<bool> changes;
        HideKey hideKey(
            window,
            [&] {
                ++restores;
                window.show();
            },
            nullptr, client());
        QObject::connect(&hideKey, &HideKey::globalChanged,
                         [&changes](bool global) { changes.push_back(global); });
        EXPECT_FALSE(hideKey.global());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::lock_guard lock(fake.mutex);
                return fake.closed.contains(fake.session) || !changes.empty();
            },
            10000));
        EXPECT_EQ(hideKey.global(), binds);
        EXPECT_EQ(changes, binds ? std::vector<bool>{true} : std::vector<bool>{});
        if (binds) {
            const QString session = fake.session;
            activate(bus, session, "toggle");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
            activate(bus, session, "toggle");
            EXPECT_TRUE(QTest::qWaitFor([&] { return restores == 1; }, 5000));
            EXPECT_TRUE(window.isVisible());
        }
    }
}

} // namespace
} // namespace test_portal

#include "portal_shortcut_test.moc"
