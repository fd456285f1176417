#pragma once
// Match tests for collecting messages (SmartCollector takes exactly the children for which a
// test answers 0): the messages announced after a given one, and the messages deleted before a
// given time.
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"

class SmartObject;

class MessageComparator
{
public:
  // Compares deletion dates with time.
  explicit MessageComparator(PTime const& time);
  // Compares names with name; the reference time is now.
  explicit MessageComparator(char const* name);
  virtual ~MessageComparator();

  // 0 for mail, a quick-send mail or a chat start (kinds 1, 2 and 4; an item without a kind is
  // mail) whose name sorts after the reference name in element-name order; -1 otherwise.
  int findAnnouncedAfter(xcptref<SmartObject> item, void const* data);
  // The two halves of that test: the name sorts after the reference name; the item is of a kind
  // that is announced.
  bool sortsAfter(char const* name) const;
  static bool IsAnnouncedKind(xcptref<SmartObject> const& item);
  // 0 for an item deleted (its "DateDeleted", a date-time number) before the reference time;
  // 1 otherwise, and for an item that was never deleted.
  int findDeletedBefore(xcptref<SmartObject> item, void const* data);

  // The two tests as SmartCollector's comparison functions, with the comparator as their data.
  static int FindAnnouncedAfter(xcptref<SmartObject> item, void const* comparator);
  static int FindDeletedBefore(xcptref<SmartObject> item, void const* comparator);

private:
  PTime referenceTime;
  XString referenceName;
};
