// The caret of an idle window stops blinking, as GTK's does after 10 s
// without input, so that the program sleeps; the next input lets it blink
// again.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace shell {

class CaretRest : public QObject {
  public:
    explicit CaretRest(std::chrono::milliseconds after = std::chrono::seconds(10),
                       QObject* parent = nullptr);
    ~CaretRest() override;

    void input(); // a key or mouse input: blink again, and count the quiet anew
    bool resting() const { return resting_; }

  private:
    void rest();

    QTimer quiet_;
    int flashTime_ = 0; // the desktop's, kept while resting
    bool resting_ = false;
};

} // namespace shell
