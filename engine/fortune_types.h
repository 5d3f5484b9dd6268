// SPDX-License-Identifier: MIT
// The value types that the fortune engine hands to its callers.
#pragma once

#include <cstdint>
#include <string>

namespace fortune {

// 0 when the digits of a text add up to 0; otherwise 1 to 9, 11 or 22.
using DestinyNumber = std::int16_t;

// The multi-line fortune text shown to the user; every line ends with CR LF.
using FortuneReport = std::u16string;

}  // namespace fortune
