// SPDX-License-Identifier: MIT
// Holds a file open as a program that reads it would, sharing neither writing nor deletion, until
// it is ended: the file then can't be deleted or written over, as on Windows a file in use can't
// (Wine leaves a running program's own files free, but keeps to the sharing of an open file).
// Prints "held" once the file is open; exits with 1 when it can't be opened.
// Usage: file_holder FILE
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    // The command line after the holder's own name, as given.
    std::wstring path = GetCommandLineW();
    const bool quoted = !path.empty() && path[0] == L'"';
    std::size_t start = quoted ? path.find(L'"', 1) + 1 : path.find(L' ');
    start = path.find_first_not_of(L' ', start);
    if (start == std::wstring::npos) {
        std::fputs("usage: file_holder FILE\n", stderr);
        return 2;
    }
    path = path.substr(start);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the file, error %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(INFINITE);
    CloseHandle(file);
    return 0;
}
