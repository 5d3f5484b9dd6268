// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <string>

#include "fortune.h"

namespace {

// A birth date padded with zeros to the given length: every unit a digit, the total still 28.
std::u16string BirthDateText(std::size_t length) {
    std::u16string text = u"1975/03/21";
    text.resize(length, u'0');
    return text;
}

void BM_ComputeFortune(benchmark::State& state) {
    const std::u16string text = BirthDateText(static_cast<std::size_t>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(fortune::ComputeFortune(text));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ComputeFortune)->Arg(10)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace
