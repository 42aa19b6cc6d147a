// The desktop's shortcut service, played by a stand-in on a private session
// bus: what the window registers, and a press it reports.
#include "shell/appearance/kde_shortcut.h"
#include "shell/appearance/tests/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QThread>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using shell::appearance::KdeShortcut;

// org.kde.KGlobalAccel as the window uses it; answers on a thread of its
// own while the window's thread waits for the answers.
class FakeAccel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KGlobalAccel")

  public:
    std::mutex mutex;
    QStringList registered;
    QList<uint> flags;
    bool keyTaken = false; // another action holds the key

  public slots:
    void doRegister(const QStringList& id) {
        const std::lock_guard lock(mutex);
        registered = id;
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
    const auto shortcut = KdeShortcut::registerToggle([&presses] { ++presses; }, client());
    ASSERT_NE(shortcut, nullptr);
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

TEST_F(KdeShortcutTest, NoServiceOrAKeyHeldElsewhereGivesNone) {
    EXPECT_EQ(KdeShortcut::registerToggle([] {}, client()), nullptr);
    fake.keyTaken = true;
    serve();
    EXPECT_EQ(KdeShortcut::registerToggle([] {}, client()), nullptr);
}

} // namespace

#include "kde_shortcut_test.moc"
