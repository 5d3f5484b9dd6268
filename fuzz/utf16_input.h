// SPDX-License-Identifier: MIT
// Turns fuzzer bytes into UTF-16 code units so that every unit, lone surrogates included, can
// appear while ASCII digits and separators stay one byte each and easy for the fuzzer to find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_input {

// Reads bytes from the front of the input, yielding zeros once it runs out.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return empty() ? 0 : data_[pos_++]; }
    std::uint16_t Word() {
        const auto low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }

    // A byte below 0x80 is that ASCII unit; any other byte is followed by a full little-endian
    // unit.
    std::u16string Units(std::size_t maxUnits) {
        std::u16string units;
        while (!empty() && units.size() < maxUnits) {
            const std::uint8_t lead = Byte();
            units.push_back(lead < 0x80 ? char16_t{lead} : static_cast<char16_t>(Word()));
        }
        return units;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz_input
