#pragma once
// CompiledPadlocksCollection: the member's compiled rights, one DigitalFolderRights per padlock on
// which the member holds rights. Unlike a plain MeatRack it owns its entries: they are deleted
// with the collection, so whoever is handed a copy deletes it and its entries go with it. Entries
// are added with add only.
#include "utility/MeatRack.h"

#include <cstdint>

class DigitalFolderRights;

class CompiledPadlocksCollection : public MeatRack
{
public:
  CompiledPadlocksCollection() = default;
  ~CompiledPadlocksCollection() override;

  // Appends a new entry.
  void add(uint32_t padlockID, uint32_t rights);
  // A new collection with new entries equal to these, in the same order; the caller owns it.
  CompiledPadlocksCollection* copy() const;
};
