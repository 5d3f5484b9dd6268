// The one crossing between the engine's UTF-16 strings and Qt's QString; code units pass unchanged.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace unmei {

QString ToQString(std::u16string_view text);
std::u16string ToU16String(const QString& text);

}  // namespace unmei
