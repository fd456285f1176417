// The messenger front: the singleton, the delivery of incoming messages, the announcement
// bookkeeping and the member's counts and options.
#include "messengerdata/MessageComparator.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/SendThruAltSMTPmessage.h"
#include "objects/model/SmartCollector.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "profiles/ProfilerRoot.h"
#include "session/Dispatch.h"
#include "session/Message.h"
#include "utility/AsciiCase.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <memory>
#include <mutex>
#include <cstring>
#include <string>
#include <strings.h>

CallBack Messenger::MmessageReceivedCB;
CallBack Messenger::MnewMessageInInboxFn;
char const* const Messenger::kSMTPerror = "SMTPerror";

namespace {

// The front, deleted when the library is unloaded.
std::unique_ptr<Messenger>& frontHolder()
{
  static std::unique_ptr<Messenger> front;
  return front;
}

std::mutex& frontLock()
{
  static std::mutex lock;
  return lock;
}

// A file system of its own on the member's message file system, for one operation.
std::unique_ptr<SmartVFS> memberMessageVFS(SmartManager& db, char const* member)
{
  return std::make_unique<SmartVFS>(db, Messenger::GetVFSystem(db, member), "");
}

} // namespace

Messenger::Messenger(SmartManager& database, char const* member) : db(database), memberName(member) {}

Messenger::~Messenger()
{
  MnewMessageInInboxFn.nullify();
}

void Messenger::InitializePrimary(SmartManager& db, char const* member)
{
  std::lock_guard<std::mutex> guard(frontLock());
  if (frontHolder())
    return;
  frontHolder().reset(new Messenger(db, member));
  Message::MdeliverInstantMessageFn.setCallBack(&Messenger::DeliverMessage, nullptr);
  SendThruAltSMTPmessage::MsendMessageCB.setCallBack(
    frontHolder().get(), static_cast<CallBack::Method>(&Messenger::sendMessageThruAltSMTP), nullptr);
}

Messenger& Messenger::Get()
{
  std::lock_guard<std::mutex> guard(frontLock());
  if (!frontHolder())
    throw XException("The messenger is used before it was initialised.");
  return *frontHolder();
}

bool Messenger::IsPrimaryInitialized()
{
  std::lock_guard<std::mutex> guard(frontLock());
  return frontHolder() != nullptr;
}

void Messenger::DestroyPrimary()
{
  EndSearches();
  std::lock_guard<std::mutex> guard(frontLock());
  if (!frontHolder())
    return;
  Message::MdeliverInstantMessageFn.nullify();
  SendThruAltSMTPmessage::MsendMessageCB.nullify();
  frontHolder().reset();
}

SmartPath Messenger::optionPath(char const* branch, char const* key) const
{
  SmartPath path;
  GetOptionsPath(memberName, path);
  if (branch)
    path << branch;
  path << key;
  return path;
}

bool Messenger::IsAContact(SmartManager& db, char const* member, char const* contactName)
{
  if (!contactName || !*contactName)
    return false;
  SmartPath path;
  GetContactsPath(member, path);
  path.addBranch(contactName);
  return !db.getObject(path).isNull();
}

namespace {

SmartPath contactRequestCountPath(char const* member)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << Messenger::kSkillset << Messenger::kNumContactRequests;
  return path;
}

} // namespace

uint32_t Messenger::getNumRequests() const
{
  return db.getUint32(contactRequestCountPath(memberName), 0);
}

void Messenger::setNumRequests(uint32_t count) const
{
  db.set(contactRequestCountPath(memberName), count);
}

bool Messenger::autoRunAnimations() const
{
  xcptref<SmartObject> const option = db.getObject(optionPath(nullptr, kAutoRunAnimations));
  return option.isNull() || option->getBoolean(nullptr);
}

void Messenger::autoRunAnimations(bool on)
{
  db.set(optionPath(nullptr, kAutoRunAnimations), on);
}

void Messenger::DeliverMessage(void const* argument)
{
  auto const& dispatch = *static_cast<Dispatch const*>(argument);
  SmartManager& db = dispatch.getDB();
  xcptref<Message> const message = dispatch.getMessage();
  char const* name = dispatch.getMessageName();
  switch (message->getMessageType()) {
  case Message::kChatLine:
  case Message::kChatClosed:
  case Message::kChatTakenOver:
    MmessageReceivedCB.execute(argument);
    return;
  default:
    break;
  }
  // The name the message is filed under, which the announcement carries.
  XString filed;
  {
    SmartTransaction filing(db);
    std::unique_ptr<SmartVFS> const vfs = memberMessageVFS(db, dispatch.getMemberName());
    xcptref<SmartVFSFolder> const inbox = vfs->getFolder(kInbox);
    if (!inbox)
      throw XException("The Inbox folder is missing.");
    xcptref<SmartObject> const items = modify(inbox)->getItems();
    // The same message handed over again (its announcement failed before) is filed already;
    // another one of a name that is taken is filed beside it.
    if (!(message->getParent(1) == items)) {
      if (items->hasChild(name))
        modify(inbox)->addUniqueItem(name, message, true);
      else
        modify(inbox)->addItem(name, message, true);
    }
    message->getName(filed);
  }
  MnewMessageInInboxFn.execute(filed.getConst());
}

