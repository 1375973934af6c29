// ledger_bench: every case runs twice, as the application runs it ("/path") and as the same SQL
// statement alone through the Firebird layer ("/sql"). At the end, a table gives each case's median,
// the ratio path/sql and the goal.
//   LEDGER_BENCH_DB=FILE ledger_bench [--db=FILE] [--benchmark_filter=REGEX] [other Google Benchmark flags]
#include "bench/bench_support.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

class MedianTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[QString::fromStdString(run.run_name.function_name)] =
                    run.GetAdjustedRealTime() * multiplier(run.time_unit);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %7s  %s\n", "case", "path (ms)", "sql (ms)", "ratio", "goal");
        std::map<QString, std::pair<double, double>> cases;
        for (const auto& [name, ms] : medians_) {
            const int slash = int(name.lastIndexOf('/'));
            const QString base = name.left(slash);
            const QString side = name.mid(slash + 1);
            auto& pair = cases.try_emplace(base, -1.0, -1.0).first->second;
            (side == QLatin1String("sql") ? pair.second : pair.first) = ms;
        }
        for (const auto& [base, pair] : cases) {
            const auto goal = bench::goals().find(base);
            std::printf("%-44s %12s %12s %7s  %s\n", qPrintable(base), qPrintable(number(pair.first)),
                        qPrintable(number(pair.second)),
                        pair.first > 0 && pair.second > 0
                            ? qPrintable(QString::number(pair.first / pair.second, 'f', 2))
                            : "-",
                        goal == bench::goals().end() ? "" : qPrintable(goal->second));
        }
    }

private:
    static double multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1.0;
        default:
            return 1000.0;
        }
    }
    static QString number(double ms) { return ms < 0 ? QStringLiteral("-") : QString::number(ms, 'f', 2); }
    std::map<QString, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::configure(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianTable reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::finish(0);
}
