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

    GuardianStarSlot() noexcept { units_.fill(u' '); }
    explicit GuardianStarSlot(std::u16string_view name) noexcept;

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

struct FortuneCatalogue {
    CatalogueTable<GuardianStarSlot> GuardianStars;
    CatalogueTable<std::u16string> Readings;
};

// Fills slots 1 to 9, 11 and 22 of both tables; every other slot stays unfilled.
FortuneCatalogue BuildCatalogue();

}  // namespace fortune