xcptref<SmartObject> Messenger::getMessage(char const* name) const
{
  if (!name || !*name)
    return xcptref<SmartObject>();
  std::unique_ptr<SmartVFS> const vfs = memberMessageVFS(db, memberName);
  xcptref<SmartVFSFolder> const inbox = vfs->getFolder(kInbox);
  xcptref<SmartObject> const items = inbox ? inbox->getItemsReadOnly() : xcptref<SmartObject>();
  return items ? items->getChildWithName(name) : xcptref<SmartObject>();
}

xcptref<SmartObject> Messenger::getMessages() const
{
  std::unique_ptr<SmartVFS> const vfs = memberMessageVFS(db, memberName);
  return modify(vfs->getFolder(kInbox))->getItems();
}

XString Messenger::lastAnnounced() const
{
  xcptref<SmartObject> const last = db.getObject(optionPath(nullptr, kLastAnnouncedMessage));
  return last ? last->getXString(nullptr, "") : XString();
}

ref<SmartCollector> Messenger::getUnannouncedMessages() const
{
  XString const lastName = lastAnnounced();
  xcptref<SmartObject> const items = getMessages();
  MessageComparator comparator(lastName.getConst());
  ref<SmartCollector> const collector = new SmartCollector(&MessageComparator::FindAnnouncedAfter, &comparator);
  modify(collector)->collectChildrenIfEqual(items);
  return collector;
}

XString Messenger::getNextUnannounced() const
{
  XString const lastName = lastAnnounced();
  MessageComparator const comparator(lastName.getConst());
  // The first in the Inbox's order that the comparator takes; the names, which the walk has, are
  // compared before any message is read. The walk begins where such a name can first be: a name
  // that sorts after the last announced one as an element name and before it by its bytes starts
  // with the part of it before its last "_" (the other names compare by their bytes), so the
  // Inbox's older messages are never walked.
  char const* const last = lastName.getConst();
  char const* const separator = std::strrchr(last, '_');
  std::string const from(last, separator ? size_t(separator - last) : std::strlen(last));
  xcptref<SmartObject> const items = getMessages();
  for (SmartIterator it = items->getIterToOrAfter(from.c_str()); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const item = it.next(&name);
    if (item && comparator.sortsAfter(name.getConst()) && MessageComparator::IsAnnouncedKind(item))
      return name;
  }
  return XString();
}

void Messenger::getUnannouncedMessageList(XStringList& names)
{
  names.clear();
  ref<SmartCollector> const collector = getUnannouncedMessages();
  if (collector.is_nil())
    return;
  for (SmartIterator it = collector->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const item = it.next(&name);
    getUnannouncedMessage(name, item, &names);
  }
}

void Messenger::getUnannouncedMessage(char const* name, xcptref<SmartObject>, void const* list)
{
  const_cast<XStringList*>(static_cast<XStringList const*>(list))->addLast(name);
}

void Messenger::reportAnnounced(char const* name) const
{
  db.set(optionPath(nullptr, kLastAnnouncedMessage), name ? name : "");
}

xcptref<SmartObject> Messenger::getAnnouncementScript(char const* name) const
{
  xcptref<SmartObject> const message = getMessage(name);
  if (!message)
    return xcptref<SmartObject>();
  ref<SmartCollector> const types = SmartCollector::CollectChildrenWithBaseName(message, Message::kBodyType);
  if (types.is_nil() || types->getNumChildren() == 0)
    return xcptref<SmartObject>();
  // The first body type that names a script; content types are compared without case.
  for (SmartIterator it = types->getIterToFirstAbstractChild(); !it.isNull();) {
    XString typeName;
    xcptref<SmartObject> const type = it.next(&typeName);
    if (!AsciiCase::equal(type->getXString(nullptr, "").getConst(), kVeskScriptMIMEtype))
      continue;
    uint32_t index = 0;
    SmartMember::FromElementName(typeName, nullptr, &index);
    return message->getChildWithName(SmartMember::GetElementName(Message::kBody, index));
  }
  return xcptref<SmartObject>();
}

uint32_t Messenger::getNumBodies(char const* name) const
{
  xcptref<SmartObject> const message = getMessage(name);
  if (!message)
    return 0;
  ref<SmartCollector> const bodies = SmartCollector::CollectChildrenWithBaseName(message, Message::kBody);
  return bodies.is_nil() ? 0 : bodies->getNumChildren();
}
