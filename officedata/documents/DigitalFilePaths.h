#pragma once
// DigitalFilePaths: a list of digital paths, kept as their text forms with the contact, as drags
// and messages carry them.
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XStringList.h"

class DigitalFilePaths : public XStringList
{
public:
  using XStringList::addLast;
  // Appends path.getDigitalPath(true).
  void addLast(DigitalFilePath const& path);
  // The first entry parsed; an empty path for an empty list.
  DigitalFilePath getFirst() const;
  // The entry at it, parsed; it moves on. Callers test it.isNull() first.
  DigitalFilePath getNext(MeatIter& it) const;
};
