#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

// The arguments a benchmark program hands to Google Benchmark. The machine
// is shared with builds, so every benchmark is repeated, the repetitions of
// all benchmarks are interleaved at random and their medians compared.
// Arguments given to the program come after these defaults and win.
inline std::vector<char *> benchArguments(int argc, char **argv, int repetitions)
{
    static std::string repeat;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char *> args(argv, argv + argc);
    args.insert(args.begin() + 1, {repeat.data(), interleave, aggregates});
    return args;
}

// Seconds per iteration: on the clock and on the processor. On a loaded
// machine the processor time of single-threaded work moves less.
struct BenchTimes
{
    double real = 0;
    double cpu = 0;
};

// Prints the runs as usual and keeps each benchmark's times, by the name
// it was registered under: the median of its repetitions, or its one run.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, as the library's own reporter does, so a
    // run written to a file reads as plain text.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const BenchTimes times{run.GetAdjustedRealTime() / unit,
                                   run.GetAdjustedCPUTime() / unit};
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[name] = times;
            } else if (run.run_type == Run::RT_Iteration) {
                m_single[name] = times;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Zero when the benchmark did not run.
    BenchTimes times(const std::string &name) const
    {
        const auto median = m_medians.find(name);
        if (median != m_medians.end()) {
            return median->second;
        }
        const auto single = m_single.find(name);
        return single == m_single.end() ? BenchTimes() : single->second;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto &entry : m_medians) {
            all.push_back(entry.first);
        }
        for (const auto &entry : m_single) {
            if (!m_medians.count(entry.first)) {
                all.push_back(entry.first);
            }
        }
        return all;
    }

private:
    std::map<std::string, BenchTimes> m_medians;
    std::map<std::string, BenchTimes> m_single;
};
