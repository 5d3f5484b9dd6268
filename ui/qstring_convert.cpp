/*
 * Both directions copy by explicit length, so embedded null units survive and the result outlives
 * its source.
 */
#include "qstring_convert.h"

#include <QStringView>

namespace unmei {

QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

std::u16string ToU16String(const QString& text) {
    return text.toStdU16String();
}

}  // namespace unmei
