#pragma once
// The directory of member accounts at "Tormix", "Profiler", "Entities": its children are the
// members' entities, keyed by the member name in lower case. Every entity added gets
// "CreationDate" (when it was added, YYYYMMDDhhmmss) and "EntityName" (the name in the case the
// caller gave). Lookups lower the member name and, failing that, try it with "_" in place of
// each blank.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "platform/odb/task.h"
#include "utility/XString.h"

class SmartData;
class SmartManager;

class Entities : public SmartObject
{
  SMART_CLASS(Entities, SmartObject)

public:
  static char const* const kCreationDate;
  static char const* const kEntityName;

  void addChild(char const* name, xcptref<SmartObject> child) override;
  void addChildren(std::span<NamedChild const> children) override;
  xcptref<SmartObject> getChildWithName(char const* path) const override;

  // The caller holds write access to the directory for these two. A name that is empty or
  // holds "~" throws SmartException 8 before anything is written.
  // A new plain entity under name; false when the member exists.
  bool createMember(char const* name);
  // name, or name followed by 1, 2, 3 ... when taken: the first free one is made and returned
  // (in the case given; the key is its lower-case form).
  XString createUniqueMember(char const* name);
  // A new account from a first and a last name: member gets the letters and digits of both
  // appended (lowered, "00" when empty), made unique, and password a made-up word; the password
  // is stored with the account. Throws HTTPexception "404 Not Found" when neither name has a
  // letter or digit, before anything is written.
  static void CreateNewMember(SmartManager& manager, XString first, XString last, XString& member,
                              XString& password);

protected:
  // A node or value set in the place of an existing member replaces it under its own key, so a
  // member is never linked twice under two cases of its name.
  void setChildNode(char const* name, xcptref<SmartObject>& node) override;
  void setChildValue(char const* name, SmartData const& value) override;

private:
  // The member's child at rest (the member itself for an empty rest), or null.
  xcptref<SmartObject> lookUp(char const* member, SmartPath const& rest) const;
  // The key under which the member of that name is linked here; the name itself for a new
  // member, which addChild lowers.
  XString keyOf(char const* name) const;

  // Guards the directory's own child set (adds and look-ups of members) among the tasks that
  // share this loaded object; never stored.
  mutable mutex directoryLock;
};
