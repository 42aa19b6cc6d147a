// A session bus of the test's own, which starts no service: no desktop
// service of the machine answers it.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace shell::appearance::test {

class PrivateBus {
  public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus() { stop(); }

    // Starts the daemon; false (and the reason) when it did not come up.
    // The daemon dies with the test process, however that ends, and holds
    // none of its files open.
    bool start(QString* why = nullptr);
    void stop();

    const QString& address() const { return address_; }

  private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};

} // namespace shell::appearance::test
