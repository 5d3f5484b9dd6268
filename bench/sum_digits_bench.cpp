// fortune::SumDigits against the literal recursive model at a few text lengths, printed as one
// ratio per length after the usual Google Benchmark table. The model recurses once per code unit,
// so the lengths stay small enough for the default stack.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fortune.h"
#include "literal_sum_digits.h"

namespace {

constexpr std::int64_t Lengths[] = {10, 100, 1000};

std::u16string BirthDates(std::size_t length) {
    const std::u16string date = u"1975/03/21";
    std::u16string text;
    while (text.size() < length) {
        text += date;
    }
    text.resize(length);
    return text;
}

template <std::int16_t (*Sum)(std::int16_t, std::u16string_view, std::int16_t)>
void BM_Sum(benchmark::State& state) {
    const std::u16string text = BirthDates(static_cast<std::size_t>(state.range(0)));
    const auto fullLength = static_cast<std::int16_t>(text.size());
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(Sum(fullLength, text, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SumDigits(benchmark::State& state) {
    BM_Sum<fortune::SumDigits>(state);
}
void BM_LiteralModel(benchmark::State& state) {
    BM_Sum<literal_model::SumDigits>(state);
}

void WithLengths(benchmark::internal::Benchmark* benchmark) {
    for (const std::int64_t length : Lengths) {
        benchmark->Arg(length);
    }
}

BENCHMARK(BM_SumDigits)->Apply(WithLengths);
BENCHMARK(BM_LiteralModel)->Apply(WithLengths);

// A run that measured nothing. Google Benchmark 1.8 replaced a run's error_occurred (Debian 12
// has 1.7) with skipped (Debian 13 has 1.9), whose value-initialized state is NotSkipped.
template <typename Run>
bool Skipped(const Run& run) {
    if constexpr (requires { run.skipped; }) {
        return run.skipped != decltype(run.skipped){};
    } else {
        return run.error_occurred;
    }
}

// Prints the table as usual and keeps each run's time per call; the median wins when
// --benchmark_repetitions asks for aggregates.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (Skipped(run)) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration) {
                const std::string key = run.run_name.function_name + "/" + run.run_name.args;
                if (median || nanoseconds_.count(key) == 0) {
                    nanoseconds_[key] = run.GetAdjustedRealTime() *
                                        benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit);
                }
            }
        }
    }

    void PrintRatios() const {
        std::printf("\n%8s %16s %16s %10s\n", "length", "SumDigits ns", "literal ns", "ratio");
        for (const std::int64_t length : Lengths) {
            const std::string arg = std::to_string(length);
            const auto loop = nanoseconds_.find("BM_SumDigits/" + arg);
            const auto model = nanoseconds_.find("BM_LiteralModel/" + arg);
            if (loop == nanoseconds_.end() || model == nanoseconds_.end()) {
                continue;
            }
            std::printf("%8lld %16.1f %16.1f %9.0fx\n", static_cast<long long>(length),
                        loop->second, model->second, model->second / loop->second);
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
