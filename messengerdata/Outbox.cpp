#include "messengerdata/Outbox.h"

#include "messengerdata/Messages.h"
#include "messengerdata/Messenger.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "session/RefreshMessage.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

char const* const Outbox::kOutbox = "Outbox";
char const* const Outbox::kSaveSent = "SaveSent";
char const* const Outbox::kSaveAutomaticaly = "SaveAuto";
char const* const Outbox::kAfterReply = "AfterReply";
char const* const Outbox::kIdempotencyKey = "IdempotencyKey";

Outbox* Outbox::Mprimary = nullptr;
std::mutex Outbox::MprimaryLock;

namespace {

// Deletes an outbox that still exists when the library is unloaded; made after the statics
// above, so that it goes before them.
struct OutboxHolder
{
  ~OutboxHolder() { Outbox::Destroy(); }
} const outboxHolder;

// A queued message's name that sorts after last. The send pass takes the outbox in name order,
// and the lowest free suffix that makes a name unique could place a message queued later in the
// same second before one still waiting: a counted suffix of fixed width, or one added to the
// last name, keeps name order the order of queueing (also when the clock went back).
XString NameAfter(XString const& last)
{
  std::string const name(last.getConst());
  std::size_t const mark = name.rfind('_');
  std::string const suffix = mark == std::string::npos ? std::string() : name.substr(mark + 1);
  bool const counted = suffix.size() == 6 && suffix.find_first_not_of("0123456789") == std::string::npos;
  char next[16];
  if (counted && suffix != "999999") {
    snprintf(next, sizeof next, "_%06d", std::stoi(suffix) + 1);
    return XString(name.substr(0, mark).c_str()) << next;
  }
  return XString(last) << "_000001";
}

struct StandardFolder
{
  char const* const* name;
  char const* icon;
  uint32_t type;
};

StandardFolder const kStandardFolders[] = {
  {&Messenger::kInbox, "inbox.png", 11},          {&Messenger::kOutbox, "outbox.png", 11},
  {&Messenger::kSavedMessages, "folder.png", 1},  {&Messenger::kSentMessages, "folder.png", 1},
  {&Messenger::kSearchResults, "search.png", 15}, {&Messenger::kTrashCan, "trashcan.png", 31},
};

uint64_t RandomPart()
{
  static std::mutex lock;
  static std::mt19937_64 generator{(uint64_t(std::random_device()()) << 32) ^ std::random_device()()};
  std::lock_guard<std::mutex> guard(lock);
  return generator();
}

} // namespace

Outbox::Outbox(SmartManager& db, char const* member, char const* password)
  : VeskserverCommThread(db, member, password, Messages::kSystem, Messenger::kVendor)
{
  SmartTransaction making(db);
  vfs = new SmartVFS(db, Messenger::GetVFSystem(db, member), "");
  try {
    validateVFS();
  } catch (...) {
    delete vfs;
    throw;
  }
  watcherMessages = xcptref<SmartObject>(new SmartObject());
}

Outbox::~Outbox()
{
  // The worker uses this object's members: it ends before they go.
  terminate(true);
  {
    std::lock_guard<std::mutex> guard(pendingStatusLock);
    pendingStatuses.clear();
  }
  delete vfs;
  vfs = nullptr;
  std::lock_guard<std::recursive_mutex> guard(watcherLock);
  if (watcherMessages)
    modify(watcherMessages)->shatter();
  watcherMessages = xcptref<SmartObject>();
}

Outbox& Outbox::Get()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  return *Mprimary;
}

bool Outbox::IsInstantiated()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  return Mprimary != nullptr;
}

void Outbox::Destroy()
{
  Outbox* destroyed;
  {
    std::lock_guard<std::mutex> guard(MprimaryLock);
    destroyed = Mprimary;
    Mprimary = nullptr;
  }
  if (!destroyed)
    return;
  // Each removal waits for a run of its list in progress, so no notification reaches the
  // outbox afterwards.
  MemberProfile::MmemberNameOrPasswordChangedCB.removeFor(destroyed);
  ServerComm::MproxyChangedCBs.removeFor(destroyed);
  Dispatcher::MconnectionEstablishedCB.removeFor(destroyed);
  delete destroyed;
}

XString Outbox::memberName() const
{
  XString member;
  copyIdentity(&member, nullptr);
  return member;
}

xcptref<SmartObject> Outbox::getOutboxRef()
{
  return getItemsOf(kOutbox);
}

xcptref<SmartObject> Outbox::getItemsOf(char const* folder)
{
  std::lock_guard<std::recursive_mutex> guard(vfsLock);
  xcptref<SmartVFSFolder> const found = vfs->getFolder(folder);
  if (!found)
    return xcptref<SmartObject>();
  // Looked up without writing the folder: every task reads it, and two that wrote it would wait
  // for each other.
  xcptref<SmartObject> const items = found->getItemsReadOnly();
  return items ? items : modify(found)->getItems();
}

xcptref<SmartObject> Outbox::lockItemsOf(char const* folder)
{
  xcptref<SmartObject> const items = getItemsOf(folder);
  if (!items)
    throw XException("The folder ") << folder << " is missing.";
  modify(items)->touch();
  return items;
}

void Outbox::validateVFS()
{
  std::lock_guard<std::recursive_mutex> guard(vfsLock);
  for (StandardFolder const& folder : kStandardFolders)
    vfs->createFolder(*folder.name, folder.icon, folder.type);
}

