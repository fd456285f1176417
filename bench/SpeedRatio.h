#pragma once
// Shared by the benchmark programs that set our code beside a reference measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Reports as the console reporter does and keeps each benchmark's best time per iteration over
// its repetitions (the least disturbed by whatever else runs on the machine).
class SpeedRatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(std::vector<Run> const& runs) override
  {
    for (Run const& run : runs)
    {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
        continue;
      double const seconds = run.real_accumulated_time / double(run.iterations);
      std::string const name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      auto [entry, added] = best.emplace(name, seconds);
      if (!added)
        entry->second = std::min(entry->second, seconds);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints our speed relative to the reference's: above 1 when ours is faster. Returns it, 0 when
  // either benchmark did not run.
  double printRatio(char const* what, std::string const& ours, std::string const& reference) const
  {
    auto const oursTime = best.find(ours);
    auto const referenceTime = best.find(reference);
    if (oursTime == best.end() || referenceTime == best.end())
      return 0;
    double const ratio = referenceTime->second / oursTime->second;
    std::printf("speed ratio %-40s %.3f  (%s / %s)\n", what, ratio, ours.c_str(), reference.c_str());
    return ratio;
  }

private:
  std::map<std::string, double> best;
};

// Initialises Google Benchmark with the repetitions of all benchmarks interleaved in random order
// (unless the command line says otherwise), so that a slow spell of the machine falls on ours
// and on the reference alike.
inline void InitializeInterleaved(int& argc, char**& argv)
{
  static std::vector<char*> arguments;
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.assign(argv, argv + argc);
  arguments.insert(arguments.begin() + 1, interleave);
  arguments.push_back(nullptr);
  argc = int(arguments.size() - 1);
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
}

// One ratio to print after the run: ours against the reference, by benchmark name.
struct SpeedComparison
{
  char const* what;
  char const* ours;
  char const* reference;
};

// The whole main of a comparing benchmark program.
inline int RunAndCompare(int argc, char** argv, std::initializer_list<SpeedComparison> comparisons)
{
  InitializeInterleaved(argc, argv);
  SpeedRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (SpeedComparison const& comparison : comparisons)
    reporter.printRatio(comparison.what, comparison.ours, comparison.reference);
  benchmark::Shutdown();
  return 0;
}
