#pragma once
// SmartIterator: a position in a child set (SmartObjects), standing on one member and stepping
// to the next or the previous member in name order. It holds the member, not the set: a member
// that another caller removes ends the walk or leads to its neighbours as the set then links
// them. The usual walk:
//
//   for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();) {
//     XString name;
//     xcptref<SmartObject> child = it.next(&name);
//     ...
//   }
#include "objects/model/xcptref.h"
#include "platform/odb/ref.h"
#include "platform/odb/set.h"

#include "utility/BufferName.h"
class SmartObject;
class XString;

class SmartIterator
{
public:
  // A null iterator.
  SmartIterator();
  // An iterator on member (null allowed).
  explicit SmartIterator(ref<set_member> member);
  // Copies share the member.
  SmartIterator(SmartIterator const& other);
  SmartIterator& operator=(SmartIterator const& other);
  virtual ~SmartIterator();

  // Both stand on the same member, or both are null.
  bool operator==(SmartIterator const& other) const;
  bool operator!=(SmartIterator const& other) const { return !(*this == other); }

  // The child of the current member; name, when given, receives the member's name. A null
  // iterator gives null and leaves name as it is.
  xcptref<SmartObject> get(XString* name) const;
  // As get, then steps to the next member (null after the last).
  xcptref<SmartObject> next(XString* name);
  // As get, then steps to the previous member (null before the first).
  xcptref<SmartObject> back(XString* name);
  // The current member's name; nothing for a null iterator.
  void copyName(XString& name) const;

  bool isNull() const { return member.is_nil(); }
  // A step forwards (backwards) would make the iterator null.
  bool isAtBottom() const;
  bool isAtTop() const;
  void nullify();

  // The member that the iterator stands on (null when it is null).
  ref<set_member> const& getMember() const { return member; }

  // The key of a member, as a text of its own length (a key is not terminated in the member).
  static void CopyKey(ref<set_member> const& member, Buffer& out);

private:
  // As get, then moves along the member's link to the next (forwards) or previous member.
  xcptref<SmartObject> step(XString* name, bool forwards);

  ref<set_member> member;
};
