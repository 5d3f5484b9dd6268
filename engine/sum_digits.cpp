// SPDX-License-Identifier: MIT
#include "sum_digits.h"

#include <cstddef>
#include <limits>

#include "errors.h"

namespace fortune {

namespace {

constexpr std::int32_t Int16Max = std::numeric_limits<std::int16_t>::max();

std::int64_t ValueOfRange(std::u16string_view units) {
    // "0"-"9" and U+FF10-U+FF19 count their digit, everything else 0. Blocks are short enough
    // for 16-bit sums never to wrap, which lets the inner loop run on wide vector lanes.
    constexpr std::size_t Block = 4096;
    std::uint64_t sum = 0;
    for (std::size_t start = 0; start < units.size(); start += Block) {
        const std::u16string_view block = units.substr(start, Block);
        std::uint16_t blockSum = 0;
        for (const char16_t unit : block) {
            const auto ascii = static_cast<std::uint16_t>(unit - u'0');
            const auto fullWidth = static_cast<std::uint16_t>(unit - u'\uFF10');
            blockSum = static_cast<std::uint16_t>(blockSum + (ascii < 10u ? ascii : 0u) +
                                                  (fullWidth < 10u ? fullWidth : 0u));
        }
        sum += blockSum;
    }
    return static_cast<std::int64_t>(sum);
}

// A partial total can only leave the 16-bit range upwards: character values are never negative,
// and the one value that can be, carried, is added to a total of at least 0.
std::int32_t Checked16(std::int64_t total) {
    if (total > Int16Max) {
        throw OverflowError(OverflowError::Cause::DigitTotalTooLarge);
    }
    return static_cast<std::int32_t>(total);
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

// The recursive definition takes one character off per level and adds on the way back up: the
// level holding text[k..] returns the values of text[k-1..] (the caller's carried in place of
// text[-1] at the top), checks each partial total against the 16-bit range, and reduces its total
// when its own text is fullLength long. Character values are never negative, so the partial totals
// grow monotonically between the reducing level and the top, and checking the last total of each
// stretch is checking them all.
DestinyNumber SumDigits(std::int16_t fullLength, std::u16string_view text, std::int16_t carried) {
    const std::size_t length = text.size();
    if (length == 0) {
        return carried;
    }
    const bool reduces = fullLength > 0 && static_cast<std::size_t>(fullLength) <= length;
    const std::size_t reducingLevel = reduces ? length - static_cast<std::size_t>(fullLength) : 0;

    std::int32_t result = 0;
    if (reduces && reducingLevel > 0) {
        const std::int32_t inner = Checked16(ValueOfRange(text.substr(reducingLevel - 1)));
        const std::int64_t below = ValueOfRange(text.substr(0, reducingLevel - 1));
        result = Checked16(Checked16(Reduce(inner) + below) + std::int64_t{carried});
    } else {
        result = Checked16(Checked16(ValueOfRange(text)) + std::int64_t{carried});
        if (reduces) {
            result = Reduce(result);
        }
    }
    return static_cast<DestinyNumber>(result);
}

}  // namespace fortune