XString Outbox::saveMessageToOutbox(xcptref<Message> message)
{
  PTime now;
  now.setToNow();
  char proposed[24];
  snprintf(proposed, sizeof proposed, "%014llu", static_cast<unsigned long long>(now.getDateTime()));
  XString name;
  {
    // The stamp and the link are one commit: the message is queued whole or not at all.
    SmartTransaction queueing(getDB());
    xcptref<SmartObject> const outbox = lockItemsOf(kOutbox);
    modify(message)->setValue(Message::kDateTimeSent, static_cast<uint32_t>(now.getUTC()));
    bool const refresh = message->isDerivedFrom(RefreshMessage::GetType());
    if (refresh && hasWaitingDuplicateOf(outbox, xcptref<RefreshMessage>(message)))
      return XString();
    // A name stays taken once its message has left the outbox: a window that cancels the message
    // it queued by name would otherwise cancel a later one given the same name in the same second.
    std::lock_guard<std::mutex> const naming(namingLock);
    XString last = Message::GetLastMessage(outbox);
    if (strcmp(lastGivenName.getConst(), last.getConst()) > 0)
      last = lastGivenName;
    XString const after = !last.isEmpty() && strcmp(last.getConst(), proposed) >= 0 ? NameAfter(last) : XString(proposed);
    name = modify(outbox)->addUniqueChild(after, message);
    lastGivenName = name;
    if (refresh) {
      std::lock_guard<std::mutex> const noting(refreshesLock);
      queuedRefreshes.insert(name.getConst());
    }
    renewIdempotencyKey(message, name);
  }
  queueMessages();
  messageAddedCBs.execute(&name);
  return name;
}

bool Outbox::hasWaitingDuplicateOf(xcptref<SmartObject> const& outbox, xcptref<RefreshMessage> const& refresh)
{
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> const guard(refreshesLock);
    names.assign(queuedRefreshes.begin(), queuedRefreshes.end());
  }
  for (std::string const& name : names) {
    // A request under way can no longer carry a refresh, and its lock is not waited for.
    if (isUnderWay(name.c_str()))
      continue;
    xcptref<SmartObject> const queued = outbox->getChildWithName(name.c_str());
    if (queued && Messages::IsWaitingDuplicateOf(queued, refresh))
      return true;
    if (!queued) {
      // Filed or dropped since: a name is never given again in the process.
      std::lock_guard<std::mutex> const guard(refreshesLock);
      queuedRefreshes.erase(name);
    }
  }
  return false;
}

void Outbox::renewIdempotencyKey(xcptref<Message> const& message, char const* name)
{
  // The name is given again once the message has left the outbox: the random part keeps the
  // keys of messages apart.
  XString key(name);
  char random[20];
  snprintf(random, sizeof random, "-%016llx", static_cast<unsigned long long>(RandomPart()));
  key << random;
  modify(message)->setValue(kIdempotencyKey, key.getConst());
}

void Outbox::queueMessages()
{
  mailQueued = true;
  wakeSemaphore.signal();
}

void Outbox::cancelMessage(char const* name)
{
  std::lock_guard<std::recursive_mutex> guard(cancelLock);
  cancelledNames.insert(name ? name : "");
}

void Outbox::cancelMessages(XStringList const& names)
{
  for (MeatIter it = names.getFirstHook(); !it.isNull();)
    cancelMessage(names.getNext(it));
}

bool Outbox::isCancelled(char const* name)
{
  std::lock_guard<std::recursive_mutex> guard(cancelLock);
  return cancelledNames.count(name ? name : "") != 0;
}

Outbox::UnderWay::UnderWay(Outbox& carrying, xcptref<Message> const& message, char const* name) : outbox(carrying)
{
  std::lock_guard<std::mutex> guard(outbox.underWayLock);
  outbox.underWayMessage = xcptref<SmartObject>(message);
  outbox.underWayName = name;
}

Outbox::UnderWay::~UnderWay()
{
  std::lock_guard<std::mutex> guard(outbox.underWayLock);
  outbox.underWayMessage = xcptref<SmartObject>();
  outbox.underWayName.clear();
}

bool Outbox::isUnderWay(char const* name)
{
  std::lock_guard<std::mutex> guard(underWayLock);
  return underWayMessage && underWayName == (name ? name : "");
}

bool Outbox::executeCallbackIfNotCanceled(xcptref<SmartObject> message, CallBack& callback)
{
  XString name;
  {
    // The name of the message under way is known without reading the outbox, which the
    // request's lock would then keep until its work ends.
    std::lock_guard<std::mutex> guard(underWayLock);
    if (underWayMessage && underWayMessage == message)
      name = underWayName.c_str();
  }
  if (name.isEmpty())
    message->getName(name);
  std::lock_guard<std::recursive_mutex> guard(cancelLock);
  if (cancelledNames.count(name.getConst()))
    return false;
  callback.execute();
  return true;
}

void Outbox::addFolderAddedCB(void* object, CallBack::Method fn)
{
  folderAddedCBs.add(object, fn, nullptr);
}

void Outbox::addMessageAddedCB(void* object, CallBack::Method fn)
{
  messageAddedCBs.add(object, fn, nullptr);
}

void Outbox::addMessageRemovedCB(void* object, CallBack::Method fn)
{
  messageRemovedCBs.add(object, fn, nullptr);
}

void Outbox::addMessageSentCB(void* object, CallBack::Method fn, void const* argument)
{
  messageSentCBs.add(object, fn, argument);
}

void Outbox::addRequestsDoneCB(void* object, CallBack::Method fn)
{
  requestsDoneCBs.add(object, fn, nullptr);
}

void Outbox::addRequestRefusedCB(void* object, CallBack::Method fn)
{
  requestRefusedCBs.add(object, fn, nullptr);
}

void Outbox::removeCallbacksFor(void* object)
{
  requestRefusedCBs.removeFor(object);
  folderAddedCBs.removeFor(object);
  messageAddedCBs.removeFor(object);
  messageRemovedCBs.removeFor(object);
  messageSentCBs.removeFor(object);
  requestsDoneCBs.removeFor(object);
}
