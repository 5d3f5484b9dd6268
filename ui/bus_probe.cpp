// SPDX-License-Identifier: MIT
#include "bus_probe.h"

#include <QDebug>
#include <QString>
#include <QtGlobal>

#include "ui_texts.h"

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>
#endif

namespace unmei {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

using Clock = std::chrono::steady_clock;

// What a bus did when asked: it answered, it took the connection or the message and said
// nothing, or there is no daemon behind its address.
enum class BusAnswer { Answers, Silent, Unreachable };

// An address Qt fails to connect to at once, without a word: the program then runs as without
// that bus.
constexpr const char* kNoBus = "unix:path=/nonexistent/unmei-bus-does-not-answer";

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until fd is ready for events or the deadline has passed.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// The unix socket of one entry of a D-Bus address ("unix:path=..." or "unix:abstract=..."),
// with its %-escapes undone; nothing for other transports.
std::optional<sockaddr_un> SocketOf(std::string_view entry) {
    constexpr std::string_view kUnix = "unix:";
    if (entry.substr(0, kUnix.size()) != kUnix) {
        return std::nullopt;
    }
    entry.remove_prefix(kUnix.size());
    while (!entry.empty()) {
        const std::string_view pair = entry.substr(0, entry.find(','));
        entry.remove_prefix(std::min(entry.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract") {
            continue;
        }
        std::string value;
        const std::string_view escaped = pair.substr(equals + 1);
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '%' && i + 2 < escaped.size()) {
                value += static_cast<char>(
                    std::strtol(std::string(escaped.substr(i + 1, 2)).c_str(), nullptr, 16));
                i += 2;
            } else {
                value += escaped[i];
            }
        }
        sockaddr_un socket{};
        socket.sun_family = AF_UNIX;
        const std::size_t offset = key == "abstract" ? 1 : 0;
        if (value.empty() || value.size() + offset >= sizeof socket.sun_path) {
            return std::nullopt;
        }
        std::memcpy(socket.sun_path + offset, value.data(), value.size());
        return socket;
    }
    return std::nullopt;
}

void Align(std::string& message, std::size_t alignment) {
    while (message.size() % alignment != 0) {
        message += '\0';
    }
}

void PutUint32(std::string& message, std::uint32_t value) {
    Align(message, 4);
    message.append(reinterpret_cast<const char*>(&value), 4);
}

void PutString(std::string& message, std::string_view text) {
    PutUint32(message, static_cast<std::uint32_t>(text.size()));
    message.append(text);
    message += '\0';
}

void PutSignature(std::string& message, std::string_view signature) {
    message += static_cast<char>(signature.size());
    message.append(signature);
    message += '\0';
}

