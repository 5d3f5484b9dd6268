// SPDX-License-Identifier: MIT
// End-to-end test of the real unmei.exe on Windows, driven and read from outside the program as
// a user's input and another program's paste would: the window is found by its title, typed into
// and clicked through SendInput, and the report is read back from the Windows clipboard
// (CF_UNICODETEXT). The program starts with a PATH of the system folders only, so it runs on
// the DLLs and plugins of its own folder, and without QT_* variables, as from the Start menu.
// Usage: windows_e2e_test PATH_TO_UNMEI_EXE [GoogleTest options]
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <QStringView>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "form1_layout.h"
#include "fortune.h"
#include "ui_texts.h"

namespace {

std::wstring g_program;

// The window's design, in client coordinates at 96 dpi; the window shows it at a larger scale
// where its style or the desktop font needs more room.
using unmei::layout::Area;
using unmei::layout::kClientSize;
using unmei::layout::kCommand1;
using unmei::layout::kCommand2;
using unmei::layout::kText1;
using unmei::layout::Scaled;

std::wstring Wide(QStringView text) {
    return {reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::wstring Wide(const std::u16string& text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// Polls until done() holds, for up to 30 seconds (a cold Wine start is slow).
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

std::wstring TitleOf(HWND window) {
    std::wstring title(512, L'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), 512)));
    return title;
}

// The environment of this process with PATH cut down to the system folders and without the
// QT_* variables that the tests set for themselves.
std::wstring SystemOnlyEnvironment() {
    std::wstring block;
    wchar_t* strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
        if (_wcsnicmp(entry, L"PATH=", 5) != 0 && _wcsnicmp(entry, L"QT_", 3) != 0) {
            block.append(entry).push_back(L'\0');
        }
    }
    FreeEnvironmentStringsW(strings);
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    block.append(L"PATH=").append(windows).append(L"\\system32;").append(windows);
    block.push_back(L'\0');
    return block;
}

class RunningProgram {
public:
    RunningProgram() {
        std::wstring commandLine = L"\"" + g_program + L"\"";
        std::wstring environment = SystemOnlyEnvironment();
        const std::wstring folder = g_program.substr(0, g_program.find_last_of(L"\\/"));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(g_program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                  CREATE_UNICODE_ENVIRONMENT, environment.data(), folder.c_str(),
                                  &startup, &process_) != 0;
        if (started_) {
            CloseHandle(process_.hThread);
        }
    }
    ~RunningProgram() {
        if (!started_) {
            return;
        }
        if (HWND main = TopLevel(Wide(unmei::texts::kWindowTitle)); main != nullptr) {
            PostMessageW(main, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return started_; }
    DWORD id() const { return process_.dwProcessId; }
    bool alive() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // The program's visible top-level window with this title, or null.
    HWND TopLevel(const std::wstring& title) const {
        struct Search {
            DWORD pid;
            const std::wstring* title;
            HWND found;
        } search{process_.dwProcessId, &title, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                // The callback's data comes as an integer.
                // NOLINTNEXTLINE(performance-no-int-to-ptr)
                auto* s = reinterpret_cast<Search*>(data);
                DWORD pid = 0;
                GetWindowThreadProcessId(window, &pid);
                if (pid == s->pid && IsWindowVisible(window) != 0 && TitleOf(window) == *s->title) {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND WaitTopLevel(const std::wstring& title) const {
        HWND window = nullptr;
        WaitFor([&] { return (window = TopLevel(title)) != nullptr || !alive(); });
        return window;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The scale at which the window shows its design, read from its client area as this process sees
// it.
double DesignScale(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return static_cast<double>(client.right - client.left) / kClientSize.width;
}

// A left click in the middle of a control, given in the window's client coordinates.
void Click(HWND window, const Area& control) {
    SetForegroundWindow(window);
    POINT point{control.x + control.width / 2, control.y + control.height / 2};
    ClientToScreen(window, &point);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT down = move;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    INPUT up = move;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    Send({move, down, up});
}

void Type(const std::wstring& text) {
    for (const wchar_t unit : text) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = unit;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        Send({down, up});
    }
}

void PressEnter(HWND window) {
    SetForegroundWindow(window);
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = VK_RETURN;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    Send({down, up});
}

struct ClipboardContent {
    bool opened = false;
    std::vector<UINT> formats;
    std::wstring text;
};

ClipboardContent ReadClipboard() {
    ClipboardContent content;
    if (!WaitFor([] { return OpenClipboard(nullptr) != 0; })) {
        return content;
    }
    content.opened = true;
    for (UINT format = EnumClipboardFormats(0); format != 0;
         format = EnumClipboardFormats(format)) {
        content.formats.push_back(format);
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data)); text != nullptr) {
            content.text = text;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return content;
}

// Opens the program and waits for its window; fails the test when it does not come.
HWND OpenWindow(const RunningProgram& program) {
    EXPECT_TRUE(program.started()) << "cannot start the program, error " << GetLastError();
    if (!program.started()) {
        return nullptr;
    }
    HWND main = program.WaitTopLevel(Wide(unmei::texts::kWindowTitle));
    EXPECT_NE(main, nullptr) << "no window titled with the program's title";
    // Let the first events settle before any input reaches the window.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return main;
}

// The full paths of the DLLs a process has loaded, in lower case with backslashes.
std::vector<std::wstring> LoadedModules(DWORD process) {
    std::vector<std::wstring> modules;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return modules;
    }
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot, &entry); more != FALSE;
         more = Module32NextW(snapshot, &entry)) {
        std::wstring path = entry.szExePath;
        std::replace(path.begin(), path.end(), L'/', L'\\');
        std::transform(path.begin(), path.end(), path.begin(), towlower);
        modules.push_back(path);
    }
    CloseHandle(snapshot);
    return modules;
}

}  // namespace

TEST(WindowsProgram, OpensItsWindowWithTitleAndFixedSize) {
    RunningProgram program;
    HWND main = OpenWindow(program);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TitleOf(main), Wide(unmei::texts::kWindowTitle));
    RECT client;
    ASSERT_TRUE(GetClientRect(main, &client));
    // The design at its own scale or larger: the height follows the width within the pixel that
    // rounding may give or take.
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    EXPECT_GE(width, kClientSize.width);
    EXPECT_NEAR(height, static_cast<double>(kClientSize.height) * width / kClientSize.width, 1.0)
        << "client area " << width << " x " << height;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE));
    EXPECT_EQ(style & WS_THICKFRAME, 0U) << "the window can be resized";
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0U) << "the window can be maximised";
}

// Qt 6.8 draws the windowsvista and windows11 styles from one plugin; the program, started as a
// user starts it, has to load it and the platform plugin from its own folder, not the build's Qt.
TEST(WindowsProgram, LoadsQtAndItsPluginsFromItsOwnFolder) {
    RunningProgram program;
    ASSERT_NE(OpenWindow(program), nullptr);
    std::wstring folder = g_program.substr(0, g_program.find_last_of(L"\\/"));
    folder = folder.substr(folder.find_last_of(L"\\/") + 1);
    std::transform(folder.begin(), folder.end(), folder.begin(), towlower);
    const std::vector<std::wstring> modules = LoadedModules(program.id());
    ASSERT_FALSE(modules.empty()) << "the program's modules cannot be listed";
    for (const wchar_t* file : {L"qt6core.dll", L"qt6gui.dll", L"qt6widgets.dll",
                                L"platforms\\qwindows.dll", L"styles\\qmodernwindowsstyle.dll"}) {
        const std::wstring suffix = L"\\" + folder + L"\\" + file;
        EXPECT_TRUE(std::any_of(modules.begin(), modules.end(),
                                [&](const std::wstring& path) { return path.ends_with(suffix); }))
            << "the program has not loaded its own " << std::string(file, file + wcslen(file));
    }
}

TEST(WindowsProgram, ComputesAndCopiesTheReportToTheWindowsClipboard) {
    const std::u16string birthDate = u"1975/03/21";
    const fortune::FortuneResult expected = fortune::ComputeFortune(birthDate);
    ASSERT_EQ(expected.number, 1);

    if (OpenClipboard(nullptr) != 0) {
        EmptyClipboard();
        CloseClipboard();
    }
    RunningProgram program;
    HWND main = OpenWindow(program);
    ASSERT_NE(main, nullptr);

    const double scale = DesignScale(main);
    Click(main, Scaled(kText1, scale));
    Type(Wide(birthDate));
    Click(main, Scaled(kCommand1, scale));
    ASSERT_TRUE(program.alive()) << "the program ended after 計算";

    Click(main, Scaled(kCommand2, scale));
    HWND box = program.WaitTopLevel(Wide(unmei::texts::kCopiedTitle));
    ASSERT_NE(box, nullptr) << "no confirmation box after クリップボードへ";
    EXPECT_EQ(GetWindow(box, GW_OWNER), main) << "the box does not belong to the window";
    PressEnter(box);
    EXPECT_TRUE(WaitFor([&] {
        return program.TopLevel(Wide(unmei::texts::kCopiedTitle)) == nullptr;
    })) << "Enter did not close the box";
    EXPECT_TRUE(program.alive()) << "the program ended after the box";

    const ClipboardContent clipboard = ReadClipboard();
    ASSERT_TRUE(clipboard.opened) << "cannot open the clipboard";
    EXPECT_EQ(clipboard.text, Wide(expected.report))
        << "the clipboard does not hold exactly the report (CR LF line ends, no doubled CR)";
    EXPECT_EQ(clipboard.text.find(L"\r\r"), std::wstring::npos);
    // Plain text only: the Unicode text, the forms Windows derives from it on request, and the
    // bookkeeping formats of the OLE clipboard that Qt copies through (no data of their own).
    const std::vector<std::string> bookkeeping = {"Ole Private Data", "DataObject",
                                                  "Wine Marshalled DataObject"};
    for (const UINT format : clipboard.formats) {
        char name[256];
        const int length = GetClipboardFormatNameA(format, name, sizeof name);
        const bool text = format == CF_UNICODETEXT || format == CF_TEXT || format == CF_OEMTEXT ||
                          format == CF_LOCALE;
        EXPECT_TRUE(text ||
                    (length > 0 && std::find(bookkeeping.begin(), bookkeeping.end(),
                                             std::string(name, length)) != bookkeeping.end()))
            << "the clipboard holds another format: " << format << " "
            << std::string(name, length > 0 ? length : 0);
    }
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fputs("usage: windows_e2e_test PATH_TO_UNMEI_EXE\n", stderr);
        return 2;
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, nullptr, 0);
    g_program.assign(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, g_program.data(), length);
    g_program.resize(static_cast<std::size_t>(length - 1));
    return RUN_ALL_TESTS();
}
