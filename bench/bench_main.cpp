// ledger_bench: most cases run twice, as the application runs it ("/path") and as the same SQL
// statement alone through the Firebird layer ("/sql"). At the end, a table gives each case's median
// (and its mean when the two differ by more than twice: a few slow runs hidden by the median), the
// ratio path/sql and the goal; beside each median, the fastest and the slowest repetition.
//   LEDGER_BENCH_DB=FILE ledger_bench [--db=FILE] [--benchmark_filter=REGEX] [other Google Benchmark flags]
//   LEDGER_BENCH_DB=host/port:path LEDGER_BENCH_PASSWORD=... ledger_bench   (through a Firebird server)
#include "bench/bench_support.h"
#include "bench/event_timing.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

class MedianTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate)
                continue;
            const QString name = QString::fromStdString(run.run_name.function_name);
            const double ms = run.GetAdjustedRealTime() * multiplier(run.time_unit);
            if (run.aggregate_name == "median")
                medians_[name] = ms;
            else if (run.aggregate_name == "mean")
                means_[name] = ms;
            else if (run.aggregate_name == "min")
                mins_[name] = ms;
            else if (run.aggregate_name == "max")
                maxes_[name] = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nmedians, %s database %s\n", bench::modeName(), qPrintable(bench::databaseCopy()));
        std::printf("%-44s %34s %34s %7s  %s\n", "case", "path (ms): median [min-max]",
                    "sql (ms): median [min-max]", "ratio", "goal");
        // A case "X/path" and its "X/sql" share a row; any other name has a row of its own.
        std::map<QString, std::pair<QString, QString>> cases;
        for (const auto& [name, ms] : medians_) {
            const int slash = int(name.lastIndexOf('/'));
            const QString side = name.mid(slash + 1);
            const bool paired = side == QLatin1String("path") || side == QLatin1String("sql");
            auto& pair = cases.try_emplace(paired ? name.left(slash) : name).first->second;
            (side == QLatin1String("sql") ? pair.second : pair.first) = name;
        }
        for (const auto& [base, pair] : cases) {
            const auto goal = bench::goals().find(base);
            const double path = medians_.count(pair.first) ? medians_.at(pair.first) : -1.0;
            const double sql = medians_.count(pair.second) ? medians_.at(pair.second) : -1.0;
            std::printf("%-44s %34s %34s %7s  %s\n", qPrintable(base), qPrintable(figure(pair.first)),
                        qPrintable(figure(pair.second)),
                        path > 0 && sql > 0 ? qPrintable(QString::number(path / sql, 'f', 2)) : "-",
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
    static QString number(double ms) { return QString::number(ms, 'f', ms < 10 ? 2 : 1); }
    // The median, the mean beside it when one is more than twice the other, and the range of the
    // repetitions.
    QString figure(const QString& name) const {
        if (name.isEmpty() || !medians_.count(name))
            return QStringLiteral("-");
        const double median = medians_.at(name);
        QString text = number(median);
        const auto mean = means_.find(name);
        if (mean != means_.end() && (mean->second > 2 * median || median > 2 * mean->second))
            text += QStringLiteral(" (mean ") + number(mean->second) + QLatin1Char(')');
        const auto min = mins_.find(name);
        const auto max = maxes_.find(name);
        if (min != mins_.end() && max != maxes_.end())
            text += QStringLiteral(" [") + number(min->second) + QLatin1Char('-') + number(max->second) +
                    QLatin1Char(']');
        return text;
    }
    std::map<QString, double> medians_;
    std::map<QString, double> means_;
    std::map<QString, double> mins_;
    std::map<QString, double> maxes_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::TimedApplication app(argc, argv);
    bench::configure(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianTable reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::finish(0);
}
