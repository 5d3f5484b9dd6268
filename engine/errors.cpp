// SPDX-License-Identifier: MIT
#include "errors.h"

#include <string>

namespace fortune {

namespace {

// Every cause but TextTooLong gets the digit-total text, so a new Cause needs its own branch here.
const char* DescribeOverflow(OverflowError::Cause cause) {
    return cause == OverflowError::Cause::TextTooLong
               ? "text longer than 32767 code units"
               : "digit total outside the 16-bit signed range";
}

}  // namespace

OverflowError::OverflowError(Cause cause)
    : std::overflow_error(DescribeOverflow(cause)), cause_(cause) {}

// The index goes into the message and is also kept as a number, so callers need not parse what().
SubscriptOutOfRangeError::SubscriptOutOfRangeError(int index)
    : std::out_of_range("catalogue index " + std::to_string(index) + " outside 0..22"),
      index_(index) {}

}  // namespace fortune
