/*
 * Runs the command line over standard streams by wrapping each one in the line input or byte
 * output that io::runCommandLine takes. Lines are cut by std::getline and measured afterwards, and
 * a stream's own state answers whether a read or write failed. The wrappers only borrow the
 * streams, which must outlive the call.
 */
#include "app/tests/cli_streams.h"

#include "app/cli_io.h"

#include <istream>
#include <ostream>
#include <string>

namespace app {
namespace {

class StreamInput final : public io::LineInput {
  public:
    // Untied, a read no longer flushes the tied stream on its own, so output is flushed only where
    // the run asks for it.
    explicit StreamInput(std::istream& stream) : in(stream), tied(stream.tie(nullptr)) {}
    ~StreamInput() override { in.tie(tied); }
    StreamInput(const StreamInput&) = delete;
    StreamInput& operator=(const StreamInput&) = delete;

    bool next(std::string_view& line) override {
        if (!std::getline(in, text)) {
            return false;
        }
        // getline drops the line feed but keeps a carriage return, which therefore counts towards
        // the limit; a text of exactly maxLineBytes still passes.
        overlong = text.size() > io::maxLineBytes;
        line = overlong ? std::string_view() : std::string_view(text);
        return true;
    }
    // Zero or -1 means that no character is known to be ready, so the next read may block.
    bool waiting() override { return in.rdbuf()->in_avail() <= 0; }
    bool failed() const override { return in.bad(); }
    bool tooLong() const override { return overlong; }
    void resume() override { in.clear(); }

  private:
    std::istream& in;
    std::ostream* tied; // given back on return
    std::string text;
    bool overlong = false;
};

class StreamOutput final : public io::Output {
  public:
    explicit StreamOutput(std::ostream& stream) : out(stream) {}
    bool write(std::string_view bytes, bool flush) override {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (flush) {
            out.flush();
        }
        return static_cast<bool>(out);
    }

  private:
    std::ostream& out;
};

} // namespace

int runCommandLine(const Arguments& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    StreamInput input(in);
    StreamOutput output(out);
    StreamOutput error(err);
    return io::runCommandLine(arguments, input, output, error);
}

} // namespace app
