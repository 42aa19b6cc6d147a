/*
 * Checks when a sound service counts as present, and that the beep loads no library without one.
 * Variable changes the process environment for a scope, and makeSocket puts a Unix socket where
 * the service's own would be.
 */
#include "shell/desktop_sound.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Sets (or with nullptr unsets) a variable for one scope.
class Variable {
  public:
    Variable(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(name)) {
            // The value is copied because setenv and unsetenv may invalidate the pointer that
            // getenv returned.
            saved = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Variable() { saved ? ::setenv(name, saved->c_str(), 1) : ::unsetenv(name); }
    // A copy would restore the variable a second time when it is destroyed.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name;
    std::optional<std::string> saved;
};

// A sound server's socket in the runtime folder, or a file of that name.
void makeSocket(const fs::path& path) {
    fs::create_directories(path.parent_path());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and one byte is held back, so the path always ends in a zero byte.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket file, which stays after the descriptor is closed.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST(EventSound, ASoundServiceIsAServerNamedOrTheRuntimeFoldersSocket) {
    QTemporaryDir dir;
    const fs::path runtime = dir.path().toStdString();
    const Variable folder("XDG_RUNTIME_DIR", runtime.c_str());
    {
        const Variable server("PULSE_SERVER", nullptr);
        EXPECT_FALSE(shell::soundServiceRuns()) << "nothing there";
        fs::create_directories(runtime / "pulse");
        std::ofstream(runtime / "pulse" / "native") << "not a socket";
        EXPECT_FALSE(shell::soundServiceRuns()) << "a plain file";
        fs::remove(runtime / "pulse" / "native");
        makeSocket(runtime / "pulse" / "native");
        EXPECT_TRUE(shell::soundServiceRuns());
    }
    const Variable unknownFolder("XDG_RUNTIME_DIR", nullptr);
    // With the folder variable unset, only this name can make the answer true.
    const Variable server("PULSE_SERVER", "unix:/run/sound");
    EXPECT_TRUE(shell::soundServiceRuns());
}

// Without a sound service the beep is silent and loads nothing.
TEST(EventSound, WithoutASoundServiceNothingIsLoaded) {
    QTemporaryDir dir;
    const Variable folder("XDG_RUNTIME_DIR", dir.path().toUtf8().constData());
    const Variable server("PULSE_SERVER", nullptr);
    shell::EventSound sound;
    sound.bell();
    sound.bell();
    EXPECT_FALSE(sound.loaded());
    // RTLD_NOLOAD gives a handle only for a library already in the process, so null shows that
    // neither beep loaded it.
    EXPECT_EQ(dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

} // namespace
