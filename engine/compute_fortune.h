// ComputeFortune: a birth-date text to its destiny number and fortune report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fortune_types.h"

namespace fortune {

// The longest birth-date text, in UTF-16 code units, that ComputeFortune takes: its length must
// fit the 16-bit full length that SumDigits counts with.
inline constexpr std::size_t MaxBirthDateLength =
    static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());

struct FortuneResult {
    DestinyNumber number = 0;
    std::u16string numberText;  // plain decimal text, empty when number is 0
    FortuneReport report;       // empty when number is 0
};

// Returns the destiny number of birthDate and, when it is not 0, the number's text and the
// fortune report: the birth date, the number and its guardian star on one line each, an empty
// line, the heading 『運勢』 and the number's reading, every line ended by CR LF. Any text is
// accepted and repeated unchanged; only its digits count, as SumDigits counts them with the
// whole text as fullLength and 0 carried. Raises OverflowError(TextTooLong) for a text longer than
// MaxBirthDateLength (32,767) code units, passes on OverflowError(DigitTotalTooLarge) from
// SumDigits and would pass on the catalogue's SubscriptOutOfRangeError, which no number of
// SumDigits causes; raises std::bad_alloc when memory runs out. Example:
// ComputeFortune(u"1975/03/21") has number 1, numberText u"1" and a report of 27 lines that begins
// u"生年月日:1975/03/21\r\n運命数:1\r\n守護星:王冠星 \r\n"; ComputeFortune(u"abc") has number 0, an
// empty numberText and an empty report.
FortuneResult ComputeFortune(std::u16string_view birthDate);

}  // namespace fortune
