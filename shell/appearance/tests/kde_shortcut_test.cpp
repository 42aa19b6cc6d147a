// The desktop's shortcut service, played by a stand-in on a private session
// bus: what the window registers, and a press it reports.
#include "shell/appearance/hide_key.h"
#include "shell/appearance/kde_shortcut.h"
#include "shell/appearance/tests/private_bus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using shell::appearance::HideKey;
using shell::appearance::KdeShortcut;
using State = KdeShortcut::State;

// org.kde.KGlobalAccel as the window uses it; answers on a thread of its
// own while the window's thread waits for the answers.
class FakeAccel : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KGlobalAccel")

  public:
    std::mutex mutex;
    QStringList registered;
    QList<uint> flags;
    bool keyTaken = false; // another action holds the key
    bool answers = true;   // a hung service never answers doRegister

  public slots:
    void doRegister(const QStringList& id) {
        const std::lock_guard lock(mutex);
        registered = id;
        if (!answers) {
            setDelayedReply(true);
        }
    }
    QList<int> setShortcut(const QStringList&, const QList<int>& keys, uint setFlags) {
        const std::lock_guard lock(mutex);
        flags << setFlags;
        return keyTaken ? QList<int>{} : keys;
    }
    QDBusObjectPath getComponent(const QString& name) {
        return QDBusObjectPath(QStringLiteral("/component/") + name);
    }
};

class KdeShortcutTest : public testing::Test {
  protected:
    void SetUp() override {
        // Connections of their own for each test: a name is not taken again
        // once its connection was closed.
        static int buses = 0;
        generation = ++buses;
        QString why;
        ASSERT_TRUE(privateBus.start(&why)) << why.toStdString();
        thread.start();
        fake.moveToThread(&thread);
    }
    void TearDown() override {
        // The connections go away later, on Qt's D-Bus thread: they must not
        // hold the stand-in, which goes with the test.
        QDBusConnection(name("service")).unregisterObject(QStringLiteral("/kglobalaccel"));
        QDBusConnection::disconnectFromBus(name("service"));
        QDBusConnection::disconnectFromBus(name("client"));
        thread.quit();
        thread.wait();
        privateBus.stop();
    }

    QDBusConnection serve() {
        QDBusConnection bus = QDBusConnection::connectToBus(privateBus.address(), name("service"));
        EXPECT_TRUE(bus.registerObject(QStringLiteral("/kglobalaccel"), &fake,
                                       QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(bus.registerService(QStringLiteral("org.kde.kglobalaccel")));
        return bus;
    }
    QDBusConnection client() {
        return QDBusConnection::connectToBus(privateBus.address(), name("client"));
    }
    QString name(const char* role) const {
        return QStringLiteral("kde-%1%2").arg(QLatin1String(role)).arg(generation);
    }

    int generation = 0;
    shell::appearance::test::PrivateBus privateBus;
    QThread thread;
    FakeAccel fake;
};

TEST_F(KdeShortcutTest, RegistersInsertAndTogglesOnTheServicesPress) {
    QDBusConnection bus = serve();
    int presses = 0;
    std::vector<bool> settled;
    KdeShortcut shortcut([&presses] { ++presses; },
                         [&settled](bool bound) { settled.push_back(bound); }, client());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shortcut.state() != State::Asking; }, 10000));
    ASSERT_EQ(shortcut.state(), State::Bound);
    EXPECT_EQ(settled, std::vector<bool>{true});
    {
        const std::lock_guard lock(fake.mutex);
        ASSERT_EQ(fake.registered.size(), 4);
        EXPECT_EQ(fake.registered[0], "tabulon");
        EXPECT_EQ(fake.registered[1], "toggle");
        EXPECT_EQ(fake.flags, (QList<uint>{1, 2})) << "the default, then the active key";
    }
    const auto press = [&bus](const char* action) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/component/tabulon"), QStringLiteral("org.kde.kglobalaccel.Component"),
            QStringLiteral("globalShortcutPressed"));
        signal << QStringLiteral("tabulon") << QString::fromLatin1(action) << qlonglong(1);
        bus.send(signal);
    };
    press("another");
    press("toggle");
    EXPECT_TRUE(QTest::qWaitFor([&presses] { return presses > 0; }, 5000));
    EXPECT_EQ(presses, 1) << "another action's press is not ours";
}

// Nothing waits for the service: the answer, or its absence, comes through
// the event loop, which keeps turning meanwhile.
TEST_F(KdeShortcutTest, NoServiceAKeyHeldElsewhereOrNoAnswerIsNotServed) {
    struct Case {
        const char* name;
        bool service;
        bool keyTaken;
        bool answers;
    };
    for (const Case& c :
         {Case{"no service", false, false, true}, Case{"key held elsewhere", true, true, true},
          Case{"never answers", true, false, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fake.registered.clear();
        fake.flags.clear();
        fake.keyTaken = c.keyTaken;
        fake.answers = c.answers;
        if (c.service) {
            serve();
        }
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(10);
        std::vector<bool> settled;
        KdeShortcut shortcut([] {}, [&settled](bool bound) { settled.push_back(bound); }, client(),
                             500);
        EXPECT_EQ(shortcut.state(), State::Asking);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shortcut.state() != State::Asking; }, 10000));
        EXPECT_EQ(shortcut.state(), State::NotServed);
        EXPECT_EQ(settled, std::vector<bool>{false});
        if (!c.answers) {
            EXPECT_GT(ticks, 5) << "the loop stood still while the service was asked";
        }
    }
}

// The window: the key turns global once the service holds it; a service
// that hangs leaves the key to the focus, and the window's loop turning.
TEST_F(KdeShortcutTest, HideKeyTurnsGlobalWhenTheServiceHoldsTheKey) {
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answers" : "never answers");
        TearDown();
        SetUp();
        fake.registered.clear();
        fake.flags.clear();
        fake.answers = answers;
        serve();
        QWidget window;
        window.show();
        std::vector<bool> changes;
        HideKey hideKey(
            window, [&window] { window.show(); }, nullptr, client());
        QObject::connect(&hideKey, &HideKey::globalChanged,
                         [&changes](bool global) { changes.push_back(global); });
        EXPECT_FALSE(hideKey.global());
        if (answers) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.empty(); }, 10000));
            EXPECT_TRUE(hideKey.global());
            EXPECT_EQ(changes, std::vector<bool>{true});
        } else {
            int ticks = 0;
            QTimer tick;
            QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
            tick.start(10);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const std::lock_guard lock(fake.mutex);
                    return !fake.registered.isEmpty() && ticks > 5;
                },
                10000))
                << "the loop stood still while the service was asked";
            EXPECT_FALSE(hideKey.global());
            EXPECT_TRUE(changes.empty());
        }
    }
}

} // namespace

#include "kde_shortcut_test.moc"
