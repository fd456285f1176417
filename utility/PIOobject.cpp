/*
 * Reads and writes a list of objects as a block in braces, leaving each entry's content to the
 * object's own virtual read and write. Items made while reading are not deleted with the list, so
 * deleteAll or destroy has to free them.
 */
#include "utility/PIOobject.h"

PIOobject::~PIOobject() = default;

PInOut::Status PIOobject::read(PInOut&)
{
  return PInOut::kOK;
}

bool PIOobject::write(char const*, PInOut&)
{
  return true;
}

PIOobjects::~PIOobjects() = default;

PIOobject* PIOobjects::createObject()
{
  return new PIOobject;
}

bool PIOobjects::destroy(PIOobject* object)
{
  if (find(object).isNull())
    return false;
  MeatRack::remove(object);
  delete object;
  return true;
}

void PIOobjects::insert(PIOobject* object)
{
  addLast(object);
}

PIOobject* PIOobjects::remove(PIOobject* object)
{
  if (find(object).isNull())
    return nullptr;
  // Qualified because a plain call would pick this same method and recurse without end.
  MeatRack::remove(object);
  return object;
}

void PIOobjects::deleteAll()
{
  while (getLength() > 0)
  {
    PIOobject* const object = getFirst();
    removeAt(0);
    delete object;
  }
}

void PIOobjects::insert(PIOobjects& other)
{
  MeatIter it = other.getFirstHook();
  // Both lists then point at the same objects, so only one of them may delete them.
  while (!it.isNull())
    addLast(other.getNext(it));
}

PInOut::Status PIOobjects::read(PInOut& pio)
{
  PInOut::Status status = pio.readLine();
  while (status == PInOut::kOK)
  {
    if (pio.isCmd(itemCommand))
    {
      PIOobject* const object = createObject();
      uint32_t const line = pio.getLine();
      status = object->read(pio);
      // Inserted whatever the status, so that an object whose read failed can still be deleted
      // through the list.
      insert(object);
      // An item that took nothing would meet its own line again and again.
      if (status == PInOut::kOK && pio.getLine() == line)
        status = pio.readLine();
    }
    else if (pio.isCmd("}"))
      return pio.readLine();
    else
      return PInOut::kOK;
  }
  return status;
}

bool PIOobjects::write(char const* key, PInOut& pio)
{
  // The XString is explicit because a bare literal would convert to bool and write 1 instead of
  // the brace.
  if (!pio.write(key, XString("{")))
    return false;
  pio.indentIn();
  MeatIter it = getFirstHook();
  while (!it.isNull())
  {
    if (!getNext(it)->write(itemCommand, pio))
    {
      pio.indentOut();
      return false;
    }
  }
  // Written before indentOut, so the brace stands at the items' depth; reading skips leading
  // blanks.
  pio.write("}");
  pio.indentOut();
  return true;
}
