// SPDX-License-Identifier: MIT
// startup_probe PROGRAM [ARGS...]: starts PROGRAM on the X display of $DISPLAY, waits for the X
// server to map its first top-level window and prints the time from the start to that moment
// and PROGRAM's resident memory then, as "startup_ms=<ms> rss_kib=<KiB>"; then ends PROGRAM.
// Needs a display without a window manager (Xvfb), where top-level windows are the root's children.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Deadline = std::chrono::seconds(30);

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// True when the window carries no _NET_WM_PID or carries the given process id.
bool BelongsTo(Display* display, Window window, pid_t pid) {
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL,
                                          &type, &format, &count, &after, &data) == Success &&
                       data != nullptr && count == 1 && format == 32;
    const bool belongs =
        !found || static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data != nullptr) {
        XFree(data);
    }
    return belongs;
}

// Waits for the MapNotify of a top-level window of pid; empty when pid ends or time runs out.
std::optional<Clock::time_point> WaitMapped(Display* display, pid_t pid, Clock::time_point start) {
    const int fd = ConnectionNumber(display);
    while (Clock::now() - start < Deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.override_redirect == False &&
                BelongsTo(display, event.xmap.window, pid)) {
                return Clock::now();
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: the program ended before its window was mapped\n");
            return std::nullopt;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval tick{0, 10000};
        select(fd + 1, &readable, nullptr, nullptr, &tick);
    }
    std::fprintf(stderr, "startup_probe: no window mapped within 30 s\n");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the X display (is DISPLAY set?)\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_probe: fork");
        return 2;
    }
    if (pid == 0) {
        execv(argv[1], argv + 1);
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }

    const std::optional<Clock::time_point> mapped = WaitMapped(display, pid, start);
    const long rss = mapped ? ResidentKiB(pid) : -1;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    if (!mapped) {
        return 1;
    }
    const std::chrono::duration<double, std::milli> elapsed = *mapped - start;
    std::printf("startup_ms=%.2f rss_kib=%ld\n", elapsed.count(), rss);
    return 0;
}
