// SPDX-License-Identifier: MIT
// paste_probe PID ROUNDS: drives the window of the running unmei process PID from outside, as a
// user would, through the X server (XTEST), after the clipboard has been filled with a long text:
// clicks into Text1 and pastes it with Ctrl+V, then measures the program's CPU use while idle
// with the focus in Text1, and then, ROUNDS times, how long each key and click takes to be
// answered: from sending the input to the first repaint of the control it changes (XDAMAGE), to
// the warning box being mapped or closed, or to the program owning the clipboard (XFIXES).
// Prints one "name median_ms max_ms" line per action (max -1 when an input got no answer within a
// minute), "idle_cpu_percent P" and "peak_rss_kib K" (VmHWM at the end). Text1 keeps the first
// 32,768 units of the paste, so its last is the 1 of "1975/03/21 " repeated: each round takes it
// away with BackSpace and types it again. Needs a display without a window manager (Xvfb) at
// scale factor 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "form1_layout.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(60);

// Controls in window coordinates (the window's fixed layout at 96 dpi).
using unmei::layout::Area;
using unmei::layout::kCommand1;
using unmei::layout::kText1;

std::optional<long> ProcStatus(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return std::nullopt;
}

// User and system CPU time of pid, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15) {
            ticks += std::stol(field);
        }
    }
    return ticks;
}

class Probe {
public:
    Probe(Display* display, pid_t pid) : display_(display), pid_(pid) {
        root_ = DefaultRootWindow(display_);
        int error = 0;
        XDamageQueryExtension(display_, &damageEvent_, &error);
        XFixesQueryExtension(display_, &fixesEvent_, &error);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XFixesSelectSelectionInput(display_, root_, clipboard_, XFixesSetSelectionOwnerNotifyMask);
    }

    bool FindWindow() {
        const Atom netWmPid = XInternAtom(display_, "_NET_WM_PID", False);
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            Window unused = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            XQueryTree(display_, root_, &unused, &unused, &children, &count);
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
                    attributes.map_state != IsViewable || attributes.width < 200) {
                    continue;
                }
                Atom type = 0;
                int format = 0;
                unsigned long items = 0;
                unsigned long after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(display_, children[i], netWmPid, 0, 1, False, XA_CARDINAL,
                                       &type, &format, &items, &after, &data) == Success &&
                    data != nullptr && items == 1 &&
                    static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid_) {
                    window_ = children[i];
                    windowX_ = attributes.x;
                    windowY_ = attributes.y;
                }
                if (data != nullptr) {
                    XFree(data);
                }
            }
            if (children != nullptr) {
                XFree(children);
            }
            if (window_ != 0) {
                XDamageCreate(display_, window_, XDamageReportRawRectangles);
                XSync(display_, False);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // What answers an input.
    struct Answer {
        enum Kind { Repaint, BoxMapped, BoxClosed, ClipboardOwned } kind;
        Area area{};
    };

    // Sends input and returns the milliseconds until its answer; -1 when none came in time.
    double Time(const std::function<void()>& input, Answer answer) {
        Settle();
        const auto start = Clock::now();
        input();
        XFlush(display_);
        const auto deadline = start + kPatience;
        while (Clock::now() < deadline) {
            XEvent event;
            while (XPending(display_) > 0) {
                XNextEvent(display_, &event);
                if (Answers(event, answer)) {
                    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                }
            }
            WaitForEvents(std::chrono::milliseconds(5));
        }
        return -1;
    }

    void Click(Area area) {
        XTestFakeMotionEvent(display_, -1, windowX_ + area.x + area.width / 2,
                             windowY_ + area.y + area.height / 2, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    }

    void Key(KeySym symbol, const std::vector<KeySym>& modifiers = {}) {
        for (KeySym modifier : modifiers) {
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, modifier), True, CurrentTime);
        }
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        std::for_each(modifiers.rbegin(), modifiers.rend(), [this](KeySym modifier) {
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, modifier), False, CurrentTime);
        });
    }

    // Lets the answers of earlier input pass, so that they are not taken for the next one's.
    void Settle() {
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XEvent event;
        while (XPending(display_) > 0) {
            XNextEvent(display_, &event);
            Answer none{Answer::Repaint, {}};
            Answers(event, none);
        }
    }