std::uint32_t Uint32At(std::string_view data, std::size_t offset, bool bigEndian) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint8_t>(data[offset + (bigEndian ? i : 3 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

constexpr std::size_t Aligned(std::size_t size, std::size_t alignment) {
    return (size + alignment - 1) / alignment * alignment;
}

// What a call was answered with: an error, or a reply whose body is given whole.
struct Reply {
    bool error = false;
    std::string body;
    bool bigEndian = false;
};

// One connection to a D-Bus daemon, speaking just enough of the protocol to sign in and make
// calls without arguments or with one string, every wait bounded by the given deadline.
class BusConnection {
public:
    BusConnection() = default;
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;
    ~BusConnection() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    BusAnswer open(const std::string& address, Clock::time_point deadline) {
        std::string_view entries = address;
        bool probed = false;
        while (!entries.empty()) {
            const std::string_view entry = entries.substr(0, entries.find(';'));
            entries.remove_prefix(std::min(entries.size(), entry.size() + 1));
            const std::optional<sockaddr_un> socket = SocketOf(entry);
            if (!socket) {
                continue;
            }
            probed = true;
            const BusAnswer answer = connectTo(*socket, deadline);
            if (answer != BusAnswer::Unreachable) {
                return answer;
            }
        }
        // An address of another transport only is Qt's to try; one whose sockets are all gone
        // fails in Qt at once.
        return probed ? BusAnswer::Unreachable : BusAnswer::Answers;
    }

    // Calls member of interface at path of destination; std::nullopt when no answer came in time.
    std::optional<Reply> call(std::string_view destination, std::string_view path,
                              std::string_view interface, std::string_view member,
                              std::optional<std::string_view> argument,
                              Clock::time_point deadline) {
        const std::uint32_t serial = ++serial_;
        if (!send(Message(serial, destination, path, interface, member, argument), deadline)) {
            return std::nullopt;
        }
        for (;;) {
            std::optional<std::string> message = receive(deadline);
            if (!message) {
                return std::nullopt;
            }
            if (std::optional<Reply> reply = ReplyTo(serial, *message)) {
                return reply;
            }
        }
    }

private:
    BusAnswer connectTo(const sockaddr_un& socket, Clock::time_point deadline) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            return BusAnswer::Unreachable;
        }
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&socket), sizeof socket) != 0) {
            // A listening socket whose daemon has stopped taking connections fills its backlog.
            if (errno == EAGAIN || errno == EINPROGRESS) {
                return BusAnswer::Silent;
            }
            ::close(fd_);
            fd_ = -1;
            return BusAnswer::Unreachable;
        }
        std::string uid;
        for (const char digit : std::to_string(::getuid())) {
            constexpr std::string_view kHex = "0123456789abcdef";
            uid += kHex[static_cast<unsigned char>(digit) >> 4];
            uid += kHex[static_cast<unsigned char>(digit) & 0xf];
        }
        if (!send(std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n", deadline)) {
            return BusAnswer::Silent;
        }
        std::optional<std::string> line = receiveLine(deadline);
        if (!line) {
            return BusAnswer::Silent;
        }
        if (line->rfind("OK ", 0) != 0) {
            // Qt would not get in either, and says so at once.
            return BusAnswer::Answers;
        }
        if (!send("BEGIN\r\n", deadline)) {
            return BusAnswer::Silent;
        }
        const std::optional<Reply> hello =
            call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello",
                 std::nullopt, deadline);
        return hello ? BusAnswer::Answers : BusAnswer::Silent;
    }

    static std::string Message(std::uint32_t serial, std::string_view destination,
                               std::string_view path, std::string_view interface,
                               std::string_view member, std::optional<std::string_view> argument) {
        std::string body;
        if (argument) {
            PutString(body, *argument);
        }
        std::string message = "l";
        message += '\1';  // a method call
        message += '\0';
        message += '\1';  // protocol version
        PutUint32(message, static_cast<std::uint32_t>(body.size()));
        PutUint32(message, serial);
        std::string fields;
        const auto field = [&fields](char code, std::string_view type, std::string_view value) {
            Align(fields, 8);
            fields += code;
            PutSignature(fields, type);
            if (type == "g") {
                PutSignature(fields, value);
            } else {
                // The fields start at offset 16 of the message, so their alignment is the same.
                PutString(fields, value);
            }
        };
        field(1, "o", path);
        field(2, "s", interface);
        field(3, "s", member);
        field(6, "s", destination);
        if (argument) {
            field(8, "g", "s");
        }
        PutUint32(message, static_cast<std::uint32_t>(fields.size()));
        message += fields;
        Align(message, 8);
        return message + body;
    }

    // The reply or error message in message that answers serial.
    static std::optional<Reply> ReplyTo(std::uint32_t serial, std::string_view message) {
        const bool bigEndian = message[0] == 'B';
        const auto type = static_cast<std::uint8_t>(message[1]);
        if (type != 2 && type != 3) {
            return std::nullopt;
        }
        const std::uint32_t fieldsSize = Uint32At(message, 12, bigEndian);
        std::size_t offset = 16;
        const std::size_t end = 16 + fieldsSize;
        // A field that would reach past the header fields ends the reading: what the daemon sent
        // is not taken on trust.
        while (offset + 4 <= end) {
            offset = Aligned(offset, 8);
            if (offset + 4 > end) {
                return std::nullopt;
            }
            const auto code = static_cast<std::uint8_t>(message[offset]);
            const auto typeLength = static_cast<std::uint8_t>(message[offset + 1]);
            const char kind = message[offset + 2];
            offset += 2 + typeLength + 1;
            switch (kind) {
                case 'u':
                    offset = Aligned(offset, 4);
                    if (offset + 4 > end) {
                        return std::nullopt;
                    }
                    if (code == 5 && Uint32At(message, offset, bigEndian) == serial) {
                        return Reply{type == 3, std::string(message.substr(Aligned(end, 8))),
                                     bigEndian};
                    }
                    offset += 4;
                    break;
                case 's':
                case 'o':
                    offset = Aligned(offset, 4);
                    if (offset + 4 > end) {
                        return std::nullopt;
                    }
                    offset += 4 + Uint32At(message, offset, bigEndian) + 1;
                    break;
                case 'g':
                    if (offset >= end) {
                        return std::nullopt;
                    }
                    offset += 1 + static_cast<std::uint8_t>(message[offset]) + 1;
                    break;
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    }

    bool send(const std::string& data, Clock::time_point deadline) const {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t written =
                ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (written > 0) {
                sent += static_cast<std::size_t>(written);
                continue;
            }
            const bool wait = written < 0 && (errno == EAGAIN || errno == EINTR);
            if (!wait || !WaitFor(fd_, POLLOUT, deadline)) {
                return false;
            }
        }
        return true;
    }

    // Reads more of the stream into in_; false when nothing came before the deadline.
    bool readMore(Clock::time_point deadline) {
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got > 0) {
                in_.append(chunk, static_cast<std::size_t>(got));
                return true;
            }
            if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                return false;
            }
            if (!WaitFor(fd_, POLLIN, deadline)) {
                return false;
            }
        }
    }

    std::optional<std::string> receiveLine(Clock::time_point deadline) {
        std::size_t end;
        while ((end = in_.find("\r\n")) == std::string::npos) {
            if (!readMore(deadline)) {
                return std::nullopt;
            }
        }
        std::string line = in_.substr(0, end);
        in_.erase(0, end + 2);
        return line;
    }

    std::optional<std::string> receive(Clock::time_point deadline) {
        while (in_.size() < 16) {
            if (!readMore(deadline)) {
                return std::nullopt;
            }
        }
        const bool bigEndian = in_[0] == 'B';
        const std::size_t size =
            Aligned(16 + Uint32At(in_, 12, bigEndian), 8) + Uint32At(in_, 4, bigEndian);
        while (in_.size() < size) {
            if (!readMore(deadline)) {
                return std::nullopt;
            }
        }
        std::string message = in_.substr(0, size);
        in_.erase(0, size);
        return message;
    }

    int fd_ = -1;
    std::uint32_t serial_ = 0;
    std::string in_;
};

