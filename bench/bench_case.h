#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace bench {

// The fastest and the slowest repetition beside the median and the mean, so a range is one of runs
// and not only of medians.
inline benchmark::internal::Benchmark* withRange(benchmark::internal::Benchmark* b) {
    return b
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// Registers a case timed in milliseconds of real time: `iterations` runs in each of `repetitions`,
// only the aggregates reported (the median is the figure; the fastest and slowest repetition beside it).
template <class F, class... A>
void registerCase(const std::string& name, int iterations, int repetitions, F f, A... args) {
    withRange(benchmark::RegisterBenchmark(name.c_str(), f, args...)
                  ->Unit(benchmark::kMillisecond)
                  ->UseRealTime()
                  ->Iterations(iterations)
                  ->Repetitions(repetitions)
                  ->ReportAggregatesOnly(true));
}

// The same for a case that times itself (State::SetIterationTime), for work between the actions it
// must not count: the event loop run between two keys, a setup per run.
template <class F, class... A>
void registerTimedCase(const std::string& name, int iterations, int repetitions, F f, A... args) {
    withRange(benchmark::RegisterBenchmark(name.c_str(), f, args...)
                  ->Unit(benchmark::kMillisecond)
                  ->UseManualTime()
                  ->Iterations(iterations)
                  ->Repetitions(repetitions)
                  ->ReportAggregatesOnly(true));
}

} // namespace bench
