// SPDX-License-Identifier: MIT
#include "bus_probe.h"

#include <QDebug>
#include <QString>
#include <QtGlobal>

#include "ui_texts.h"

#ifdef Q_OS_LINUX
#include <poll.h>
#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "x_server.h"
#endif

namespace unmei {

#ifdef Q_OS_LINUX

namespace {

using Clock = std::chrono::steady_clock;

// An address Qt fails to connect to at once, without a word: the program then runs as without
// that bus.
constexpr const char* kNoBus = "unix:path=/nonexistent/unmei-bus-does-not-answer";

struct BusClose {
    void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
struct SlotUnref {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using Bus = std::unique_ptr<sd_bus, BusClose>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;
using Slot = std::unique_ptr<sd_bus_slot, SlotUnref>;

// What a bus did when asked: it answered, it took the connection or the message and said
// nothing by the deadline, or it failed at once (no daemon, sign-in refused), as it does for Qt.
enum class BusAnswer { Answers, Silent, Failed };

// Runs the connection until done() holds, the connection fails or the deadline passes; sd-bus
// never waits longer than it is told.
BusAnswer RunUntil(sd_bus* bus, const auto& done, Clock::time_point deadline) {
    for (;;) {
        if (done()) {
            return BusAnswer::Answers;
        }
        const int processed = sd_bus_process(bus, nullptr);
        if (processed < 0) {
            return BusAnswer::Failed;
        }
        if (processed > 0) {
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return BusAnswer::Silent;
        }
        const int waited = sd_bus_wait(bus, static_cast<std::uint64_t>(left.count()));
        if (waited < 0 && waited != -EINTR) {
            return BusAnswer::Failed;
        }
    }
}

// Connects to the bus at address, or to the user's session bus where address is empty (its
// address from the environment or the login session's socket, as the D-Bus library finds it),
// and signs in, by the deadline.
BusAnswer Connect(Bus& bus, const std::string& address, Clock::time_point deadline) {
    sd_bus* opened = nullptr;
    int started = address.empty() ? sd_bus_open_user(&opened) : sd_bus_new(&opened);
    bus.reset(opened);
    if (started >= 0 && !address.empty()) {
        started = sd_bus_set_address(opened, address.c_str());
        if (started >= 0) {
            started = sd_bus_set_bus_client(opened, 1);
        }
        if (started >= 0) {
            started = sd_bus_start(opened);
        }
    }
    // A listening socket whose daemon has stopped taking connections fills its backlog.
    if (started == -EAGAIN) {
        return BusAnswer::Silent;
    }
    if (started < 0) {
        return BusAnswer::Failed;
    }
    const auto signedIn = [opened] { return sd_bus_is_ready(opened) > 0; };
    return RunUntil(opened, signedIn, deadline);
}

// The answer to one call.
struct Reply {
    BusAnswer answer = BusAnswer::Failed;
    Message message;

