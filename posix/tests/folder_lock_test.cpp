#include "posix/folder_lock.h"
#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using posix::FolderLock;
using posix_test::TempFolder;
using Status = FolderLock::Status;
using namespace std::chrono_literals;

std::unique_ptr<FolderLock> take(const fs::path& dir, Status& status) {
    std::string reason;
    auto lock = FolderLock::take(dir, status, reason);
    EXPECT_EQ(reason, "");
    return lock;
}

// Answers requests on a thread, as the window's event loop does.
class Answering {
  public:
    Answering(FolderLock& lock, std::atomic<int>& shows)
        : thread([this, &lock, &shows] {
              while (!stop) {
                  pollfd p{lock.requestFd(), POLLIN, 0};
                  if (::poll(&p, 1, 20) > 0 && lock.takeRequest()) {
                      ++shows;
                  }
              }
          }) {}
    ~Answering() {
        stop = true;
        thread.join();
    }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

  private:
    std::atomic<bool> stop{false};
    std::thread thread;
};

void runs(const fs::path& dir) {
    Status status{};
    auto first = take(dir, status);
    ASSERT_EQ(status, Status::Taken);
    ASSERT_GE(first->requestFd(), 0);

    Status second{};
    EXPECT_EQ(take(dir, second), nullptr);
    EXPECT_EQ(second, Status::Held);

    std::atomic<int> shows{0};
    {
        const Answering answering(*first, shows);
        EXPECT_TRUE(FolderLock::askToShow(dir, 2s));
        EXPECT_TRUE(FolderLock::askToShow(dir, 2s));
    } // the answer may reach the asker before the count
    EXPECT_EQ(shows, 2);
}

TEST_F(TempFolder, SecondStartFindsTheLockHeldAndAsksTheFirstToShow) {
    runs(dir);
}

TEST_F(TempFolder, AFolderOfALongPathWorksAlike) {
    fs::path deep = dir;
    while (deep.string().size() < 200) {
        deep /= std::string(40, 'd');
    }
    fs::create_directories(deep);
    runs(deep);
}

TEST_F(TempFolder, ReleasedLockAndCrashedHolderBlockNothing) {
    Status status{};
    take(dir, status).reset();
    ASSERT_EQ(status, Status::Taken);
    EXPECT_FALSE(FolderLock::askToShow(dir, 100ms)) << "nobody listens any more";

    // A holder killed where it stands leaves its lock file and socket.
    const pid_t child = ::fork();
    if (child == 0) {
        Status s{};
        std::string reason;
        auto held = FolderLock::take(dir, s, reason);
        ::raise(SIGKILL);
    }
    int wstatus = 0;
    ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
    ASSERT_TRUE(WIFSIGNALED(wstatus));
    EXPECT_TRUE(fs::exists(dir / ".tabulon.socket"));

    runs(dir);
}

// A file saved onto the lock file's name replaces it; the folder stays
// held all the same.
TEST_F(TempFolder, TheLockHoldsWhenItsFileIsReplaced) {
    Status status{};
    auto first = take(dir, status);
    ASSERT_EQ(status, Status::Taken);
    posix_test::writeBytes(dir / "tape.tmp", "a tape\r\n");
    fs::rename(dir / "tape.tmp", dir / ".tabulon.lock");

    Status second{};
    EXPECT_EQ(take(dir, second), nullptr);
    EXPECT_EQ(second, Status::Held);
    first.reset();
    EXPECT_NE(take(dir, second), nullptr);
    EXPECT_EQ(second, Status::Taken);
}

TEST_F(TempFolder, NoHolderAnswersNoRequest) {
    EXPECT_FALSE(FolderLock::askToShow(dir, 100ms));
    EXPECT_EQ(FolderLock::ask(dir, {posix::Request::Kind::Toggle, ""}, 2s),
              FolderLock::Answer::NoHolder);
}

// A request line as a later start would send it, straight to the socket.
std::optional<posix::Request> sendLine(const fs::path& dir, FolderLock& lock,
                                       const std::string& line, std::string& answer) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (dir / ".tabulon.socket").string();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::send(fd, line.data(), line.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(line.size()));
    ::shutdown(fd, SHUT_WR);
    auto request = lock.takeRequest();
    char buffer[8] = {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    answer.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    ::close(fd);
    return request;
}

TEST_F(TempFolder, RequestsCarryTheirKindAndAPrintableToken) {
    using Kind = posix::Request::Kind;
    struct Case {
        const char* name;
        std::string line;
        bool taken;
        Kind kind;
        std::string token;
    };
    const std::string longest(255, 'k');
    const std::vector<Case> cases{
        {"show", "show\n", true, Kind::Show, ""},
        {"toggle", "toggle\n", true, Kind::Toggle, ""},
        {"toggle with token", "toggle sway-1_2:x/Y=\n", true, Kind::Toggle, "sway-1_2:x/Y="},
        {"show with token", "show 9f3e\n", true, Kind::Show, "9f3e"},
        {"token of 255", "toggle " + longest + "\n", true, Kind::Toggle, longest},
        {"token of 256", "toggle " + longest + "k\n", false, Kind::Show, ""},
        {"empty token", "toggle \n", false, Kind::Show, ""},
        {"blank in token", "toggle a b\n", false, Kind::Show, ""},
        {"control in token", "show a\x01\n", false, Kind::Show, ""},
        {"unknown verb", "hide\n", false, Kind::Show, ""},
        {"verb in capitals", "TOGGLE\n", false, Kind::Show, ""},
        {"no line end", "toggle", false, Kind::Show, ""},
    };
    Status status{};
    auto lock = take(dir, status);
    ASSERT_EQ(status, Status::Taken);
    for (const Case& c : cases) {
        std::string answer;
        const auto request = sendLine(dir, *lock, c.line, answer);
        ASSERT_EQ(request.has_value(), c.taken) << c.name;
        EXPECT_EQ(answer, c.taken ? "ok\n" : "") << c.name;
        if (request) {
            EXPECT_EQ(request->kind, c.kind) << c.name;
            EXPECT_EQ(request->token, c.token) << c.name;
        }
    }
}

TEST_F(TempFolder, AToggleReachesTheHolderWithItsToken) {
    Status status{};
    auto lock = take(dir, status);
    ASSERT_EQ(status, Status::Taken);
    std::optional<posix::Request> got;
    std::thread holder([&] {
        pollfd p{lock->requestFd(), POLLIN, 0};
        if (::poll(&p, 1, 5000) > 0) {
            got = lock->takeRequest();
        }
    });
    // A token that could not travel whole is left out, not cut.
    EXPECT_EQ(FolderLock::ask(dir, {posix::Request::Kind::Toggle, "tok en"}, 2s),
              FolderLock::Answer::Answered);
    holder.join();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, posix::Request::Kind::Toggle);
    EXPECT_EQ(got->token, "");
}

// A holder that takes no request is told apart from no holder at all.
TEST_F(TempFolder, AHolderThatDoesNotAnswerIsSilent) {
    Status status{};
    auto lock = take(dir, status);
    ASSERT_EQ(status, Status::Taken);
    EXPECT_EQ(FolderLock::ask(dir, {posix::Request::Kind::Toggle, "t"}, 100ms),
              FolderLock::Answer::Silent);
}

} // namespace
