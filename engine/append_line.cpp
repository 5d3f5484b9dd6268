// SPDX-License-Identifier: MIT
#include "append_line.h"

namespace fortune {

// Passes an empty lead, so both overloads share the one body below.
void AppendLine(std::u16string& target, std::u16string_view text) {
    AppendLine(target, {}, text);
}

void AppendLine(std::u16string& target, std::u16string_view lead, std::u16string_view text) {
    // The 2 is CR LF; reserving first lets a failed allocation throw before target changes.
    target.reserve(target.size() + lead.size() + text.size() + 2);
    target.append(lead).append(text).append(u"\r\n");
}

}  // namespace fortune
