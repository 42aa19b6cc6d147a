// The command line's input and output, apart from what carries them: the
// program reads and writes its file descriptors, tests use streams.
#pragma once

#include "app/arguments.h"

#include <cstddef>
#include <string_view>

namespace app::io {

// A longer line is not kept: it gives an error of its own, and memory stays
// bounded whatever the input (a tape file has the same limit).
inline constexpr std::size_t maxLineBytes = 16 * 1024 * 1024;

class LineInput {
  public:
    virtual ~LineInput() = default;
    // The next line without its line feed; valid until the next call. False
    // at the end of the input or when a read failed.
    virtual bool next(std::string_view& line) = 0;
    // True when no further line is at hand without a read that may wait.
    virtual bool waiting() = 0;
    virtual bool failed() const = 0;
    // The line handed out last was longer than maxLineBytes: it is handed
    // out empty, its bytes dropped.
    virtual bool tooLong() const = 0;
    // Reads on after the end, for a later "-e -".
    virtual void resume() = 0;
};

class Output {
  public:
    virtual ~Output() = default;
    // False once a write has failed; flush hands buffered bytes on.
    virtual bool write(std::string_view bytes, bool flush) = 0;
};

int runCommandLine(const Arguments& arguments, LineInput& in, Output& out, Output& err);

} // namespace app::io
