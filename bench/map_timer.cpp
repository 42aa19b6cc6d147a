// Starts a program and reports the time from exec until its first top-level
// window is mapped, and its peak resident memory then and a moment later.
// Usage: map_timer [--settle MS] [--smaps FILE] PROGRAM [ARG]...   (on $DISPLAY)
// Prints: map_ms=12.34 cpu_ms=20.5 hwm_kib=28000 settled_hwm_kib=28100
// cpu_ms is the processor time of all the program's threads until the map,
// which other work on the machine disturbs less than the elapsed time.
// --smaps copies the program's /proc/PID/smaps at the map to FILE.
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long vmHwmKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The processor time of every thread of the process so far (schedstat's
// first field, in nanoseconds), in ms; -1 if unknown.
double cpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double taskNs = 0;
        if (stat >> taskNs) {
            ns += taskNs;
        }
    }
    closedir(dir);
    return ns / 1e6;
}

void copySmaps(pid_t pid, const char* to) {
    std::ifstream from("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream(to) << from.rdbuf();
}

// Waits for the first MapNotify of a window that is a child of the root and
// not override-redirect (a menu or tool tip is); false on timeout.
bool waitForMap(Display* display, double deadlineMs) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
                !event.xmap.override_redirect) {
                return true;
            }
        }
        const double left = deadlineMs - nowMs();
        if (left <= 0) {
            return false;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval tv{static_cast<time_t>(left / 1e3),
                   static_cast<suseconds_t>(static_cast<long>(left * 1e3) % 1000000)};
        select(fd + 1, &read, nullptr, nullptr, &tv);
    }
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    int settleMs = 300;
    const char* smapsFile = nullptr;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--settle") == 0) {
            settleMs = std::atoi(argv[first + 1]);
        } else if (std::strcmp(argv[first], "--smaps") == 0) {
            smapsFile = argv[first + 1];
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: map_timer [--settle MS] [--smaps FILE] PROGRAM [ARG]...\n");
        return 2;
    }
    // A server started a moment ago on a loaded machine may not take the
    // connection at once.
    Display* display = XOpenDisplay(nullptr);
    for (int tries = 0; display == nullptr && tries < 20; ++tries) {
        usleep(100 * 1000);
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr) {
        std::fprintf(stderr, "map_timer: cannot open display\n");
        return 2;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(2, 1); // the program's output must not mix with the report
        execvp(argv[first], argv + first);
        std::perror("map_timer: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("map_timer: fork");
        return 2;
    }
    const bool mapped = waitForMap(display, start + 20000);
    const double mapMs = nowMs() - start;
    const double cpu = cpuMs(pid);
    const long hwm = vmHwmKib(pid);
    if (mapped && smapsFile != nullptr) {
        copySmaps(pid, smapsFile);
    }
    if (mapped && settleMs > 0) {
        usleep(static_cast<useconds_t>(settleMs) * 1000);
    }
    const long settled = vmHwmKib(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[first]);
        return 1;
    }
    std::printf("map_ms=%.2f cpu_ms=%.2f hwm_kib=%ld settled_hwm_kib=%ld\n", mapMs, cpu, hwm,
                settled);
    return 0;
}
