// A console reporter that ends with a table setting each measured case beside its baseline and its
// goal, one line per case: rows pair a benchmark whose name starts with a subject prefix with the one
// whose name has the baseline prefix instead and the same rest (arguments). With
// --benchmark_repetitions the medians are used.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

// What a row of the table must stay within: the subject's time over the baseline's, the subject's
// excess over the baseline in ms, or (without a baseline) the subject's own time in ms.
struct Goal {
  enum Kind { kRatio, kExcessMs, kTimeMs };
  std::string subject;
  std::string baseline;
  double limit;
  Kind kind = kRatio;
  // When above 0: the subject's time per unit of its last argument (a count of objects) may vary
  // across the arguments by at most this factor, and so may the baseline's.
  double linearLimit = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::initializer_list<Goal> goals) : goals_(goals) {}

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
    std::printf("\n%-44s %14s %14s %9s %11s  %-18s\n", "case", "time (ns)", "baseline (ns)", "ratio", "over (ms)",
                "goal");
    for (const auto& entry : times_) {
      for (const Goal& goal : goals_) {
        if (entry.first.compare(0, goal.subject.size(), goal.subject) != 0) continue;
        if (goal.kind == Goal::kTimeMs) {
          row(entry.first, entry.second, 0, goal, entry.second / 1e6);
          continue;
        }
        const auto baseline = times_.find(goal.baseline + entry.first.substr(goal.subject.size()));
        if (baseline == times_.end() || baseline->second <= 0) continue;
        const double ratio = entry.second / baseline->second;
        const double excess = (entry.second - baseline->second) / 1e6;
        row(entry.first, entry.second, baseline->second, goal, goal.kind == Goal::kRatio ? ratio : excess);
      }
    }
    for (const Goal& goal : goals_) {
      if (goal.linearLimit <= 0) continue;
      linearity(goal.subject, goal.linearLimit);
      if (!goal.baseline.empty()) linearity(goal.baseline, goal.linearLimit);
    }
    ConsoleReporter::Finalize();
  }

 private:
  // One line: the figures, the goal and whether the measured figure is within it.
  static void row(const std::string& name, double time, double baseline, const Goal& goal, double measured) {
    std::printf("%-44s %14.1f ", name.c_str(), time);
    if (baseline > 0)
      std::printf("%14.1f %8.2fx %11.2f", baseline, time / baseline, (time - baseline) / 1e6);
    else
      std::printf("%14s %9s %11s", "-", "-", "-");
    char limit[48];
    if (goal.kind == Goal::kRatio)
      std::snprintf(limit, sizeof limit, "ratio <= %.2fx", goal.limit);
    else
      std::snprintf(limit, sizeof limit, "%s <= %.1f ms", goal.kind == Goal::kExcessMs ? "over" : "time", goal.limit);
    std::printf("  %-18s %s\n", limit, measured <= goal.limit ? "met" : "NOT MET");
  }

  // One line per case family (the name up to its last argument): the largest time per unit of the
  // argument over the smallest.
  void linearity(const std::string& prefix, double limit) const {
    std::map<std::string, std::pair<double, double>> spans;  // family: smallest, largest per unit
    for (const auto& entry : times_) {
      const std::string& name = entry.first;
      const size_t slash = name.rfind('/');
      if (name.compare(0, prefix.size(), prefix) != 0 || slash == std::string::npos) continue;
      const double units = std::atof(name.c_str() + slash + 1);
      if (units <= 0) continue;
      const double perUnit = entry.second / units;
      auto span = spans.emplace(name.substr(0, slash), std::make_pair(perUnit, perUnit)).first;
      span->second.first = std::min(span->second.first, perUnit);
      span->second.second = std::max(span->second.second, perUnit);
    }
    for (const auto& span : spans) {
      const double spread = span.second.second / span.second.first;
      std::printf("%-44s per object %.1f to %.1f ns, spread %.2fx  goal spread <= %.2fx %s\n", span.first.c_str(),
                  span.second.first, span.second.second, spread, limit, spread <= limit ? "met" : "NOT MET");
    }
  }

  static double unitNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }

  std::vector<Goal> goals_;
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
