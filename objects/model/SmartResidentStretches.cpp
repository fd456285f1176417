/*
 * Remembers walked stretches in one set shared by the whole process. The set belongs to a single
 * departures count: Holds trusts it only while that count stands, and Add empties it once the
 * count has moved or the set is full. The caller must read the count before its walk and pass it
 * to Add.
 */
#include "objects/model/SmartResidentStretches.h"

#include "platform/odb/object.h"
#include "platform/odb/object_cache.h"

#include <unordered_set>

namespace {

struct Kept
{
  // object_cache::departures() when the fingerprints were taken.
  uint64_t departures = 0;
  std::unordered_set<uint64_t> fingerprints;
};

Kept& kept()
{
  static Kept stretches;
  return stretches;
}

// Each step can be reversed, so two different values never give the same result.
uint64_t Mixed(uint64_t value)
{
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ULL;
  return value ^ (value >> 33);
}

uint64_t FingerprintOf(std::span<object_handle* const> stretch)
{
  // Length, handle addresses and their order all enter the fingerprint.
  uint64_t print = Mixed(stretch.size());
  for (object_handle const* handle : stretch)
    print = Mixed(print ^ reinterpret_cast<uintptr_t>(handle)) + 0x9e3779b97f4a7c15ULL;
  return print;
}

} // namespace

bool SmartResidentStretches::Holds(std::span<object_handle* const> stretch)
{
  Kept const& stretches = kept();
  return stretches.departures == object_cache::departures() &&
         stretches.fingerprints.count(FingerprintOf(stretch)) != 0;
}

void SmartResidentStretches::Add(std::span<object_handle* const> stretch, uint64_t departures)
{
  Kept& stretches = kept();
  uint64_t const now = object_cache::departures();
  if (stretches.departures != now || stretches.fingerprints.size() >= kMostStretches) {
    stretches.fingerprints.clear();
    stretches.departures = now;
  }
  // An image that left during the walk may belong to this stretch, so nothing is recorded.
  if (departures != now)
    return;
  // The walk brings in what the objects refer to, never the objects themselves.
  for (object_handle const* handle : stretch)
    if (!handle->is_resident())
      return;
  stretches.fingerprints.insert(FingerprintOf(stretch));
}
