#pragma once
// CalendarGroupMessage: one of the calendar tree's group operations, chosen by its mode:
//
//   addToGroup       "addCalendarToGroup"       NewName, NewGroup, Owner
//   createGroup      "createCalendarGroup"      NewGroup (Owner left as it was)
//   moveCalendar     "moveCalendarToGroup"      NewName, OldGroup, NewGroup (Owner left)
//   removeCalendar   "removeCalendarFromGroup"  NewName, OldGroup, Owner
//   renameGroup      "renameCalendarGroup"      OldGroup (present name), NewGroup
//
// The request carries "&name=", "&newGroup=", "&oldGroup=" and "&owner=", in that order, each
// only when not empty and made URL-safe. A fresh message creates a group with no parameters.
// Success posts nothing (the tree learns of it from the centre's group update); a failure posts
// a QtErrorEvent 1000 unless the message was cancelled.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"

#include <cstdint>

class CalendarGroupMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(CalendarGroupMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(CalendarGroupMessage)

public:
  enum Mode : uint8_t
  {
    kAddToGroup = 0,
    kCreateGroup = 1,
    kMoveCalendar = 2,
    kRemoveCalendar = 3,
    kRenameGroup = 4,
  };

  static char const* const kMode;
  static char const* const kName;
  static char const* const kNewGroup;
  static char const* const kOldGroup;
  static char const* const kOwner;

  void addToGroup(char const* calendar, char const* owner, char const* group);
  void createGroup(char const* name);
  void moveCalendar(char const* calendar, char const* oldGroup, char const* newGroup);
  void removeCalendar(char const* calendar, char const* owner, char const* group);
  void renameGroup(char const* oldName, char const* newName);

  void performRequest() override;
  // Success tells the tree nothing.
  virtual void notifyTarget();
  // A QtErrorEvent 1000 with the text, no caption, unless cancelled.
  virtual void reportError(char const* text);

  // The request text of the message as it stands.
  XString getQuery() const;

private:
  uint8_t mode = kCreateGroup;
  SmartString newName;
  SmartString newGroup;
  SmartString oldGroup;
  SmartString owner;
};
