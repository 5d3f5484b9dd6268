// A literal, level-by-level transcription of the recursive digit-sum definition, used as the
// reference that SumDigits must agree with. Deliberately naive: one call and one copy per level.
#pragma once

#include <cstdint>
#include <string>

#include "errors.h"

namespace fortune::testing {

inline std::int16_t AddChecked16(std::int16_t a, std::int16_t b) {
    const int sum = a + b;
    if (sum > INT16_MAX || sum < INT16_MIN) {
        throw OverflowError(OverflowError::Cause::DigitTotalTooLarge);
    }
    return static_cast<std::int16_t>(sum);
}

// The number a one-character text begins with: its digit for ASCII and full-width digits, else 0.
inline std::int16_t OneCharacterValue(const std::u16string& one) {
    const char16_t c = one.at(0);
    if (c >= u'0' && c <= u'9') {
        return static_cast<std::int16_t>(c - u'0');
    }
    if (c >= u'\uFF10' && c <= u'\uFF19') {
        return static_cast<std::int16_t>(c - u'\uFF10');
    }
    return 0;
}

inline std::int16_t RecursiveSumDigits(std::int16_t fullLength, std::u16string text,
                                       std::int16_t carried) {
    const std::u16string copy = text;
    if (copy.empty()) {
        return carried;
    }
    const std::u16string first = copy.substr(0, 1);
    const std::int32_t tailLength = static_cast<std::int32_t>(copy.size()) - 1;
    const std::u16string tail = copy.substr(copy.size() - static_cast<std::size_t>(tailLength));
    std::int16_t result = RecursiveSumDigits(fullLength, tail, OneCharacterValue(first));
    result = AddChecked16(result, carried);
    if (static_cast<std::int32_t>(copy.size()) != static_cast<std::int32_t>(fullLength)) {
        return result;
    }
    while (result >= 10 && result != 11 && result != 22) {
        const std::string signedForm = " " + std::to_string(result);
        const std::u16string digits(signedForm.begin() + 1, signedForm.end());
        result = RecursiveSumDigits(static_cast<std::int16_t>(digits.size()), digits, 0);
    }
    return result;
}

}  // namespace fortune::testing
