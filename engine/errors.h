// SPDX-License-Identifier: MIT
// The two errors the fortune engine raises; callers tell the cause of an overflow by cause().
#pragma once

#include <stdexcept>

namespace fortune {

class OverflowError : public std::overflow_error {
public:
    enum class Cause {
        TextTooLong,         // a text longer than 32,767 code units
        DigitTotalTooLarge,  // a digit total outside the 16-bit signed range
    };

    // An error of the given cause; what() names the cause in English.
    explicit OverflowError(Cause cause);

    // Which of the two limits was passed.
    Cause cause() const noexcept { return cause_; }

private:
    Cause cause_;
};

// A catalogue index outside 0 to 22.
class SubscriptOutOfRangeError : public std::out_of_range {
public:
    // An error about index; what() reads, for 23, "catalogue index 23 outside 0..22".
    explicit SubscriptOutOfRangeError(int index);

    // The index that was refused.
    int index() const noexcept { return index_; }

private:
    int index_;
};

}  // namespace fortune
