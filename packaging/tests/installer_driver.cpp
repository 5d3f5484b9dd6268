// SPDX-License-Identifier: MIT
// Goes through an installer's or uninstaller's pages as a user who accepts every default would:
// starts COMMAND LINE, and whenever its window's default button (control 1: 「次へ」,
// 「インストール」, 「完了」, 「アンインストール」, 「閉じる」) is enabled, clears any ticked check
// box (so that the finish page starts nothing) and clicks it, until the program ends. A page is
// acted on only once it has settled: NSIS enables the button of its progress page a moment before
// it turns to the next page, within one message, so a page seen half-way is looked at again after
// the installer's window has handled what it was handling. Prints each
// window title and button caption it met, in UTF-8, and exits with the program's exit code
// (124 when it did not end within two minutes, 125 when it could not be started).
// Usage: installer_driver COMMAND LINE...
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "command_line.h"

namespace {

std::string Utf8(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), length, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

struct Search {
    DWORD process;
    HWND found;
};

// The visible top-level window of the process that has an enabled, visible control 1.
BOOL CALLBACK FindPage(HWND window, LPARAM data) {
    // The search comes as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    HWND button = GetDlgItem(window, 1);
    if (owner == search->process && IsWindowVisible(window) != 0 && button != nullptr &&
        IsWindowVisible(button) != 0 && IsWindowEnabled(button) != 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK AddVisible(HWND control, LPARAM data) {
    if (IsWindowVisible(control) != 0) {
        // The list comes as an integer.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(control);
    }
    return TRUE;
}

// What tells one page from the next: the default button's caption and state, and the visible
// controls (a new page brings controls of its own).
struct Page {
    std::wstring caption;
    bool enabled = false;
    std::vector<HWND> controls;
    bool operator==(const Page&) const = default;
};

Page PageOf(HWND window) {
    Page page;
    HWND button = GetDlgItem(window, 1);
    page.caption = TextOf(button);
    page.enabled = IsWindowEnabled(button) != 0;
    EnumChildWindows(window, AddVisible, reinterpret_cast<LPARAM>(&page.controls));
    return page;
}

BOOL CALLBACK ClearCheckBox(HWND control, LPARAM) {
    wchar_t kind[32] = {};
    GetClassNameW(control, kind, 32);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    if (std::wstring(kind) == L"Button" && (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) &&
        IsWindowVisible(control) != 0 && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        std::printf("clear: %s\n", Utf8(TextOf(control)).c_str());
        SendMessageW(control, BM_CLICK, 0, 0);
    }
    return TRUE;
}

}  // namespace

int main() {
    std::wstring command = CommandLineAfterProgramName();
    if (command.empty()) {
        std::fputs("usage: installer_driver COMMAND LINE...\n", stderr);
        return 2;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == 0) {
        std::fprintf(stderr, "cannot start the program, error %lu\n", GetLastError());
        return 125;
    }
    std::set<std::wstring> seen;
    const ULONGLONG deadline = GetTickCount64() + 120000;
    DWORD waited = WAIT_TIMEOUT;
    while ((waited = WaitForSingleObject(process.hProcess, 300)) == WAIT_TIMEOUT &&
           GetTickCount64() < deadline) {
        Search search{process.dwProcessId, nullptr};
        EnumWindows(FindPage, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            continue;
        }
        // Once the installer's thread has answered, it is between two messages: a page that is
        // the same before and after is not one it was turning away from.
        const Page seen_first = PageOf(search.found);
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer) == 0 ||
            !(PageOf(search.found) == seen_first)) {
            continue;
        }
        const std::wstring title = TextOf(search.found);
        if (seen.insert(title).second) {
            std::printf("window: %s\n", Utf8(title).c_str());
        }
        EnumChildWindows(search.found, ClearCheckBox, 0);
        HWND button = GetDlgItem(search.found, 1);
        std::printf("click: %s\n", Utf8(TextOf(button)).c_str());
        std::fflush(stdout);
        SendMessageW(button, BM_CLICK, 0, 0);
    }
    if (waited == WAIT_TIMEOUT) {
        std::fputs("the program did not end within two minutes\n", stderr);
        TerminateProcess(process.hProcess, 124);
        return 124;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
