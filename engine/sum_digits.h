// SPDX-License-Identifier: MIT
// SumDigits: the digit total of a text, reduced to a destiny number.
#pragma once

#include <cstdint>
#include <string_view>

#include "fortune_types.h"

namespace fortune {

// Returns carried plus the values of the characters of text ("0"-"9" and U+FF10-U+FF19 count their
// digit, everything else 0), reduced by repeated digit sums to below 10, 11 or 22 at the level
// whose text is fullLength code units long, exactly as the level-by-level recursive definition
// does; with no such level nothing is reduced, and an empty text returns carried.
// Raises OverflowError(DigitTotalTooLarge) where a partial total leaves the 16-bit signed range,
// as 3,641 nines do. Runs in linear time with constant memory and stack.
// Examples: SumDigits(10, u"1975/03/21", 0) is 1 (28, then 10, then 1); SumDigits(2, u"29", 0)
// is the master number 11; SumDigits(3, u"abc", 0) is 0; SumDigits(9, u"99", 0) is 18, since
// no level's text is 9 code units long.
DestinyNumber SumDigits(std::int16_t fullLength, std::u16string_view text, std::int16_t carried);

}  // namespace fortune
