#pragma once
#include "utility/MeatRack.h"
#include "utility/PInOut.h"
#include "utility/XString.h"

// An object that reads and writes itself through a PInOut. read() is called with the object's
// first line current and leaves the first line after its entry current.
class PIOobject : public XDeletable
{
public:
  PIOobject() = default;
  ~PIOobject() override;

  // The base consumes nothing.
  virtual PInOut::Status read(PInOut& pio);
  // The base writes nothing.
  virtual bool write(char const* key, PInOut& pio);
};

// A list of PIOobjects written as a block: "key {", one entry per item keyed by the item command
// one level deeper, then "}". The list does not own its items: destroy() and deleteAll() delete.
class PIOobjects : public MeatRack
{
public:
  PIOobjects() = default;
  ~PIOobjects() override;

  // What a block item is read into; the base makes a plain PIOobject.
  virtual PIOobject* createObject();
  // Removes the object and deletes it; false when it is not in the list.
  virtual bool destroy(PIOobject* object);
  // Appends.
  virtual void insert(PIOobject* object);
  // Unlinks the object and returns it; null when it is not in the list.
  virtual PIOobject* remove(PIOobject* object);

  void deleteAll();
  // Appends every item of the other list, which keeps them as well.
  void insert(PIOobjects& other);
  void setItemCommand(char const* command) { itemCommand = command; }
  char const* getItemCommand() const { return itemCommand; }

  // Called with the block's key line current. Reading stops at "}" (consumed) or at the first
  // line that is neither "}" nor the item command (left current).
  PInOut::Status read(PInOut& pio);
  bool write(char const* key, PInOut& pio);

  PIOobject* getFirst() const { return static_cast<PIOobject*>(MeatRack::getFirst()); }
  PIOobject* getNext(MeatIter& it) const { return static_cast<PIOobject*>(MeatRack::getNext(it)); }

private:
  XString itemCommand;
};
