// SPDX-License-Identifier: MIT
// The guardian stars and readings of the destiny numbers, built afresh for each computation.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "errors.h"

namespace fortune {

// A guardian star's name, left-aligned and padded with blanks to exactly four code units.
class GuardianStarSlot {
public:
    static constexpr std::size_t Width = 4;

    // An unfilled slot: four blanks.
    GuardianStarSlot() noexcept { units_.fill(u' '); }
    // A slot holding the first four code units of name, padded with blanks (U+0020) when name is
    // shorter. Example: GuardianStarSlot(u"王冠星").view() is u"王冠星 ".
    explicit GuardianStarSlot(std::u16string_view name) noexcept;

    // The slot's exactly four code units, valid as long as the slot lives.
    std::u16string_view view() const noexcept { return {units_.data(), units_.size()}; }
    operator std::u16string_view() const noexcept { return view(); }

private:
    std::array<char16_t, Width> units_{};
};

// 23 slots indexed directly by the destiny number; at() refuses any other index before reading.
template <typename Slot>
class CatalogueTable {
public:
    static constexpr int Size = 23;

    // The slot of destiny number n, filled or not. Raises SubscriptOutOfRangeError(n) for an n
    // outside 0 to 22, before any slot is read.
    const Slot& at(int n) const { return slots_[Checked(n)]; }
    Slot& at(int n) { return slots_[Checked(n)]; }

private:
    static std::size_t Checked(int n) {
        if (static_cast<unsigned>(n) >= static_cast<unsigned>(Size)) {
            throw SubscriptOutOfRangeError(n);
        }
        return static_cast<std::size_t>(n);
    }

    std::array<Slot, Size> slots_{};
};

// The two tables of the catalogue. A filled Readings slot is a sequence of lines, each ended by
// CR LF; an unfilled one is empty.
struct FortuneCatalogue {
    CatalogueTable<GuardianStarSlot> GuardianStars;
    CatalogueTable<std::u16string> Readings;
};

// Returns a new catalogue whose slots 1 to 9, 11 and 22 are filled in both tables; every other
// slot stays unfilled (four blanks, an empty reading). Raises only std::bad_alloc.
// Example: BuildCatalogue().GuardianStars.at(22).view() is u"大幸運星".
FortuneCatalogue BuildCatalogue();

}  // namespace fortune
