/*
 * Checks one folder being held by one start at a time, and the socket through which a later start
 * asks the holder to show or toggle itself. The helpers open the folder anew for every call, so
 * two takes in one process meet as two separate starts. Requests are dealt with only inside serve,
 * so a test that expects an answer must keep polling and serving while the asker waits, which is
 * why one of the two sides runs on a thread. A holder's loop polls requestFd together with
 * pendingFds and then calls serve, whatever poll reported.
 */
#include "posix/folder_lock.h"
#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// The problem is put into words only on failure, since gtest evaluates what is streamed to an
// expectation only then.
std::unique_ptr<posix::DataFolder> folderOf(const fs::path& dir) {
    posix::FolderProblem problem;
    auto folder = posix::DataFolder::open(dir, false, problem);
    EXPECT_NE(folder, nullptr) << posix::describe(problem);
    return folder;
}

// The opened folder is a temporary that is gone when this returns, so the lock has to work without
// it. The reason must stay empty for a held folder as well as a taken one; a test that expects a
// reason calls FolderLock::take itself.
std::unique_ptr<FolderLock> take(const fs::path& dir, Status& status) {
    std::string reason;
    auto lock = FolderLock::take(*folderOf(dir), status, reason);
    EXPECT_EQ(reason, "");
    return lock;
}

bool askToShow(const fs::path& dir, std::chrono::milliseconds wait) {
    return FolderLock::askToShow(*folderOf(dir), wait);
}

// Serves the socket and every connection, as the window's event loop does.
void serveOnce(FolderLock& lock, int timeoutMs, std::atomic<int>& shows) {
    // The list is built anew on every call because connections come and go between two rounds.
    std::vector<pollfd> fds{{lock.requestFd(), POLLIN, 0}};
    for (const int fd : lock.pendingFds()) {
        fds.push_back({fd, POLLIN, 0});
    }
    ::poll(fds.data(), fds.size(), timeoutMs);
    // Runs after a timeout as well as after an event, so that connections which send nothing can
    // still be closed when their time is up.
    lock.serve([&shows](const posix::Request& request) {
        if (request.kind == posix::Request::Kind::Show) {
            ++shows;
        }
    });
}

// Answers requests on a thread, as the window's event loop does.
class Answering {
  public:
    // The thread starts while the object is being built and keeps references to lock and shows, so
    // both must outlive this object.
    Answering(FolderLock& lock, std::atomic<int>& shows)
        : thread([this, &lock, &shows] {
              while (!stop) {
                  serveOnce(lock, 20, shows);
              }
          }) {}
    // The loop sees the flag after its current round, which waits at most 20 ms in poll. Once join
    // returns nothing adds to shows any more, so the count can be compared.
    ~Answering() {
        stop = true;
        thread.join();
    }
    // The thread's lambda holds this, so the object must stay where it was built.
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

  private:
    // Declared before thread: members are initialised in this order, and the thread reads stop as
    // soon as it starts.
    std::atomic<bool> stop{false};
    std::thread thread;
};

// The whole course of a first and a second start on dir, which must not be held when this is
// called. Other tests end with it to show that what they did left the folder usable.
void runs(const fs::path& dir) {
    Status status{};
    auto first = take(dir, status);
    ASSERT_EQ(status, Status::Taken);
    ASSERT_GE(first->requestFd(), 0);

    // The first lock is still alive here, so the refusal comes from it.
    Status second{};
    EXPECT_EQ(take(dir, second), nullptr);
    EXPECT_EQ(second, Status::Held);

    std::atomic<int> shows{0};
    {
        const Answering answering(*first, shows);
        EXPECT_TRUE(askToShow(dir, 2s));
        // A second request shows that the holder goes on serving after it has answered one.
        EXPECT_TRUE(askToShow(dir, 2s));
    } // the answer may reach the asker before the count
    EXPECT_EQ(shows, 2);
}

TEST_F(TempFolder, SecondStartFindsTheLockHeldAndAsksTheFirstToShow) {
    runs(dir);
}

TEST_F(TempFolder, AFolderOfALongPathWorksAlike) {
    fs::path deep = dir;
    // Each round adds a separator and 40 letters, so a start of 30 characters grows to 71, 112,
    // 153, 194 and then 235. That is well beyond the 108 bytes a Unix socket address has for its
    // path on Linux.
    while (deep.string().size() < 200) {
        deep /= std::string(40, 'd');
    }
    fs::create_directories(deep);
    runs(deep);
}

