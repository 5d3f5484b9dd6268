// SPDX-License-Identifier: MIT
// Test helper: prints the fortune report of its argument, as UTF-8, exactly as the engine makes it.
#include <QByteArray>
#include <QString>
#include <cstdio>

#include "form1.h"
#include "fortune.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: print_report BIRTH_DATE\n", stderr);
        return 2;
    }
    const auto result = fortune::ComputeFortune(unmei::ToU16String(QString::fromUtf8(argv[1])));
    const QByteArray report = unmei::ToQString(result.report).toUtf8();
    std::fwrite(report.constData(), 1, static_cast<std::size_t>(report.size()), stdout);
    return 0;
}
