// String lookups in XString2XStringMap against std::unordered_map<std::string, std::string>.
#include "bench/SpeedRatio.h"
#include "utility/XString2XStringMap.h"

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kRepetitions = 12;

// Keys of 5 to 20 characters in a shuffled lookup order. A map of `count` keys gets the first
// prime at or above count buckets, as the hash map does at a load of 1; 100 keys keep the default 127.
struct Sample
{
  std::vector<std::string> keys;
  std::vector<std::string> lookupOrder;
  uint32_t buckets;
};

uint32_t primeAtLeast(uint32_t n)
{
  auto isPrime = [](uint32_t p) {
    for (uint32_t d = 2; d * d <= p; ++d)
      if (p % d == 0)
        return false;
    return p > 1;
  };
  while (!isPrime(n))
    ++n;
  return n;
}

Sample makeSample(size_t count)
{
  std::mt19937 random{uint32_t(count)};
  Sample sample;
  sample.buckets = count <= 100 ? 127 : primeAtLeast(uint32_t(count));
  while (sample.keys.size() < count)
  {
    std::string key(5 + random() % 16, ' ');
    for (char& c : key)
      c = char('a' + random() % 26);
    sample.keys.push_back(key);
  }
  sample.lookupOrder = sample.keys;
  std::shuffle(sample.lookupOrder.begin(), sample.lookupOrder.end(), random);
  return sample;
}

void XMapLookup(benchmark::State& state)
{
  Sample const sample = makeSample(size_t(state.range(0)));
  XString2XStringMap map(sample.buckets);
  for (std::string const& key : sample.keys)
    map.setAt(key.c_str(), "value");
  for (std::string const& key : sample.lookupOrder)
    if (!map.lookup(key.c_str())) {
      state.SkipWithError(("the map lost the key " + key).c_str());
      return;
    }
  for (auto _ : state)
    for (std::string const& key : sample.lookupOrder)
      benchmark::DoNotOptimize(map.lookup(key.c_str()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sample.lookupOrder.size()));
}

void UnorderedMapLookup(benchmark::State& state)
{
  Sample const sample = makeSample(size_t(state.range(0)));
  std::unordered_map<std::string, std::string> map;
  for (std::string const& key : sample.keys)
    map.emplace(key, "value");
  for (auto _ : state)
    for (std::string const& key : sample.lookupOrder)
      benchmark::DoNotOptimize(map.find(key));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sample.lookupOrder.size()));
}

BENCHMARK(XMapLookup)->Arg(100)->Arg(10000)->Repetitions(kRepetitions)->MinTime(0.2);
BENCHMARK(UnorderedMapLookup)->Arg(100)->Arg(10000)->Repetitions(kRepetitions)->MinTime(0.2);
}

int main(int argc, char** argv)
{
  return RunAndCompare(
    argc, argv,
    {{"XMap lookup, 100 keys in 127 buckets", "XMapLookup/100", "UnorderedMapLookup/100"},
     {"XMap lookup, 10000 keys in 10007 buckets", "XMapLookup/10000", "UnorderedMapLookup/10000"}});
}