    bool succeeded() const {
        return answer == BusAnswer::Answers &&
               sd_bus_message_is_method_error(message.get(), nullptr) == 0;
    }
};

// Calls member with the arguments of the D-Bus signature types (nullptr for none) and waits for
// its answer by the deadline.
template <typename... Arguments>
Reply Call(sd_bus* bus, const char* destination, const char* path, const char* interface,
           const char* member, Clock::time_point deadline, const char* types,
           Arguments... arguments) {
    Reply reply;
    const sd_bus_message_handler_t keep = [](sd_bus_message* message, void* into,
                                             sd_bus_error* /*error*/) {
        static_cast<Message*>(into)->reset(sd_bus_message_ref(message));
        return 0;
    };
    sd_bus_slot* pending = nullptr;
    const int sent = sd_bus_call_method_async(bus, &pending, destination, path, interface, member,
                                              keep, &reply.message, types, arguments...);
    // Dropped before the reply, so that a late answer is not handed to it.
    const Slot slot(pending);
    if (sent >= 0) {
        const auto answered = [&reply] { return reply.message != nullptr; };
        reply.answer = RunUntil(bus, answered, deadline);
    }
    return reply;
}

// Whether name has an owner on the bus: std::nullopt where the bus did not answer in time.
std::optional<bool> HasOwner(sd_bus* bus, const char* name, Clock::time_point deadline) {
    const Reply reply = Call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "NameHasOwner", deadline, "s", name);
    if (reply.answer == BusAnswer::Silent) {
        return std::nullopt;
    }
    int owned = 0;
    return reply.succeeded() && sd_bus_message_read(reply.message.get(), "b", &owned) > 0 &&
           owned != 0;
}

// Asks the accessibility bus's launcher on the session bus, where one runs, for the bus's
// address, which it adds to addresses.
BusAnswer AskLauncher(sd_bus* session, std::vector<std::string>& addresses,
                      Clock::time_point deadline) {
    const std::optional<bool> launcher = HasOwner(session, "org.a11y.Bus", deadline);
    if (!launcher) {
        return BusAnswer::Silent;
    }
    if (!*launcher) {
        return BusAnswer::Answers;
    }
    const Reply reply = Call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                             deadline, nullptr);
    const char* address = nullptr;
    if (reply.succeeded() && sd_bus_message_read(reply.message.get(), "s", &address) > 0) {
        addresses.emplace_back(address);
    }
    return reply.answer;
}

// How the accessibility bus at address and its registry, where one runs, answer by the
// deadline.
BusAnswer AccessibilityBusAnswer(const std::string& address, Clock::time_point deadline) {
    Bus bus;
    const BusAnswer connected = Connect(bus, address, deadline);
    if (connected != BusAnswer::Answers) {
        return connected;
    }
    const std::optional<bool> registry = HasOwner(bus.get(), "org.a11y.atspi.Registry", deadline);
    if (!registry) {
        return BusAnswer::Silent;
    }
    // A registry that is not running yet is started by the bus when Qt first calls it.
    if (!*registry) {
        return BusAnswer::Answers;
    }
    const BusAnswer pinged = Call(bus.get(), "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                  "org.freedesktop.DBus.Peer", "Ping", deadline, nullptr)
                                 .answer;
    return pinged == BusAnswer::Silent ? BusAnswer::Silent : BusAnswer::Answers;
}

// Looks at a bus once with kBusAnswerBound and, where it was silent, once more with
// kBusSecondLookBound: a bus that is only slow, as on a loaded login, is still used.
BusAnswer LookTwice(const auto& look) {
    const BusAnswer first = look(Clock::now() + kBusAnswerBound);
    return first == BusAnswer::Silent ? look(Clock::now() + kBusSecondLookBound) : first;
}

// The accessibility bus's address on the root window (AT_SPI_BUS) of the display Qt will use for
// the arguments argv, which Qt's xcb platform reads beside the launcher's; empty where there is
// none or no X display for Qt.
std::string RootWindowAccessibilityBus(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const char* display = x11::QtDisplayName(argc, argv);
    if ((!platform.isEmpty() && !platform.startsWith("xcb")) ||
        (display == nullptr && qEnvironmentVariableIsEmpty("DISPLAY"))) {
        return {};
    }
    const x11::Display x = x11::Connect(display);
    if (!x.x) {
        return {};
    }
    const xcb_atom_t atom = x11::Atom(x.x.get(), "AT_SPI_BUS");
    if (atom == XCB_ATOM_NONE) {
        return {};
    }
    return x11::ReadProperty(x.x.get(), x.root, atom, false, 4096).value;
}

// Tells the desktop's notifications, which a screen reader reads out, that the window started
// without the accessibility bus; waits only for the notice to leave.
void NotifyDesktop(sd_bus* session, QStringView notice) {
    const std::string summary = texts::kWindowTitle.toString().toStdString();
    const std::string body = notice.left(notice.indexOf(u'\n')).toString().toStdString();
    sd_bus_message* made = nullptr;
    if (sd_bus_message_new_method_call(session, &made, "org.freedesktop.Notifications",
                                       "/org/freedesktop/Notifications",
                                       "org.freedesktop.Notifications", "Notify") < 0) {
        return;
    }
    const Message message(made);
    const std::int32_t noExpiry = -1;
    if (sd_bus_message_append(made, "susssasa{sv}i", "unmei", 0U, "", summary.c_str(), body.c_str(),
                              0, 0, noExpiry) < 0 ||
        sd_bus_message_set_expect_reply(made, 0) < 0 || sd_bus_send(session, made, nullptr) < 0) {
        return;
    }
    RunUntil(
        session, [session] { return (sd_bus_get_events(session) & POLLOUT) == 0; },
        Clock::now() + kBusAnswerBound);
}

void Warn(QStringView notice) {
    qWarning().noquote() << notice.toString();
}

}  // namespace

void AvoidSilentBuses(int argc, char** argv) {
    Bus session;
    const BusAnswer sessionAnswer = LookTwice(
        [&session](Clock::time_point deadline) { return Connect(session, {}, deadline); });
    if (sessionAnswer == BusAnswer::Silent) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
        Warn(texts::kSessionBusSilent);
    }

    // The accessibility buses Qt would use: the one the environment names, and no other; with a
    // session bus, the launcher's and the root window's; without one, none, so that the root
    // window's, where it answers, is named to Qt, which would otherwise not look for it.
    std::vector<std::string> buses;
    BusAnswer answer = BusAnswer::Answers;
    bool nameToQt = false;
    if (const QByteArray chosen = qgetenv("AT_SPI_BUS_ADDRESS"); !chosen.isEmpty()) {
        buses.push_back(chosen.toStdString());
    } else {
        if (sessionAnswer == BusAnswer::Answers) {
            // Qt asks the launcher whether assistive technology is on and for the bus's address.
            answer = LookTwice([&](Clock::time_point deadline) {
                return AskLauncher(session.get(), buses, deadline);
            });
        } else {
            nameToQt = true;
        }
        if (std::string root = RootWindowAccessibilityBus(argc, argv); !root.empty()) {
            buses.push_back(std::move(root));
        }
    }
    for (const std::string& address : buses) {
        if (answer != BusAnswer::Silent) {
            answer = LookTwice([&address](Clock::time_point deadline) {
                return AccessibilityBusAnswer(address, deadline);
            });
        }
    }
    if (answer == BusAnswer::Silent) {
        qputenv("AT_SPI_BUS_ADDRESS", kNoBus);
        Warn(texts::kAccessibilityBusSilent);
        if (sessionAnswer == BusAnswer::Answers) {
            NotifyDesktop(session.get(), texts::kAccessibilityBusSilent);
        }
    } else if (nameToQt && answer == BusAnswer::Answers && !buses.empty()) {
        qputenv("AT_SPI_BUS_ADDRESS", QByteArray::fromStdString(buses.front()));
    }
}

#else

void AvoidSilentBuses(int /*argc*/, char** /*argv*/) {}

#endif

}  // namespace unmei
