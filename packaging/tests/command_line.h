// SPDX-License-Identifier: MIT
// The command line of the running Windows program after its own name, as given (quotes and all),
// for the test programs that pass it on whole; empty when nothing follows the name.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring CommandLineAfterProgramName() {
    const std::wstring line = GetCommandLineW();
    const bool quoted = !line.empty() && line[0] == L'"';
    std::size_t start = quoted ? line.find(L'"', 1) : line.find(L' ');
    if (start == std::wstring::npos) {
        return {};
    }
    start = line.find_first_not_of(L' ', start + (quoted ? 1 : 0));
    return start == std::wstring::npos ? std::wstring() : line.substr(start);
}
