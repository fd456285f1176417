#pragma once
// What the member asks the message search for, and the persistent query that finds it: the
// recipient and the sender (equal), the sending time (from, and up to when a range is given, in
// UTC seconds) and a text in the subject, the first body or either (contains, in any case).
//
// Elements are joined in turn, each by the logic of the one before it. The subject is joined to
// the body by "or"; with both, the two lead the query, so that the "or" takes in only the text and
// every other criterion still has to hold.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;
class SmartQuery;

class MessageSearchCriteria
{
public:
  // The seconds of one unit of "In The Last", by its place in the list: hours, days, weeks and
  // months of 30 days.
  static int64_t PeriodSeconds(int period);

  bool useRecipient = false;
  XString recipient;
  bool useSender = false;
  XString sender;
  bool useDate = false;
  int64_t sentFrom = 0;
  // Only with a range ("Between"); "In The Last" has no upper end.
  bool hasSentUntil = false;
  int64_t sentUntil = 0;
  bool useText = false;
  bool inSubject = true;
  bool inBody = false;
  XString text;

  // Whether anything is asked for.
  bool any() const;
  // A new query linked under no parent, made in a transaction of the session.
  xcptref<SmartQuery> buildQuery(SmartManager& db) const;
};
