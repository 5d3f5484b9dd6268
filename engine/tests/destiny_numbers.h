// SPDX-License-Identifier: MIT
// The destiny numbers whose slots the catalogue fills, and which of their readings open the
// compatibility section with a general remark: the facts the engine tests check against.
#pragma once

#include <algorithm>
#include <array>

#include "fortune_types.h"

namespace fortune::testing {

inline constexpr std::array<DestinyNumber, 11> FilledNumbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 22};

inline constexpr std::array<DestinyNumber, 4> NumbersWithRemark = {2, 5, 8, 11};

constexpr bool HasCompatibilityRemark(int n) {
    return std::find(NumbersWithRemark.begin(), NumbersWithRemark.end(), n) !=
           NumbersWithRemark.end();
}

}  // namespace fortune::testing
