// SPDX-License-Identifier: MIT
// Holds a file open as a program that reads it would, sharing neither writing nor deletion, until
// it is ended: the file then can't be deleted or written over, as on Windows a file in use can't
// (Wine leaves a running program's own files free, but keeps to the sharing of an open file).
// Prints "held" once the file is open; exits with 1 when it can't be opened.
// Usage: file_holder FILE
#include <windows.h>

#include <cstdio>
#include <string>

#include "command_line.h"

int main() {
    const std::wstring path = CommandLineAfterProgramName();
    if (path.empty()) {
        std::fputs("usage: file_holder FILE\n", stderr);
        return 2;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the file, error %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    // The file stays held until the holder is ended.
    Sleep(INFINITE);
}
