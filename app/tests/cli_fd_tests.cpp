// runCommandLine on file descriptors: what the program itself runs.
#include "app/cli.h"
#include "app/cli_io.h"
#include "app/tests/cli_streams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

app::Arguments argumentsOf(std::vector<std::string> args) {
    args.insert(args.begin(), "tabulon");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return app::readArguments(static_cast<int>(args.size()), argv.data());
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File temporaryFile() {
    return {std::tmpfile(), &std::fclose};
}

std::string contentOf(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) {
        text.append(block, n);
    }
    return text;
}

Outcome runOnDescriptors(const app::Arguments& arguments, int in) {
    const File out = temporaryFile();
    const File err = temporaryFile();
    const int status = app::runCommandLine(arguments, in, fileno(out.get()), fileno(err.get()));
    return {status, contentOf(out.get()), contentOf(err.get())};
}

Outcome runOnStreams(const app::Arguments& arguments, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = app::runCommandLine(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

// The input written into a pipe in pieces of the given size by a thread
// of its own, as a program writes it.
Outcome runThroughPipe(const app::Arguments& arguments, const std::string& input,
                       std::size_t piece) {
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return {-1, {}, {}};
    }
    std::thread writer([&] {
        for (std::size_t at = 0; at < input.size(); at += piece) {
            const std::string_view part = std::string_view(input).substr(at, piece);
            EXPECT_EQ(write(ends[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
        }
        close(ends[1]);
    });
    Outcome got = runOnDescriptors(arguments, ends[0]);
    writer.join();
    close(ends[0]);
    return got;
}

// Lines that cross the reader's 64 KiB blocks: a carriage return and its
// line feed on either side of a block's end, lines longer than two blocks
// whose text shows in what they give, errors, a stray byte, blank lines and
// a last line without a line feed.
std::string awkwardInput() {
    std::string input(64 * 1024 - 4, ' ');
    input += "6*7\r\n2*3\n\n1/0\r\n\xff+1\n   \n";
    input += std::string(150'000, ' ') + "2^10" + std::string(70'000, ' ') + "\n";
    input += std::string(140'000, ' ') + "1,5\n";
    for (int i = 0; i < 20'000; ++i) {
        input += std::to_string(i) + "/7\n";
    }
    return input + "x+1\n1/3";
}

void expectSame(const Outcome& got, const Outcome& want) {
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.out, want.out);
    EXPECT_EQ(got.err, want.err);
}

TEST(CliDescriptors, GiveWhatStreamsGiveFromAFile) {
    const std::string input = awkwardInput();
    const app::Arguments arguments = argumentsOf({"-e", "-", "--exactness", "4", "-e", "2/3"});
    const File in = temporaryFile();
    ASSERT_EQ(std::fwrite(input.data(), 1, input.size(), in.get()), input.size());
    std::fflush(in.get());
    std::rewind(in.get());
    const Outcome want = runOnStreams(arguments, input);
    ASSERT_EQ(want.status, 1);
    expectSame(runOnDescriptors(arguments, fileno(in.get())), want);
}

// A pipe hands out whatever has been written so far, pieces of lines too.
TEST(CliDescriptors, GiveWhatStreamsGiveFromAPipe) {
    const std::string input = awkwardInput();
    const app::Arguments arguments = argumentsOf({"-e", "-", "--raw"});
    const Outcome got = runThroughPipe(arguments, input, 1000);
    expectSame(got, runOnStreams(arguments, input));
}

TEST(CliDescriptors, FailedReadAndFailedWriteAreReported) {
    const int folder = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const Outcome r = runOnDescriptors(argumentsOf({"-e", "1+1", "-e", "-"}), folder);
    close(folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "2\n");
    EXPECT_EQ(r.err, "tabulon: cannot read standard input\n");

    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    const File err = temporaryFile();
    EXPECT_EQ(
        app::runCommandLine(argumentsOf({"-e", "1+1"}), STDIN_FILENO, full, fileno(err.get())), 1);
    close(full);
    EXPECT_EQ(contentOf(err.get()), "tabulon: cannot write the results\n");
}

// A line over the limit gives its own error and takes no more memory than
// the limit; the lines around it are read as ever, on both ways in. A byte
// order mark before the first line is no part of it.
TEST(CliDescriptors, ALineOverTheLimitIsAnErrorOfItsOwn) {
    std::string input = "\xEF\xBB\xBF"
                        "1+1\n";
    input += std::string(app::io::maxLineBytes - 1, ' ') + "2\n";    // just fits
    input += std::string(app::io::maxLineBytes - 2, ' ') + "+3\r\n"; // one over with its CR
    input += "4*5\n" + std::string(app::io::maxLineBytes + 1, '7');  // over, at the end
    const app::Arguments arguments = argumentsOf({"-e", "-"});
    const Outcome got = runThroughPipe(arguments, input, 1 << 20);
    EXPECT_EQ(got.out, "2\n2\nerror: line too long\n20\nerror: line too long\n");
    EXPECT_EQ(got.status, 1);
    expectSame(got, runOnStreams(arguments, input));
}

} // namespace