private:
    bool Answers(const XEvent& event, Answer answer) {
        if (event.type == MapNotify && event.xmap.window != window_) {
            box_ = event.xmap.window;
            return answer.kind == Answer::BoxMapped;
        }
        if (event.type == UnmapNotify && event.xunmap.window == box_) {
            box_ = 0;
            return answer.kind == Answer::BoxClosed;
        }
        if (event.type == fixesEvent_ + XFixesSelectionNotify) {
            const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
            return answer.kind == Answer::ClipboardOwned && notify.selection == clipboard_;
        }
        if (event.type == damageEvent_ + XDamageNotify) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (notify.drawable != window_ || answer.kind != Answer::Repaint) {
                return false;
            }
            // Wider than the blinking cursor, and over the control.
            const XRectangle& r = notify.area;
            const Area& a = answer.area;
            return r.width > 6 && r.x < a.x + a.width && r.x + r.width > a.x &&
                   r.y < a.y + a.height && r.y + r.height > a.y;
        }
        return false;
    }

    void WaitForEvents(std::chrono::milliseconds timeout) {
        const int fd = ConnectionNumber(display_);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, static_cast<suseconds_t>(timeout.count() * 1000)};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }

    Display* display_;
    pid_t pid_;
    Window root_ = 0;
    Window window_ = 0;
    Window box_ = 0;
    int windowX_ = 0;
    int windowY_ = 0;
    int damageEvent_ = 0;
    int fixesEvent_ = 0;
    Atom clipboard_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: paste_probe PID ROUNDS\n", stderr);
        return 2;
    }
    const pid_t pid = static_cast<pid_t>(std::atol(argv[1]));
    const int rounds = std::max(1, std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("paste_probe: cannot open the display\n", stderr);
        return 1;
    }
    Probe probe(display, pid);
    if (!probe.FindWindow()) {
        std::fputs("paste_probe: the program's window did not appear\n", stderr);
        return 1;
    }
    using Answer = Probe::Answer;
    const Answer text1{Answer::Repaint, kText1};
    std::map<std::string, std::vector<double>> times;
    std::vector<std::string> order;
    bool answered = true;
    const auto time = [&](const std::string& name, Answer answer,
                          const std::function<void()>& input) {
        const double ms = probe.Time(input, answer);
        answered = answered && ms >= 0;
        if (times.find(name) == times.end()) {
            order.push_back(name);
        }
        times[name].push_back(ms);
    };

    probe.Click(kText1);
    time("paste (Ctrl+V)", text1, [&] { probe.Key(XK_v, {XK_Control_L}); });

    probe.Settle();
    const long before = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double idlePercent = 100.0 * static_cast<double>(CpuTicks(pid) - before) /
                               (5.0 * static_cast<double>(sysconf(_SC_CLK_TCK)));

    for (int round = 0; round < rounds; ++round) {
        // The field is full: BackSpace makes room for the digit, the 1 that it took away.
        time("BackSpace", text1, [&] { probe.Key(XK_BackSpace); });
        time("type a digit", text1, [&] { probe.Key(XK_1); });
        time("Home", text1, [&] { probe.Key(XK_Home); });
        time("End", text1, [&] { probe.Key(XK_End); });
        time("click into Text1", text1, [&] { probe.Click(kText1); });
        time("Ctrl+A", text1, [&] { probe.Key(XK_a, {XK_Control_L}); });
        time("Ctrl+C (clipboard taken)", {Answer::ClipboardOwned, {}},
             [&] { probe.Key(XK_c, {XK_Control_L}); });
        time("click Command1 (box shown)", {Answer::BoxMapped, {}},
             [&] { probe.Click(kCommand1); });
        time("Enter (box closed)", {Answer::BoxClosed, {}}, [&] { probe.Key(XK_Return); });
        time("click into Text1", text1, [&] { probe.Click(kText1); });
        time("Tab (to Command1)", {Answer::Repaint, kCommand1}, [&] { probe.Key(XK_Tab); });
        time("Shift+Tab (to Text1)", text1, [&] { probe.Key(XK_Tab, {XK_Shift_L}); });
        time("End", text1, [&] { probe.Key(XK_End); });
    }

    // An action that got no answer shows -1 as its maximum.
    for (const std::string& name : order) {
        std::vector<double>& ms = times[name];
        std::sort(ms.begin(), ms.end());
        std::printf("%-32s %10.1f %10.1f\n", name.c_str(), ms[ms.size() / 2],
                    ms.front() < 0 ? -1.0 : ms.back());
    }
    std::printf("idle_cpu_percent %.1f\n", idlePercent);
    std::printf("peak_rss_kib %ld\n", ProcStatus(pid, "VmHWM").value_or(-1));
    XCloseDisplay(display);
    return answered ? 0 : 1;
}
