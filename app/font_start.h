// The font configuration's start: reading its configuration files and font
// caches, the largest single piece of work before the first frame. It needs
// nothing of the window toolkit, so it runs on a thread of its own while
// the toolkit connects to the display; the toolkit's own call then finds it
// done.
#pragma once

#include <thread>

namespace app {

class FontConfigurationStart {
  public:
    // Starts the work; where the library or a thread is not to be had,
    // nothing is started and the toolkit does the work itself, as always.
    FontConfigurationStart();
    ~FontConfigurationStart() { wait(); }
    FontConfigurationStart(const FontConfigurationStart&) = delete;
    FontConfigurationStart& operator=(const FontConfigurationStart&) = delete;

    // Returns once the work is done.
    void wait();

  private:
    std::thread thread_;
};

} // namespace app
