// ComputeFortune: a birth-date text to its destiny number and fortune report.
#pragma once

#include <string>
#include <string_view>

#include "fortune_types.h"

namespace fortune {

struct FortuneResult {
    DestinyNumber number = 0;
    std::u16string numberText;  // plain decimal text, empty when number is 0
    FortuneReport report;       // empty when number is 0
};

// Any text is accepted and used unchanged. Raises OverflowError(TextTooLong) for a text longer
// than 32,767 code units and passes on every error of SumDigits and the catalogue.
FortuneResult ComputeFortune(std::u16string_view birthDate);

}  // namespace fortune
