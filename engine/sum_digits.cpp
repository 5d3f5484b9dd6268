#include "sum_digits.h"

#include <cstddef>
#include <limits>

#include "errors.h"

namespace fortune {

namespace {

constexpr std::int32_t Int16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int32_t Int16Min = std::numeric_limits<std::int16_t>::min();

std::int32_t CharacterValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'\uFF10' && unit <= u'\uFF19') {
        return unit - u'\uFF10';
    }
    return 0;
}

std::int32_t DecimalDigitSum(std::int32_t value) {
    std::int32_t sum = 0;
    for (; value > 0; value /= 10) {
        sum += value % 10;
    }
    return sum;
}

// Repeated digit sums until the total is below 10 or a master number.
std::int32_t Reduce(std::int32_t total) {
    while (total >= 10 && total != 11 && total != 22) {
        total = DecimalDigitSum(total);
    }
    return total;
}

}  // namespace

// The recursive definition takes one character off per level and adds on the way back up, so the
// total is accumulated from the end of the text towards its start: the level holding text[k..]
// adds the value of the character before it (the caller's carried at the top) to what comes back,
// checks the 16-bit range, and reduces when its text is fullLength long. This loop visits those
// levels in the same order.
DestinyNumber SumDigits(std::int16_t fullLength, std::u16string_view text, std::int16_t carried) {
    const std::size_t length = text.size();
    if (length == 0) {
        return carried;
    }
    std::int32_t result = CharacterValue(text[length - 1]);
    for (std::size_t k = length; k-- > 0;) {
        result += k > 0 ? CharacterValue(text[k - 1]) : carried;
        if (result > Int16Max || result < Int16Min) {
            throw OverflowError(OverflowError::Cause::DigitTotalTooLarge);
        }
        if (fullLength > 0 && length - k == static_cast<std::size_t>(fullLength)) {
            result = Reduce(result);
        }
    }
    return static_cast<DestinyNumber>(result);
}

}  // namespace fortune
