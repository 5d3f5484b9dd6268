#include <benchmark/benchmark.h>

#include <string>

#include "fortune.h"

namespace {

// A birth date repeated up to the given length: digits, separators and a total that stays in range.
std::u16string BirthDateText(std::size_t length) {
    const std::u16string unit = u"1975/03/21";
    std::u16string text;
    while (text.size() < length) {
        text += unit;
    }
    text.resize(length);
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
