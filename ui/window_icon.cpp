/*
 * Gathers the PNG resources named for 16, 32 and 48 into one QIcon.
 */
#include "window_icon.h"

namespace unmei {

QIcon WindowIcon() {
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        icon.addFile(QStringLiteral(":/icons/unmei-%1.png").arg(QLatin1String(size)));
    }
    return icon;
}

}  // namespace unmei
