#pragma once
// SmartCollection: the container of branches that hold many children (the scheduler's queues).
// Its child set is a B-tree with wide pages (page setting 146), so a large set stays shallow,
// and Balance rebuilds an object that has grown many children into a new collection in place,
// one transaction per moved name. While the children move, the new collection keeps the object
// being emptied in "Old" and its lookups, removals and counts see the children still left
// there, so that readers never miss a child.
#include "objects/model/SmartValue.h"

#include <cstdint>

class SmartManager;

class SmartCollection : public SmartUint32Value
{
  SMART_CLASS(SmartCollection, SmartUint32Value)

public:
  using SmartObject::deleteChild;

  // A new collection whose "Old" is old, the object whose children are to move into it.
  explicit SmartCollection(xcptref<SmartObject> old);
  ~SmartCollection() override;

  // The own child name; failing that, "Old"'s child name while "Old" is set.
  xcptref<SmartObject> getChildWithName(char const* name) const override;
  // Removes the own child name; failing that, "Old"'s child name while "Old" is set.
  bool deleteChild(char const* name) override;
  // The own abstract children plus, while "Old" is set, "Old"'s children.
  uint32_t getNumChildren() const override;
  // Ends the move: "Old" becomes null (the old object itself is left alone).
  void discardOld();

  // The number of levels of the child set's B-tree; 0 without a child set.
  uint32_t getHeight() const;
  // The height that the current number of children needs: 0 for none, 1 up to twice the page
  // setting, 2 beyond.
  uint32_t getOptimalHeight() const;

  // Replaces parent's child name by a new collection holding the same children, moving one
  // name per transaction on manager (each touching lockObject first when it is set). A rebuild
  // that stopped half-way, whose collection still has "Old", is continued.
  static void Balance(SmartManager& manager, xcptref<SmartObject> parent, char const* name,
                      xcptref<SmartObject> lockObject);

private:
  xcptref<SmartObject> old;
};
