// A console reporter that ends with a table setting each measured case beside its baseline: rows
// pair a benchmark whose name starts with a subject prefix with the one whose name has the baseline
// prefix instead and the same rest (arguments). With --benchmark_repetitions the medians are used.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // (subject prefix, baseline prefix) pairs; with showDifference the table also gives the excess in ms.
  explicit RatioReporter(std::initializer_list<std::pair<std::string, std::string>> pairs, bool showDifference = false)
      : pairs_(pairs), showDifference_(showDifference) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.str();
      // A median replaces the single runs of the same name.
      if (median || !medians_.count(name)) times_[name] = run.GetAdjustedRealTime() * unitNanoseconds(run.time_unit);
      if (median) medians_[name] = true;
    }
  }

  void Finalize() override {
    std::printf("\n%-52s %14s %14s %9s%s\n", "case", "time (ns)", "baseline (ns)", "ratio",
                showDifference_ ? "   over (ms)" : "");
    for (const auto& entry : times_) {
      for (const auto& pair : pairs_) {
        if (entry.first.compare(0, pair.first.size(), pair.first) != 0) continue;
        const auto baseline = times_.find(pair.second + entry.first.substr(pair.first.size()));
        if (baseline == times_.end() || baseline->second <= 0) continue;
        std::printf("%-52s %14.1f %14.1f %8.2fx", entry.first.c_str(), entry.second, baseline->second,
                    entry.second / baseline->second);
        if (showDifference_) std::printf(" %11.2f", (entry.second - baseline->second) / 1e6);
        std::printf("\n");
      }
    }
    ConsoleReporter::Finalize();
  }

 private:
  static double unitNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }

  std::vector<std::pair<std::string, std::string>> pairs_;
  const bool showDifference_;
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
};

// Runs the registered benchmarks with the reporter; the body of main.
inline int runWithRatios(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
