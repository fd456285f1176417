#pragma once
// The stretches of objects whose values SmartObject::LoadValuesOf found or brought in, each kept as
// a fingerprint of its objects' handles: while no image has left the process's caches since, the
// same stretch is still resident and its walk is left out. A fingerprint that two stretches share,
// or a write that links a stretch's objects to others not resident, costs only those others: they
// are loaded one by one when read. Called with the object monitor held.
#include <cstdint>
#include <span>

class object_handle;

class SmartResidentStretches
{
public:
  // Whether the stretch was found resident since the last image left a cache.
  static bool Holds(std::span<object_handle* const> stretch);
  // The stretch was walked, and the caches had lost `departures` images when the walk began: it is
  // kept when nothing left them since and its own objects are resident.
  static void Add(std::span<object_handle* const> stretch, uint64_t departures);

  // How many stretches are kept at most; the next one starts the list again.
  static constexpr size_t kMostStretches = 1 << 14;
};
