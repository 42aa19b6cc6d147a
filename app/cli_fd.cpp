// The command line over file descriptors: whole blocks read and written by
// the system calls themselves, no standard streams.
#include "app/cli.h"
#include "app/cli_io.h"

#include "posix/write_all.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace app {
namespace {

class FdInput final : public io::LineInput {
  public:
    explicit FdInput(int descriptor) : fd(descriptor) {}

    bool next(std::string_view& line) override {
        overlong = false;
        for (;;) {
            const char* feed = findNewline();
            if (feed != nullptr) {
                line = take(static_cast<std::size_t>(feed - (buffer.get() + start)), 1);
                return true;
            }
            if (atEnd) {
                if (start == end && !overlong) {
                    return false;
                }
                line = take(end - start, 0);
                return true;
            }
            if (end - start > io::maxLineBytes) {
                // The rest of this line up to its line feed is dropped too.
                overlong = true;
                start = end;
                scanned = end;
            }
            fill();
        }
    }

    bool waiting() override { return findNewline() == nullptr && !(atEnd && start < end); }
    bool failed() const override { return readFailed; }
    bool tooLong() const override { return overlong; }
    void resume() override {
        atEnd = false;
        readFailed = false;
    }

  private:
    // The next line feed at hand, searched for once.
    const char* findNewline() {
        if (newlineKnown) {
            return newline;
        }
        const char* from = buffer.get() + scanned;
        newline = static_cast<const char*>(std::memchr(from, '\n', end - scanned));
        scanned = end;
        newlineKnown = newline != nullptr;
        return newline;
    }

    std::string_view take(std::size_t length, std::size_t terminator) {
        overlong = overlong || length > io::maxLineBytes;
        std::string_view line(buffer.get() + start, overlong ? 0 : length);
        start += length + terminator;
        scanned = start;
        newlineKnown = false;
        return line;
    }

    // Moves the unfinished line to the front, grows the buffer when that
    // line fills it, and reads what the descriptor has.
    void fill() {
        if (start > 0) {
            std::memmove(buffer.get(), buffer.get() + start, end - start);
            end -= start;
            scanned -= start;
            start = 0;
        }
        if (end == capacity) {
            auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
            std::memcpy(larger.get(), buffer.get(), end);
            buffer = std::move(larger);
            capacity *= 2;
        }
        for (;;) {
            const ssize_t n = ::read(fd, buffer.get() + end, capacity - end);
            if (n > 0) {
                end += static_cast<std::size_t>(n);
                return;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // As a stream does, an unfinished line is lost with a failed read.
            readFailed = readFailed || n < 0;
            if (n < 0) {
                start = end;
                scanned = end;
            }
            atEnd = true;
            return;
        }
    }

    static constexpr std::size_t initialCapacity = 64 * 1024;
    int fd;
    std::size_t capacity = initialCapacity;
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(initialCapacity);
    std::size_t start = 0;   // first byte not yet handed out
    std::size_t end = 0;     // end of the bytes read
    std::size_t scanned = 0; // searched for a line feed up to here
    const char* newline = nullptr;
    bool newlineKnown = false;
    bool atEnd = false;
    bool readFailed = false;
    bool overlong = false;
};

// Unbuffered: every write is a system call, so there is nothing to flush.
class FdOutput final : public io::Output {
  public:
    explicit FdOutput(int descriptor) : fd(descriptor) {}
    bool write(std::string_view bytes, bool /*flush*/) override {
        ok = ok && posix::writeAll(fd, bytes);
        return ok;
    }

  private:
    int fd;
    bool ok = true;
};

} // namespace

int runCommandLine(const Arguments& arguments, int in, int out, int err) {
    FdInput input(in);
    FdOutput output(out);
    FdOutput error(err);
    return io::runCommandLine(arguments, input, output, error);
}

} // namespace app
