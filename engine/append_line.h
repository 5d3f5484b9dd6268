// SPDX-License-Identifier: MIT
// AppendLine: the one way every multi-line text of the engine is built.
#pragma once

#include <string>
#include <string_view>

namespace fortune {

// Returns nothing: extends target by text and CR LF, or without a text by CR LF alone, and never
// edits what target already holds. Raises only what a growing std::u16string raises
// (std::bad_alloc, std::length_error), and then leaves target as it was.
// Example: AppendLine(s, u"『運勢』") appends u"『運勢』\r\n"; AppendLine(s) appends u"\r\n".
void AppendLine(std::u16string& target, std::u16string_view text = {});

// The same for a line given in two pieces: extends target by lead, text and CR LF.
// Example: AppendLine(s, u"運命数:", u"1") appends u"運命数:1\r\n".
void AppendLine(std::u16string& target, std::u16string_view lead, std::u16string_view text);

}  // namespace fortune
