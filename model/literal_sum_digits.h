// SPDX-License-Identifier: MIT
// The destiny-number reduction written the way it is defined, level by level: each level copies
// its text, recurses on the tail, adds its carried value with a 16-bit range check and reduces
// when its text is fullLength long. Slow and stack-hungry on purpose: it is the yardstick that
// the tests, the fuzzer and the benchmark hold fortune::SumDigits against, not something to ship.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "errors.h"

namespace literal_model {

// The value of a one-character text read as the number it begins with: a digit, half-width or
// full-width, gives its value; anything else does not begin with a number and gives 0.
inline std::int16_t CharacterValue(std::u16string_view oneCharacter) {
    const char16_t unit = oneCharacter.empty() ? u'\0' : oneCharacter.front();
    if (unit >= u'0' && unit <= u'9') {
        return static_cast<std::int16_t>(unit - u'0');
    }
    if (unit >= u'\uFF10' && unit <= u'\uFF19') {
        return static_cast<std::int16_t>(unit - u'\uFF10');
    }
    return 0;
}

// 16-bit signed addition that raises the engine's overflow error outside -32,768 to 32,767.
inline std::int16_t AddChecked(std::int16_t a, std::int16_t b) {
    const std::int32_t sum = std::int32_t{a} + std::int32_t{b};
    if (sum > std::numeric_limits<std::int16_t>::max() ||
        sum < std::numeric_limits<std::int16_t>::min()) {
        throw fortune::OverflowError(fortune::OverflowError::Cause::DigitTotalTooLarge);
    }
    return static_cast<std::int16_t>(sum);
}

// 32-bit length converted to 16 bits, raising the overflow error when it does not fit.
inline std::int16_t LengthAsInt16(std::size_t length) {
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        throw fortune::OverflowError(fortune::OverflowError::Cause::TextTooLong);
    }
    return static_cast<std::int16_t>(length);
}

// Decimal text of a value with a blank where the sign of a negative value would stand.
inline std::u16string SignedDecimalText(std::int16_t value) {
    const std::string ascii = (value < 0 ? "" : " ") + std::to_string(value);
    return {ascii.begin(), ascii.end()};
}

inline std::int16_t SumDigits(std::int16_t fullLength, std::u16string_view text,
                              std::int16_t carried) {
    const std::u16string copy(text);
    const auto length = static_cast<std::int32_t>(copy.size());
    if (length < 1) {
        return carried;
    }
    const std::u16string first = copy.substr(0, 1);
    const std::u16string tail = copy.substr(1, static_cast<std::size_t>(length - 1));
    const std::int16_t value = CharacterValue(first);
    std::int16_t result = SumDigits(fullLength, tail, value);
    result = AddChecked(result, carried);
    if (length != std::int32_t{fullLength}) {
        return result;
    }
    while (result >= 10 && result != 11 && result != 22) {
        const std::u16string digits = SignedDecimalText(result).substr(1);
        result = SumDigits(LengthAsInt16(digits.size()), digits, 0);
    }
    return result;
}

}  // namespace literal_model
