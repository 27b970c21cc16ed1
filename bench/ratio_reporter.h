#pragma once
// Runs the registered benchmarks with the console reporter and keeps the time per
// iteration of each, so that a benchmark program can print the ratios it exists for.
#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.iterations > 0)
                ns_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Time per iteration of the named benchmark (as reported, in its time unit).
    double time_of(const std::string& name) const
    {
        auto it = ns_.find(name);
        return it == ns_.end() ? 0.0 : it->second;
    }

    // Prints "ratio label: time of a / time of b" on the reporter's stream.
    void print_ratio(const char* label, const std::string& a, const std::string& b) const
    {
        const double ta = time_of(a), tb = time_of(b);
        std::cout << "ratio " << label << ": " << std::fixed << std::setprecision(2) << (tb > 0 ? ta / tb : 0.0)
                  << std::endl;
    }

private:
    std::map<std::string, double> ns_;
};
