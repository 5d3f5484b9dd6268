// SPDX-License-Identifier: MIT
// The Japanese prose of the readings, one record per destiny number, as constants.
#pragma once

#include <array>
#include <string_view>

#include "fortune_types.h"

namespace fortune {

// The body of each line of a reading, without its leading ideographic space or fixed prefix;
// the catalogue builder adds those. compatibilityRemark is empty for numbers without one.
struct ReadingText {
    DestinyNumber number;
    std::u16string_view image;
    std::u16string_view appearanceLooks;
    std::u16string_view appearanceBuild;
    std::u16string_view character;
    std::u16string_view love;
    std::u16string_view compatibilityRemark;
    std::u16string_view plusPartners;
    std::u16string_view minusPartners;
    std::u16string_view occupations;
    std::u16string_view occupationsMen;
    std::u16string_view occupationsWomen;
    std::u16string_view money;
    std::u16string_view famousMen;
    std::u16string_view famousWomen;
};

// In catalogue order: 1 to 9, 11, 22.
extern const std::array<ReadingText, 11> ReadingTexts;

}  // namespace fortune