// Whether name has an owner on the bus; std::nullopt when the bus did not answer in time.
std::optional<bool> HasOwner(BusConnection& bus, std::string_view name,
                             Clock::time_point deadline) {
    const std::optional<Reply> reply =
        bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                 "NameHasOwner", name, deadline);
    if (!reply) {
        return std::nullopt;
    }
    return !reply->error && reply->body.size() >= 4 &&
           Uint32At(reply->body, 0, reply->bigEndian) != 0;
}

// The session bus as the D-Bus library finds it: the environment's address, or the socket of
// the user's login session.
std::string SessionBusAddress() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) {
        return address.toStdString();
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        return {};
    }
    return "unix:path=" + runtime.toStdString() + "/bus";
}

// The accessibility bus's address on the root window (AT_SPI_BUS), which Qt's xcb platform uses
// beside the launcher's; empty where there is none or no X display for Qt.
std::string RootWindowAccessibilityBus() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) {
        return {};
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return {};
    }
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(x.get()) != 0) {
        return {};
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data;
    constexpr std::string_view kName = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x.get(), xcb_intern_atom(x.get(), 1, kName.size(), kName.data()),
                              nullptr),
        &std::free);
    if (!screen || !atom || atom->atom == XCB_ATOM_NONE) {
        return {};
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            x.get(),
            xcb_get_property(x.get(), 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024),
            nullptr),
        &std::free);
    if (!property || property->format != 8) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(property.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(property.get()))};
}

// Whether the accessibility bus at address and its registry, where one runs, answer.
bool AccessibilityBusAnswers(const std::string& address) {
    BusConnection bus;
    if (bus.open(address, Clock::now() + kBusAnswerBound) == BusAnswer::Silent) {
        return false;
    }
    const Clock::time_point deadline = Clock::now() + kBusAnswerBound;
    const std::optional<bool> registry = HasOwner(bus, "org.a11y.atspi.Registry", deadline);
    if (!registry) {
        return false;
    }
    // A registry that is not running yet is started by the bus when Qt first calls it.
    return !*registry || bus.call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                  "org.freedesktop.DBus.Peer", "Ping", std::nullopt,
                                  Clock::now() + kBusAnswerBound);
}

void Warn(QStringView notice) {
    qWarning().noquote() << notice.toString();
}

}  // namespace

void AvoidSilentBuses() {
    const std::string session = SessionBusAddress();
    BusConnection sessionBus;
    BusAnswer sessionAnswer = BusAnswer::Unreachable;
    if (!session.empty()) {
        sessionAnswer = sessionBus.open(session, Clock::now() + kBusAnswerBound);
    }
    if (sessionAnswer == BusAnswer::Silent) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
        Warn(texts::kSessionBusSilent);
    }

    std::vector<std::string> accessibilityBuses;
    const QByteArray chosen = qgetenv("AT_SPI_BUS_ADDRESS");
    if (!chosen.isEmpty()) {
        // Qt takes this one and no other.
        accessibilityBuses.push_back(chosen.toStdString());
    } else if (sessionAnswer == BusAnswer::Answers) {
        // Qt asks the launcher whether assistive technology is on and for the bus's address,
        // and takes the root window's address beside it.
        const Clock::time_point deadline = Clock::now() + kBusAnswerBound;
        const std::optional<bool> launcher = HasOwner(sessionBus, "org.a11y.Bus", deadline);
        bool silent = !launcher;
        if (launcher && *launcher) {
            const std::optional<Reply> reply =
                sessionBus.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                std::nullopt, Clock::now() + kBusAnswerBound);
            silent = !reply;
            if (reply && !reply->error && reply->body.size() > 4) {
                accessibilityBuses.push_back(reply->body.substr(4, reply->body.find('\0', 4) - 4));
            }
        }
        if (silent) {
            accessibilityBuses.clear();
            accessibilityBuses.emplace_back();
        } else if (std::string root = RootWindowAccessibilityBus(); !root.empty()) {
            accessibilityBuses.push_back(std::move(root));
        }
    }
    for (const std::string& address : accessibilityBuses) {
        if (address.empty() || !AccessibilityBusAnswers(address)) {
            qputenv("AT_SPI_BUS_ADDRESS", kNoBus);
            Warn(texts::kAccessibilityBusSilent);
            return;
        }
    }
}

#else

void AvoidSilentBuses() {}

#endif

}  // namespace unmei
