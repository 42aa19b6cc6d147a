// Signals that end the program, turned into readable bytes: the handler
// only writes the signal's number to a pipe, and the event loop that
// watches the pipe's other end does the work.
#pragma once

#include <initializer_list>

namespace posix {

// Installs the handler for each signal; false when the pipe or a handler
// could not be made. Once per process.
bool routeSignalsToPipe(std::initializer_list<int> numbers);

// The end to watch; -1 before routeSignalsToPipe.
int signalPipeFd();

// The next signal that arrived; 0 when none is waiting.
int takeSignal();

// How many of the routed signals arrived so far; read from any thread.
unsigned signalsArrived();

// Each signal also writes a byte to fd (non-blocking), to wake a thread
// that does not wait on the event loop; -1 stops that.
void alsoWakeOnSignal(int fd);

} // namespace posix
