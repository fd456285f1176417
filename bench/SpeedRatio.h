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
// its repetitions (the least disturbed by whatever else runs on the machine), and every one of
// them for a median (what a user meets, where the best hides a slow common case).
class SpeedRatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(std::vector<Run> const& runs) override
  {
    for (Run const& run : runs)
    {
      std::string const failure = run.benchmark_name() + ": " + run.error_message;
      if (run.error_occurred && std::find(failures.begin(), failures.end(), failure) == failures.end())
        failures.push_back(failure);
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
        continue;
      double const seconds = run.real_accumulated_time / double(run.iterations);
      std::string const name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      auto [entry, added] = best.emplace(name, seconds);
      if (!added)
        entry->second = std::min(entry->second, seconds);
      all[name].push_back(seconds);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints our speed relative to the reference's: above 1 when ours is faster, with both best times.
  // Returns it, 0 when either benchmark did not run.
  double printRatio(char const* what, std::string const& ours, std::string const& reference) const
  {
    auto const oursTime = best.find(ours);
    auto const referenceTime = best.find(reference);
    if (oursTime == best.end() || referenceTime == best.end())
      return 0;
    double const ratio = referenceTime->second / oursTime->second;
    std::printf("speed ratio %-40s %.3f  (%s %.3g s / %s %.3g s)\n", what, ratio, ours.c_str(), oursTime->second,
                reference.c_str(), referenceTime->second);
    return ratio;
  }

  // Prints the median time of a benchmark's repetitions against its goal; the median, 0 when the
  // benchmark did not run.
  double printMedian(char const* what, std::string const& name, double goalSeconds) const
  {
    auto const times = all.find(name);
    if (times == all.end())
      return 0;
    std::vector<double> sorted = times->second;
    std::sort(sorted.begin(), sorted.end());
    size_t const middle = sorted.size() / 2;
    double const median = sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    std::printf("median %-40s %.3g s of %zu runs  (goal at most %.3g s)\n", what, median, sorted.size(), goalSeconds);
    return median;
  }

  // The benchmarks that ended with an error, with it: what they measure did not happen.
  std::vector<std::string> const& getFailures() const { return failures; }

private:
  std::map<std::string, double> best;
  std::map<std::string, std::vector<double>> all;
  std::vector<std::string> failures;
};

// Prints the benchmarks that ended with an error; 0 when there were none, 1 otherwise, for the
// program's exit status.
inline int ReportFailures(SpeedRatioReporter const& reporter)
{
  for (std::string const& failure : reporter.getFailures())
    std::fprintf(stderr, "error: %s\n", failure.c_str());
  return reporter.getFailures().empty() ? 0 : 1;
}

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

// One median to print after the run: a benchmark's, against its goal in seconds.
struct MedianGoal
{
  char const* what;
  char const* name;
  double goalSeconds;
};

// The whole main of a comparing benchmark program; its exit status is 1 when a benchmark ended with
// an error.
inline int RunAndCompare(int argc, char** argv, std::initializer_list<SpeedComparison> comparisons,
                         std::initializer_list<MedianGoal> medians = {})
{
  InitializeInterleaved(argc, argv);
  SpeedRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (SpeedComparison const& comparison : comparisons)
    reporter.printRatio(comparison.what, comparison.ours, comparison.reference);
  for (MedianGoal const& median : medians)
    reporter.printMedian(median.what, median.name, median.goalSeconds);
  benchmark::Shutdown();
  return ReportFailures(reporter);
}
