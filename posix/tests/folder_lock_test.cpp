/*
 * Exercises the folder lock end to end: one holder per folder, a second taker told that it is
 * held, and a request that reaches the holder and is answered. runs() is the shared scenario,
 * called on a plain folder, on a deep one and after a crash. Holder and asker share one process
 * there, so Answering plays the holder on its own thread while the test thread asks.
 */
#include "posix/folder_lock.h"
#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using posix::FolderLock;
using posix_test::TempFolder;
using Status = FolderLock::Status;
using namespace std::chrono_literals;

// An empty reason is expected with Held as well as with Taken: finding the folder held is an
// answer, not an error.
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
                  // The 20 ms limit lets the loop look at stop again when no request comes; an
                  // endless wait would hang the join.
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
    // Declared before thread: members are initialised in this order, and the new thread reads stop
    // at once.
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
    // Each turn adds 41 characters, so a short start ends between 200 and 240, beyond the 108
    // bytes of a Unix socket address on Linux.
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
    // The rename puts another inode under the lock's name, so a lock resting on that file alone
    // would let the second take through.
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
}

} // namespace
