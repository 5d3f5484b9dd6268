// SumDigits: the digit total of a text, reduced to a destiny number.
#pragma once

#include <cstdint>
#include <string_view>

#include "fortune_types.h"

namespace fortune {

// carried plus the values of the characters of text ("0"-"9" and U+FF10-U+FF19 count their digit,
// everything else 0), reduced by repeated digit sums to below 10, 11 or 22 at the level whose text
// is fullLength code units long, exactly as the level-by-level recursive definition does.
// Raises OverflowError(DigitTotalTooLarge) where a partial total leaves the 16-bit signed range.
// Runs in linear time with constant memory and stack.
DestinyNumber SumDigits(std::int16_t fullLength, std::u16string_view text, std::int16_t carried);

}  // namespace fortune
