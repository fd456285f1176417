#include "officedata/documents/DigitalFilePaths.h"

void DigitalFilePaths::addLast(DigitalFilePath const& path)
{
  XStringList::addLast(path.getDigitalPath(true).getConst());
}

DigitalFilePath DigitalFilePaths::getFirst() const
{
  DigitalFilePath path;
  if (!isEmpty())
    path.setDigitalPath(XStringList::getFirst());
  return path;
}

DigitalFilePath DigitalFilePaths::getNext(MeatIter& it) const
{
  DigitalFilePath path;
  path.setDigitalPath(XStringList::getNext(it));
  return path;
}
