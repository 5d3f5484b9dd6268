// AppendLine: the one way every multi-line text of the engine is built.
#pragma once

#include <string>
#include <string_view>

namespace fortune {

// Extends target by text and CR LF; without a text, by CR LF alone. Never edits what is there.
void AppendLine(std::u16string& target, std::u16string_view text = {});

// The same for a text given in two pieces: extends target by lead, text and CR LF.
void AppendLine(std::u16string& target, std::u16string_view lead, std::u16string_view text);

}  // namespace fortune
