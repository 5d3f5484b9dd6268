#include "append_line.h"

namespace fortune {

void AppendLine(std::u16string& target, std::u16string_view text) {
    target.reserve(target.size() + text.size() + 2);
    target.append(text);
    target.append(u"\r\n");
}

}  // namespace fortune
