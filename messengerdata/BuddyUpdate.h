#pragma once
// Both sides of a buddy-list update. The client asks the post office for the entries changed
// since its list's own time ("retrieveBuddyUpdate" with "&asOfDate="); the answer is an update
// tree in the export text (a 64-bit value object holding the time the answer was built, whose
// children are the changed Buddy entries with their presence records, removed buddies marked
// "Deleted"), or "200 OK" when nothing changed.
//
//   BuddyUpdate answer(serverDb);          // the post office's side
//   answer.build("ann", "20070119120000");  // answer is the text to send
//
//   BuddyUpdate update(clientDb);          // the member's side, with the imported tree
//   update.update("ann", received);
//
// For one use; not copied.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;
class SmartObject;

class BuddyUpdate : public XString
{
public:
  explicit BuddyUpdate(SmartManager& db);
  ~BuddyUpdate() override;
  BuddyUpdate(BuddyUpdate const&) = delete;
  BuddyUpdate& operator=(BuddyUpdate const&) = delete;

  // Makes the received tree the member's buddy list: received entries replace the entries of
  // their names, the others stay, entries marked "Deleted" go, and the list takes the tree's
  // time. Nothing for a null tree. A tree that is not a 64-bit value object of Buddy entries
  // (each without children of its own, its record a BuddyStatus) is refused with XException
  // before anything changes.
  void update(char const* member, xcptref<SmartObject> received);
  // The answer to a request with that as-of date (null: every entry) from the member's list in
  // the database, made when missing: the export of the entries changed at or after the date, or
  // "200 OK". An as-of date that is no integer throws XException; a member without a profile
  // entity throws the null-reference error.
  void build(char const* member, char const* asOfDate);

protected:
  // build's step for one entry of the list; argument is not used. An entry that did not change
  // itself and has no presence record did not change.
  void add(char const* name, xcptref<SmartObject> buddy, void const* argument);

private:
  static void AddEntry(char const* name, xcptref<SmartObject> buddy, void const* update);
  // Throws XException unless received can be a buddy list.
  static void verifyReceived(xcptref<SmartObject> const& received);

  uint64_t asOfDate = 0;
  SmartManager& db;
  xcptref<SmartObject> tree;
};
