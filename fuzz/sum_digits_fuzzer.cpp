// SPDX-License-Identifier: MIT
// Holds fortune::SumDigits to the literal recursive model on short texts with any fullLength and
// any carried value: both must give the same number, or both the same overflow error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "fortune.h"
#include "literal_sum_digits.h"
#include "utf16_input.h"

namespace {

constexpr std::size_t MaxUnits = 64;

struct Outcome {
    std::optional<std::int16_t> number;  // empty when the call raised the overflow error
};

template <typename Call>
Outcome Run(Call call) {
    try {
        return {call()};
    } catch (const fortune::OverflowError& error) {
        if (error.cause() != fortune::OverflowError::Cause::DigitTotalTooLarge) {
            std::fprintf(stderr, "overflow error with the wrong cause\n");
            std::abort();
        }
        return {std::nullopt};
    }
}

void Print(const char* who, const Outcome& outcome) {
    if (outcome.number) {
        std::fprintf(stderr, "%s: %d\n", who, *outcome.number);
    } else {
        std::fprintf(stderr, "%s: overflow error\n", who);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input::ByteReader input(data, size);
    const auto fullLength = static_cast<std::int16_t>(input.Word());
    const auto carried = static_cast<std::int16_t>(input.Word());
    const std::u16string text = input.Units(MaxUnits);

    const Outcome engine = Run([&] { return fortune::SumDigits(fullLength, text, carried); });
    const Outcome model = Run([&] { return literal_model::SumDigits(fullLength, text, carried); });
    if (engine.number != model.number) {
        std::fprintf(stderr, "SumDigits(%d, <%zu units>, %d) differs from the model\n", fullLength,
                     text.size(), carried);
        Print("engine", engine);
        Print("model", model);
        std::abort();
    }
    return 0;
}
