// The desktop's event sound for the key beep where the display has no bell
// (Qt's Wayland platform has none): the sound theme's "bell" through
// libcanberra, loaded at the first beep so the start pays nothing.
#pragma once

#include <filesystem>

namespace shell {

// Whether a sound service answers for this session: a PulseAudio server
// named by PULSE_SERVER, or the socket that PulseAudio and PipeWire keep in
// the runtime folder.
bool soundServiceRuns();

class EventSound {
  public:
    EventSound() = default;
    ~EventSound();
    EventSound(const EventSound&) = delete;
    EventSound& operator=(const EventSound&) = delete;

    // Plays "bell" once, without waiting; silent where no sound service
    // runs or the library is missing.
    void bell();
    // Whether the library was loaded (by a bell with a sound service).
    bool loaded() const { return context != nullptr; }

  private:
    bool tried = false;
    void* context = nullptr; // ca_context
};

} // namespace shell
