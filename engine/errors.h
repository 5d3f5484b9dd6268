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

    explicit OverflowError(Cause cause);

    Cause cause() const noexcept { return cause_; }

private:
    Cause cause_;
};

// A catalogue index outside 0 to 22.
class SubscriptOutOfRangeError : public std::out_of_range {
public:
    explicit SubscriptOutOfRangeError(int index);

    int index() const noexcept { return index_; }

private:
    int index_;
};

}  // namespace fortune