TEST_F(TempFolder, ReleasedLockAndCrashedHolderBlockNothing) {
    Status status{};
    // The returned lock is reset at once, while status keeps what take reported.
    take(dir, status).reset();
    ASSERT_EQ(status, Status::Taken);
    EXPECT_FALSE(askToShow(dir, 100ms)) << "nobody listens any more";

    // A holder killed where it stands leaves its lock file and socket.
    const pid_t child = ::fork();
    if (child == 0) {
        Status s{};
        std::string reason;
        // Held in a variable, since a temporary would be released at the end of this statement.
        // SIGKILL then ends the child without running a destructor, and the child never returns
        // into the test runner.
        auto held = FolderLock::take(*folderOf(dir), s, reason);
        ::raise(SIGKILL);
    }
    int wstatus = 0;
    ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
    ASSERT_TRUE(WIFSIGNALED(wstatus));
    // Without the leftover socket, the run below would not show a start taking over from a crashed
    // holder.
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
    // The name now leads to a different file, so a lock resting on the file of that name alone
    // would let the second start in.
    fs::rename(dir / "tape.tmp", dir / ".tabulon.lock");

    Status second{};
    EXPECT_EQ(take(dir, second), nullptr);
    EXPECT_EQ(second, Status::Held);
    first.reset();
    // After the release the folder can be taken although the lock file is now the former tape. The
    // new lock is a temporary and is released again at once.
    EXPECT_NE(take(dir, second), nullptr);
    EXPECT_EQ(second, Status::Taken);
}

// A lock file that cannot serve (a named pipe or a link in its place, made
// by the user or left by a crash) leaves the folder's own lock: the second
// start still finds the folder held.
TEST_F(TempFolder, ALockFileThatCannotServeStillKeepsASecondStartOut) {
    // The lambdas return void because ASSERT_EQ leaves its function with a plain return.
    const std::function<void(const fs::path&)> cases[] = {
        [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / ".tabulon.lock").c_str(), 0600), 0); },
        [](const fs::path& d) { fs::create_symlink("elsewhere", d / ".tabulon.lock"); },
    };
    for (const auto& make : cases) {
        // Clears what the previous case made; for a link this removes the link, not its target. On
        // the first pass there is nothing to remove, which is no error.
        fs::remove(dir / ".tabulon.lock");
        make(dir);
        Status status{};
        std::string reason;
        auto first = FolderLock::take(*folderOf(dir), status, reason);
        ASSERT_EQ(status, Status::Taken);
        // The folder counts as taken all the same: the reason is a remark beside the status, not a
        // failure.
        EXPECT_NE(reason, "") << "why the file did not serve";
        // The link's target is relative, so opening it for creation would have made the file right
        // here in dir.
        EXPECT_FALSE(fs::exists(dir / "elsewhere")) << "the link was followed";
        Status second{};
        EXPECT_EQ(FolderLock::take(*folderOf(dir), second, reason), nullptr);
        EXPECT_EQ(second, Status::Held);
    }
}

