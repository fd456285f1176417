#pragma once
// A member's folder of post-office messages (E~PostOffice~Messages below the member's profile
// entity). Every message added gets the next number of the folder's counter as its name, padded
// with "0" to fourteen digits (00000000000001 for the first), so that the order of the names is
// the order of addition; the counter only grows, so no name is given twice. The folder also
// answers whether a run of messages holds a message of a type, or one that a new refresh request
// would duplicate.
//
// The caller holds read access to the folder for the const operations and write access for
// addUniqueChild.
#include "objects/model/SmartObject.h"
#include "platform/odb/task.h"
#include "utility/XString.h"

#include <cstdint>

class Message;
class RefreshMessage;
class SmartIterator;
class SmartManager;
class SmartPath;

class Messages : public SmartObject
{
  SMART_CLASS(Messages, SmartObject)

public:
  static char const* const kLastAdditionID;
  // The branches of the folder's path; kSystem is also the post office's expert name.
  static char const* const kMessages;
  static char const* const kSystem;

  static void GetMessagesPath(char const* member, SmartPath& path);
  // The member's folder, made when missing. An object of another class found there is replaced
  // by a new folder, which takes over its children and numbers on after the highest
  // fourteen-digit name among them.
  static xcptref<SmartObject> GetMessagesFor(char const* member, SmartManager& db);

  // Stamps child's "DateTimeSent" with the current time, adds it under the next name and
  // returns that name; name is not used. Atomic among the tasks that share this loaded folder.
  XString addUniqueChild(char const* name, xcptref<SmartObject> child) override;

  // All messages (null type), or those of exactly that class.
  uint32_t getNumMessages(char const* type) const;
  bool hasMessageOfType(char const* type) const;
  // Walks it from where it stands; true at the first child of exactly that class, the iterator
  // left on it.
  static bool HasMessageOfType(SmartIterator& it, char const* type);
  // Only a refresh request can have a duplicate: true when the message's isDuplicate accepts
  // one of the children from the iterator's position on.
  bool hasDuplicateOf(xcptref<Message> message) const;
  static bool HasDuplicateOf(SmartIterator& it, xcptref<Message> message);
  // Whether the queued message is a duplicate of that refresh request and still waits to be sent.
  static bool IsWaitingDuplicateOf(xcptref<SmartObject> const& queued, xcptref<RefreshMessage> const& refresh);

  uint64_t getLastAdditionID() const { return lastAdditionID; }

private:
  // The highest number among the children's fourteen-digit names; 0 when there is none.
  uint64_t highestNumberedChild() const;

  uint64_t lastAdditionID = 0;
  // Makes the counter and the addition one step among the tasks of this process; never stored.
  mutable mutex additionLock;
};
