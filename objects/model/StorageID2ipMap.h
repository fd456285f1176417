#pragma once
#include "utility/XUint32Maps.h"

#include <cstdint>

// One storage of a database configuration file: its number (the key) and the address
// "host:port" of the server that holds it.
using StorageID2ipMapItem = XUint32ToXStringMapItem;

// Where each storage of a database is held, read from the database's configuration file:
// a first line with the number of storages, then one "number:host:port" line per storage.
// lookup gives null for a storage that is not listed.
class StorageID2ipMap : public XUint32ToXStringMap
{
public:
  explicit StorageID2ipMap(uint32_t buckets = 127);
  // Throws XException when the file cannot be read or does not hold the storages it announces.
  explicit StorageID2ipMap(char const* configFile, uint32_t buckets = 127);
  StorageID2ipMap(StorageID2ipMap const&) = delete;
  ~StorageID2ipMap() override;

protected:
  // One "number:host:port" line; throws XException unless it holds exactly two colons.
  void addStorage(char const* line);
};
