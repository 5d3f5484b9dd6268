// SPDX-License-Identifier: MIT
// The platform the window runs on, chosen from the environment and from what the Wayland
// compositor offers: compositors of the test's own (libwayland-server, in a thread) that offer
// server-side decorations or not, answer late, stall halfway through their answer, or never
// answer.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform_choice.h"

namespace {

using namespace std::chrono_literals;
using unmei::kCompositorAnswerBound;

const char* const kVariables[] = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET",
                                  "XDG_RUNTIME_DIR"};

// The globals that tell what a compositor offers; their requests are never made.
const wl_interface kShell = {"xdg_wm_base", 1, 0, nullptr, 0, nullptr};
const wl_interface kDecorationManager = {"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface kOutput = {"wl_output", 1, 0, nullptr, 0, nullptr};

void Bind(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource_create(client, static_cast<const wl_interface*>(data), static_cast<int>(version),
                       id);
}

// A compositor offering globals on the socket socket of XDG_RUNTIME_DIR, which starts to answer
// once delay has passed. One that stalls sends the globals before its last one and then stops
// for stall, before it announces the last and answers the sync that follows the registry.
class Compositor {
public:
    Compositor(const char* socket, const std::vector<const wl_interface*>& globals,
               std::chrono::milliseconds delay = 0ms, std::chrono::milliseconds stall = 0ms)
        : display_(wl_display_create()), stall_(stall) {
        if (wl_display_add_socket(display_, socket) != 0) {
            qFatal("cannot offer the Wayland socket %s", socket);
        }
        for (const wl_interface* global : globals) {
            last_ = wl_global_create(display_, global, 1, const_cast<wl_interface*>(global), Bind);
        }
        if (stall_ > 0ms) {
            wl_display_set_global_filter(display_, StallBeforeLast, this);
        }
        thread_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            while (!stop_) {
                wl_event_loop_dispatch(wl_display_get_event_loop(display_), 10);
                wl_display_flush_clients(display_);
            }
        });
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;
    ~Compositor() {
        stop_ = true;
        thread_.join();
        // The client whose hang-up the loop has not seen yet goes too.
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }

private:
    // Asked for each global as it is announced to a client, in the compositor's thread.
    static bool StallBeforeLast(const wl_client* client, const wl_global* global, void* data) {
        const auto* self = static_cast<const Compositor*>(data);
        if (global == self->last_) {
            wl_client_flush(const_cast<wl_client*>(client));
            std::this_thread::sleep_for(self->stall_);
        }
        return true;
    }

    wl_display* display_;
    std::chrono::milliseconds stall_;
    wl_global* last_ = nullptr;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// A compositor that has stopped: its socket takes connections and never answers.
class SilentCompositor {
public:
    explicit SilentCompositor(const QByteArray& path)
        : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        if (socket_ < 0 ||
            bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(socket_, 4) != 0) {
            qFatal("cannot listen on %s", path.constData());
        }
    }
    SilentCompositor(const SilentCompositor&) = delete;
    SilentCompositor& operator=(const SilentCompositor&) = delete;
    ~SilentCompositor() { close(socket_); }

private:
    int socket_;
};

enum class Kind { DrawsTitleBars, LeavesTitleBars, None, Silent };

// The descriptors the test process holds open, its compositors' included.
qsizetype OpenDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
        .size();
}

// A variable unset, set but empty, or set to a value.
enum class Variable { Unset, Empty, Set };

const char* NameOf(Variable state) {
    switch (state) {
        case Variable::Unset:
            return "unset";
        case Variable::Empty:
            return "empty";
        case Variable::Set:
            return "set";
    }
    return "";
}

void Put(const char* name, const std::optional<QByteArray>& value) {
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}

std::optional<QByteArray> Get(const char* name) {
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

}  // namespace

Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(std::chrono::milliseconds)

class PlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* name : kVariables) {
            saved_.append(Get(name));
        }
        QVERIFY(runtime_.isValid());
    }
    void init() {
        for (const char* name : kVariables) {
            qunsetenv(name);
        }
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    void cleanupTestCase() {
        for (qsizetype i = 0; i < saved_.size(); ++i) {
            Put(kVariables[i], saved_[i]);
        }
    }

    // With both displays named and no platform: natively on Wayland where the compositor offers
    // to draw the title bars and says so within the bound, otherwise through XWayland. Each answer
    // comes within the bound: a compositor that does not answer delays the start no longer.
    void platformByWhatTheCompositorOffers_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<std::chrono::milliseconds>("delay");
        QTest::addColumn<std::chrono::milliseconds>("stall");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("draws the title bars")
            << Kind::DrawsTitleBars << 0ms << 0ms << QByteArray("wayland;xcb");
        QTest::newRow("draws the title bars, answers late within the bound")
            << Kind::DrawsTitleBars << kCompositorAnswerBound / 2 << 0ms
            << QByteArray("wayland;xcb");
        QTest::newRow("draws the title bars, answers after the bound")
            << Kind::DrawsTitleBars << kCompositorAnswerBound * 3 << 0ms << QByteArray("xcb");
        QTest::newRow("draws the title bars, stalls after telling so until after the bound")
            << Kind::DrawsTitleBars << 0ms << kCompositorAnswerBound * 3 << QByteArray("xcb");
        QTest::newRow("leaves the title bars to the client")
            << Kind::LeavesTitleBars << 0ms << 0ms << QByteArray("xcb");
        QTest::newRow("no compositor on the socket")
            << Kind::None << 0ms << 0ms << QByteArray("xcb");
        QTest::newRow("a compositor that never answers")
            << Kind::Silent << 0ms << 0ms << QByteArray("xcb");
    }
    void platformByWhatTheCompositorOffers() {
        QFETCH(Kind, kind);
        QFETCH(std::chrono::milliseconds, delay);
        QFETCH(std::chrono::milliseconds, stall);
        QFETCH(QByteArray, chosen);
        const char* const socket = "wayland-unmei-test";
        std::optional<Compositor> compositor;
        std::optional<SilentCompositor> silent;
        switch (kind) {
            case Kind::DrawsTitleBars:
                compositor.emplace(
                    socket,
                    std::vector<const wl_interface*>{&kShell, &kDecorationManager, &kOutput}, delay,
                    stall);
                break;
            case Kind::LeavesTitleBars:
                compositor.emplace(socket, std::vector<const wl_interface*>{&kShell, &kOutput},
                                   delay);
                break;
            case Kind::None:
                break;
            case Kind::Silent:
                silent.emplace(QDir(runtime_.path()).filePath(QLatin1String(socket)).toLocal8Bit());
                break;
        }
        qputenv("WAYLAND_DISPLAY", socket);
        qputenv("DISPLAY", ":0");
        const qsizetype open = OpenDescriptors();
        QElapsedTimer timer;
        timer.start();
        unmei::ChoosePlatform();
        const auto took = std::chrono::milliseconds(timer.elapsed());
        QCOMPARE(Get("QT_QPA_PLATFORM"), std::optional(chosen));
        // The connection of the question is closed, whatever the answer: the compositor's end
        // of it goes once the compositor has seen it hang up (a watchdog of 5 s).
        QElapsedTimer closing;
        closing.start();
        while (OpenDescriptors() != open && closing.elapsed() < 5000) {
            std::this_thread::sleep_for(10ms);
        }
        QCOMPARE(OpenDescriptors(), open);
        // The question delays the start by a quarter of a second at most, a compositor that never
        // answers included: held to a second here, so that a bound ten times as long fails.
        QVERIFY2(took < 1000ms,
                 qPrintable(QStringLiteral("the choice took %1 ms").arg(took.count())));
        if (kind == Kind::Silent || stall > 0ms) {
            QVERIFY2(took >= kCompositorAnswerBound - 10ms,
                     qPrintable(QStringLiteral("gave up after %1 ms").arg(took.count())));
        }
    }

    // The compositor is asked only where a Wayland desktop and an X display are both named and no
    // platform is; otherwise QT_QPA_PLATFORM stays as it was, unset, empty or set. A connection
    // handed over in WAYLAND_SOCKET is Qt's alone.
    void askedOnlyWhereBothDisplaysAreNamedAndNoPlatform_data() {
        QTest::addColumn<std::optional<QByteArray>>("wayland");
        QTest::addColumn<std::optional<QByteArray>>("display");
        QTest::addColumn<std::optional<QByteArray>>("platform");
        QTest::addColumn<std::optional<QByteArray>>("handedOver");
        QTest::addColumn<std::optional<QByteArray>>("chosen");
        const auto value = [](Variable state, const char* set) -> std::optional<QByteArray> {
            switch (state) {
                case Variable::Unset:
                    return std::nullopt;
                case Variable::Empty:
                    return QByteArray("");
                case Variable::Set:
                    return QByteArray(set);
            }
            return std::nullopt;
        };
        const Variable states[] = {Variable::Unset, Variable::Empty, Variable::Set};
        for (const Variable wayland : states) {
            for (const Variable display : states) {
                for (const Variable platform : states) {
                    const bool asked = wayland == Variable::Set && display == Variable::Set &&
                                       platform != Variable::Set;
                    const auto given = value(platform, "offscreen");
                    QTest::addRow("WAYLAND_DISPLAY %s, DISPLAY %s, QT_QPA_PLATFORM %s",
                                  NameOf(wayland), NameOf(display), NameOf(platform))
                        << value(wayland, "wayland-unmei-drawing") << value(display, ":0") << given
                        << std::optional<QByteArray>()
                        << (asked ? std::optional(QByteArray("wayland;xcb")) : given);
                }
            }
        }
        QTest::newRow("a connection handed over in WAYLAND_SOCKET")
            << std::optional(QByteArray("wayland-unmei-drawing")) << std::optional(QByteArray(":0"))
            << std::optional<QByteArray>() << std::optional(QByteArray("7"))
            << std::optional<QByteArray>();
    }
    void askedOnlyWhereBothDisplaysAreNamedAndNoPlatform() {
        QFETCH(std::optional<QByteArray>, wayland);
        QFETCH(std::optional<QByteArray>, display);
        QFETCH(std::optional<QByteArray>, platform);
        QFETCH(std::optional<QByteArray>, handedOver);
        QFETCH(std::optional<QByteArray>, chosen);
        const Compositor compositor("wayland-unmei-drawing", {&kShell, &kDecorationManager});
        Put("WAYLAND_DISPLAY", wayland);
        Put("DISPLAY", display);
        Put("QT_QPA_PLATFORM", platform);
        Put("WAYLAND_SOCKET", handedOver);
        unmei::ChoosePlatform();
        QCOMPARE(Get("QT_QPA_PLATFORM"), chosen);
        QCOMPARE(Get("WAYLAND_DISPLAY"), wayland);
        QCOMPARE(Get("DISPLAY"), display);
        QCOMPARE(Get("WAYLAND_SOCKET"), handedOver);
    }

private:
    QList<std::optional<QByteArray>> saved_;
    QTemporaryDir runtime_;
};

QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
