// Status changes sent by the outbox's worker, and the watcher messages queued again at every
// session start of the dispatcher.
#include "messengerdata/Messages.h"
#include "messengerdata/Outbox.h"
#include "network/PConnection.h"
#include "network/ServerComm.h"
#include "utility/Stringer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/Message.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <cstring>

void Outbox::setBuddyStatus(BuddyStatus::Status status, char const* description, PTime* eta)
{
  setBuddyStatus(memberName(), status, description, eta);
}

// Writes the change to the local records at once and leaves the sending to the worker through
// pendingStatuses. Blank parts are skipped: "ann, ,bob" changes two. A null description or eta
// leaves the stored value as it is.
void Outbox::setBuddyStatus(char const* names, BuddyStatus::Status status, char const* description,
                            PTime* eta)
{
  XString const member = memberName();
  XStringList parts;
  parts.split(names, kSeparator);
  for (MeatIter it = parts.getFirstHook(); !it.isNull();) {
    XString name(parts.getNext(it));
    name.trim();
    if (name.isEmpty())
      continue;
    // The member's own status is his own record; a buddy's is the one of his list entry.
    xcptref<SmartObject> const found = name == member.getConst()
                                           ? BuddyStatus::GetFor(getDB(), member)
                                           : BuddyStatus::GetBuddysStatus(getDB(), member, name);
    // A name without a status record is passed over, and the rest of the list is still handled.
    if (!found || !found->isDerivedFrom(BuddyStatus::GetType()))
      continue;
    // The member's own row on his buddy list holds the service's copy of his record: it shows the
    // change at once, before the service's buddy-list update brings it back.
    xcptref<SmartObject> const ownRow =
      name == member.getConst() ? BuddyStatus::GetBuddysStatus(getDB(), member, member) : xcptref<SmartObject>();
    {
      // One transaction per name, closed before the name becomes pending, so the worker does not
      // pick up an entry whose values are still being written.
      SmartTransaction changing(getDB());
      for (xcptref<SmartObject> const& changed : {found, ownRow}) {
        if (!changed || !changed->isDerivedFrom(BuddyStatus::GetType()))
          continue;
        xcptref<BuddyStatus>::WriteAccess const write{xcptref<BuddyStatus>(changed)};
        write->setStatus(status);
        if (description)
          write->setDescription(description);
        if (eta)
          write->setETA(*eta);
      }
    }
    std::lock_guard<std::mutex> guard(pendingStatusLock);
    // A second change of the same name replaces the entry and gives it a higher count, so one
    // request carries the latest values.
    pendingStatuses[name.getConst()] = PendingStatus{found, ++statusChanges};
  }
  wakeSemaphore.signal();
}

void Outbox::sendBuddyStatus(char const* name, xcptref<SmartObject> status, void const*)
{
  XString request("&page=flashSession&function=updateBuddyStatus");
  xcptref<BuddyStatus>(status)->appendAsURLattributes(request);
  // The buddy parameter is added only for another name; a request without it concerns the member's
  // own status.
  if (!(memberName() == name)) {
    XString buddy(name);
    buddy.trim();
    Stringer::MakeURLsafe(buddy);
    request << "&buddy=" << buddy.getConst();
  }
  XString answer;
  callServerFunction(request, answer);
  // The member's login is refused: the worker waits for a new name or password.
  if (strstr(answer, ServerComm::kServerInvalidLogin))
    handleError(XException(PConnection::k401unauthorized));
  if (!(ServerComm::ParseServerResponse(answer) == ServerComm::kServerOK))
    throw XException("Could not set \"") << name << "\"s status.";
}

// Takes the first entry by name, sends it and erases it, until none is left or the worker is
// ending. An error from a sending leaves the loop with that entry and the later ones still
// pending.
void Outbox::sendPendingStatuses()
{
  while (!isTerminating()) {
    std::string name;
    PendingStatus pending;
    {
      // Held only to copy the entry: the sending waits for the service, and setBuddyStatus needs
      // this lock meanwhile.
      std::lock_guard<std::mutex> guard(pendingStatusLock);
      if (pendingStatuses.empty())
        return;
      name = pendingStatuses.begin()->first;
      pending = pendingStatuses.begin()->second;
    }
    sendBuddyStatus(name.c_str(), pending.status, nullptr);
    std::lock_guard<std::mutex> guard(pendingStatusLock);
    // The entry is looked up afresh and its count compared: sent with count 4 and changed to 5
    // meanwhile, it stays and the next turn sends it again.
    auto const found = pendingStatuses.find(name);
    // A change made while this one was under way stays to be sent.
    if (found != pendingStatuses.end() && found->second.change == pending.change)
      pendingStatuses.erase(found);
  }
}

// Keeps a copy for later session starts unless a duplicate is kept already, and queues the message
// now in either case. False means that saveMessageToOutbox dropped it as a waiting duplicate.
bool Outbox::saveWatcherMessageToOutbox(xcptref<Message> message)
{
  // Still held while saveMessageToOutbox runs its handlers on this thread; being recursive, it
  // lets a handler call the watcher methods again.
  std::lock_guard<std::recursive_mutex> guard(watcherLock);
  bool kept = false;
  {
    // The iterator lives in its own block, so it is gone before the list is written below.
    SmartIterator it = watcherMessages->getIterToFirstAbstractChild();
    kept = Messages::HasDuplicateOf(it, message);
  }
  if (!kept) {
    PTime now;
    now.setToNow();
    char name[24];
    snprintf(name, sizeof name, "%014llu", static_cast<unsigned long long>(now.getDateTime()));
    // A deep clone is kept because the message itself goes into the outbox and leaves it once
    // handled.
    modify(watcherMessages)->addUniqueChild(name, message->deepClone(true));
  }
  return !saveMessageToOutbox(message).isEmpty();
}

void Outbox::sendWatcherMessages(void const*)
{
  std::lock_guard<std::recursive_mutex> guard(watcherLock);
  XStringList names;
  // The names are collected first because a handler run by the queueing may remove watcher
  // messages during the loop; a name that is gone then yields null and is skipped.
  watcherMessages->getChildNames(names);
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    xcptref<SmartObject> const kept = watcherMessages->getChildWithName(names.getNext(it));
    if (kept && kept->isDerivedFrom(Message::GetType()))
      saveMessageToOutbox(xcptref<Message>(kept->deepClone(true)));
  }
}

// Ends the repetition at later session starts; copies already queued in the outbox are not
// touched.
unsigned long Outbox::removeWatcherMessagesOfType(char const* type)
{
  std::lock_guard<std::recursive_mutex> guard(watcherLock);
  XStringList names;
  watcherMessages->getChildNames(names);
  unsigned long removed = 0;
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    char const* name = names.getNext(it);
    // This reference keeps hold of the object after deleteChild has unlinked it, so that it can
    // still be shattered.
    xcptref<SmartObject> const kept = watcherMessages->getChildWithName(name);
    if (!kept || !kept->isOfType(type))
      continue;
    modify(watcherMessages)->deleteChild(name);
    modify(kept)->shatter();
    ++removed;
  }
  return removed;
}
