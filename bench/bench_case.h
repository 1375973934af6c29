#pragma once

#include <benchmark/benchmark.h>
#include <string>

namespace bench {

// Registers a case timed in milliseconds of real time: `iterations` runs in each of `repetitions`,
// only the aggregates reported (the median is the figure).
template <class F, class... A>
void registerCase(const std::string& name, int iterations, int repetitions, F f, A... args) {
    benchmark::RegisterBenchmark(name.c_str(), f, args...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

// The same for a case that times itself (State::SetIterationTime), for work between the actions it
// must not count: the event loop run between two keys, a setup per run.
template <class F, class... A>
void registerTimedCase(const std::string& name, int iterations, int repetitions, F f, A... args) {
    benchmark::RegisterBenchmark(name.c_str(), f, args...)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace bench
