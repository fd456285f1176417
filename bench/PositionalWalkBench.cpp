// A list walked by position (getAtIndex(0), getAtIndex(1), ...), as the windows' loops over the
// outbox's message names and a folder's items do, against the same list walked by cursor. At 10,000
// and 100,000 strings the walk by position must cost about what the walk by cursor costs: a walk
// from the front at every position made both quadratic.
#include "bench/SpeedRatio.h"
#include "utility/XStringList.h"

#include <string>

namespace
{
constexpr int kRepetitions = 8;

void fill(XStringList& list, int64_t count)
{
  for (int64_t i = 0; i < count; ++i)
    list.addLast(("message-" + std::to_string(i)).c_str());
}

void WalkByPosition(benchmark::State& state)
{
  XStringList list;
  fill(list, state.range(0));
  for (auto _ : state)
  {
    size_t bytes = 0;
    for (uint32_t i = 0; i < list.getLength(); ++i)
      bytes += std::char_traits<char>::length(list.getAtIndex(i));
    benchmark::DoNotOptimize(bytes);
    if (bytes == 0)
      state.SkipWithError("the list read as empty");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void WalkByCursor(benchmark::State& state)
{
  XStringList list;
  fill(list, state.range(0));
  for (auto _ : state)
  {
    size_t bytes = 0;
    for (MeatIter it = list.getFirstHook(); !it.isNull();)
      bytes += std::char_traits<char>::length(list.getNext(it));
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(WalkByPosition)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions)->MinTime(0.1);
BENCHMARK(WalkByCursor)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions)->MinTime(0.1);
}

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv,
                       {{"walk by position, 10000 strings", "WalkByPosition/10000", "WalkByCursor/10000"},
                        {"walk by position, 100000 strings", "WalkByPosition/100000", "WalkByCursor/100000"}});
}