// A client that trickles its request a byte at a time and five that send
// nothing keep neither the window nor a real request waiting: the real one
// is answered, and the others are closed once their time is up.
TEST_F(TempFolder, SlowAndSilentClientsHoldUpNoRequest) {
    Status status{};
    auto lock = take(dir, status);
    ASSERT_EQ(status, Status::Taken);
    // Kept in a variable while clients connect, since the address is taken through its handle.
    const auto folder = folderOf(dir);
    const std::string address = folder->pathThroughHandle(".tabulon.socket");
    const auto connectClient = [&address] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // The extra byte is the closing NUL, so on Linux the address may have at most 107
        // characters.
        std::memcpy(a.sun_path, address.c_str(), address.size() + 1);
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
        return fd;
    };
    std::vector<int> silent;
    // These connect before anyone serves, as the kernel queues connections for a listening socket.
    // They are therefore ahead of the real request.
    for (int i = 0; i < 5; ++i) {
        silent.push_back(connectClient());
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const int fd = connectClient();
        // Five bytes at 490 ms apart put the line end at about 4 x 490 = 1960 ms. A holder that
        // allowed a connection that long would count a second show.
        for (const char c : std::string("show\n")) {
            // Once the holder has closed the connection the send fails and the loop ends;
            // MSG_NOSIGNAL keeps that from killing the process with SIGPIPE.
            if (stop || ::send(fd, &c, 1, MSG_NOSIGNAL) != 1) {
                break;
            }
            std::this_thread::sleep_for(490ms); // the client's pace, not a wait
        }
        ::close(fd);
    });
    std::atomic<int> shows{0};
    std::atomic<bool> asked{false};
    std::atomic<bool> finished{false};
    // The asker blocks until it is answered or its time is up, so it needs its own thread while
    // this one serves.
    std::thread second([&] {
        asked = askToShow(dir, 2s);
        finished = true;
    });
    // The window's loop, until the real request is answered and the silent
    // clients are gone.
    while (!finished || !lock->pendingFds().empty()) {
        serveOnce(*lock, 20, shows);
    }
    second.join();
    stop = true;
    trickle.join();
    EXPECT_TRUE(asked);
    EXPECT_EQ(shows, 1) << "the trickled request is never whole in time";
    for (const int fd : silent) {
        char c = 0;
        // Zero means the other end has closed. A connection still open would give -1 because of
        // MSG_DONTWAIT, so the test fails instead of hanging.
        EXPECT_EQ(::recv(fd, &c, 1, MSG_DONTWAIT), 0) << "closed without an answer";
        ::close(fd);
    }
}

TEST_F(TempFolder, NoHolderAnswersNoRequest) {
    EXPECT_FALSE(askToShow(dir, 100ms));
    EXPECT_EQ(FolderLock::ask(*folderOf(dir), {posix::Request::Kind::Toggle, ""}, 2s),
              FolderLock::Answer::NoHolder);
}

// A request line as a later start would send it, straight to the socket.
std::optional<posix::Request> sendLine(const fs::path& dir, FolderLock& lock,
                                       const std::string& line, std::string& answer) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto folder = folderOf(dir);
    const std::string path = folder->pathThroughHandle(".tabulon.socket");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Shutting the writing side afterwards gives the holder an end of input, so the case without a
    // line end is cut off there.
    EXPECT_EQ(::send(fd, line.data(), line.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(line.size()));
    ::shutdown(fd, SHUT_WR);
    std::optional<posix::Request> request;
    // The body must run once before the test, because pendingFds is still empty until serve has
    // accepted the connection.
    do { // until the connection is done with
        pollfd p{lock.requestFd(), POLLIN, 0};
        ::poll(&p, 1, 20);
        lock.serve([&request](const posix::Request& r) { request = r; });
    } while (!lock.pendingFds().empty());
    char buffer[8] = {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A connection closed without an answer reads as zero bytes and yields an empty answer, as a
    // failed read does.
    answer.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    ::close(fd);
    return request;
}

TEST_F(TempFolder, RequestsCarryTheirKindAndAPrintableToken) {
    using Kind = posix::Request::Kind;
    // For a refused line, kind and token are mere fillers: they are compared only when a request
    // arrived.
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
    // One lock serves all the cases, so a refused line must not spoil the ones after it.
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
        // At most 250 rounds of 20 ms, about 5 s, so a request that never comes ends the loop
        // after the asker's 2 s have passed. No serve follows the one that delivers the request,
        // so the answer must be out by then.
        for (int i = 0; i < 250 && !got; ++i) {
            std::vector<pollfd> fds{{lock->requestFd(), POLLIN, 0}};
            for (const int fd : lock->pendingFds()) {
                fds.push_back({fd, POLLIN, 0});
            }
            ::poll(fds.data(), fds.size(), 20);
            lock->serve([&got](const posix::Request& r) { got = r; });
        }
    });
    // A token that could not travel whole is left out, not cut.
    EXPECT_EQ(FolderLock::ask(*folderOf(dir), {posix::Request::Kind::Toggle, "tok en"}, 2s),
              FolderLock::Answer::Answered);
    // Only the holder thread touches got until this join, so it needs no lock of its own.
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
    // The socket is there and takes the connection, but nobody calls serve, so the 100 ms run out.
    EXPECT_EQ(FolderLock::ask(*folderOf(dir), {posix::Request::Kind::Toggle, "t"}, 100ms),
              FolderLock::Answer::Silent);
}

} // namespace
