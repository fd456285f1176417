#include "officedata/documents/CompiledPadlocksCollection.h"

#include "officedata/documents/DigitalFolderRights.h"

CompiledPadlocksCollection::~CompiledPadlocksCollection()
{
  for (MeatIter it = getFirstHook(); !it.isNull();)
    delete static_cast<DigitalFolderRights*>(getNext(it));
  clear();
}

void CompiledPadlocksCollection::add(uint32_t padlockID, uint32_t rights)
{
  addLast(new DigitalFolderRights(padlockID, rights));
}

CompiledPadlocksCollection* CompiledPadlocksCollection::copy() const
{
  auto* const copied = new CompiledPadlocksCollection();
  for (MeatIter it = getFirstHook(); !it.isNull();) {
    auto const* const entry = static_cast<DigitalFolderRights const*>(getNext(it));
    copied->add(entry->getPadlockID(), entry->getRights());
  }
  return copied;
}
