#pragma once
// SmartChildLookup: while one lives, the calling thread finds the children of one object by a
// single name from one pass over the object's child set, made when it began. A row of a long list
// reads a dozen values of its object by name, and each read would otherwise search the set under
// accesses of its own. Everything that looks up a single name among the object's children through
// SmartObject answers from it: getChildWithName, hasChild, get and the typed getters.
//
// It is made under the caller's read access of the object and ends before that access does: the
// set read for it then stays read-locked for the caller's transaction, so no other task changes it
// meanwhile; a change of the set by the calling thread sends that thread's lookups to the set
// again. A set of more than kMostMembers members is searched as before: one pass over it would read
// more than it saves.
// Lookups nest (one for each object whose values are being read); each is ended on the thread that
// began it, in the reverse order.
#include "objects/model/SmartObjects.h"
#include "objects/model/xcptref.h"

#include <cstdint>
#include <string>
#include <vector>

class SmartChildLookup
{
public:
  static constexpr uint32_t kMostMembers = 32;

  explicit SmartChildLookup(xcptref<SmartObject>::ReadAccess const& object);
  ~SmartChildLookup();
  SmartChildLookup(SmartChildLookup const&) = delete;
  SmartChildLookup& operator=(SmartChildLookup const&) = delete;

  // Whether a lookup of the thread covers set; if so, child becomes the child of the first member
  // named name (null when there is none).
  static bool Find(object_handle const* set, char const* name, xcptref<SmartObject>& child);
  // The thread's lookups of set answer no more (the set is about to change).
  static void Forget(object_handle const* set);

private:
  struct Entry
  {
    // The member's name in mNames.
    uint32_t offset;
    uint32_t length;
    xcptref<SmartObject> child;
  };

  // Null when the lookup answers nothing (no set, a large one, or the set changed).
  object_handle const* mCovered = nullptr;
  // The first member of each name, in the set's order.
  std::vector<Entry> mEntries;
  std::string mNames;
  SmartChildLookup* mOuter;
};
