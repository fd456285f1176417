#include "officedata/documents/DFileManager.h"

#include "messengerdata/Outbox.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DigitalDirCache.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "platform/odb/console.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

CallBacks DFileManager::MpadlockUpdateCBs;

namespace {

// The instance, and the handlers running on it: Destroy takes the instance away first and then
// waits until none runs (but for the one it may be called from).
struct ManagerGate
{
  std::mutex lock;
  std::condition_variable idle;
  DFileManager* instance = nullptr;
  int running = 0;
};

ManagerGate& managerGate()
{
  static ManagerGate gate;
  return gate;
}

thread_local int managerHandlersOnThisThread = 0;

// A handler's hold on the manager for its run; null when there is none.
class ManagerHold
{
public:
  ManagerHold()
  {
    ManagerGate& gate = managerGate();
    std::lock_guard<std::mutex> const guard(gate.lock);
    manager = gate.instance;
    if (manager) {
      ++gate.running;
      ++managerHandlersOnThisThread;
    }
  }
  ~ManagerHold()
  {
    if (!manager)
      return;
    ManagerGate& gate = managerGate();
    std::lock_guard<std::mutex> const guard(gate.lock);
    --gate.running;
    --managerHandlersOnThisThread;
    gate.idle.notify_all();
  }
  ManagerHold(ManagerHold const&) = delete;
  ManagerHold& operator=(ManagerHold const&) = delete;

  DFileManager* manager = nullptr;
};

// The children of node, taken at once.
std::vector<xcptref<SmartObject>> managerChildrenOf(xcptref<SmartObject> const& node)
{
  std::vector<xcptref<SmartObject>> children;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();)
    children.push_back(it.next(nullptr));
  return children;
}

xcptref<SmartObject> managerFetch(void const* dispatch, char const* query)
{
  return DFileManager::FetchObjects(static_cast<Dispatch const*>(dispatch)->getDispatcher(), query);
}

// Breaks up an answer tree when it goes out of scope, whatever happened meanwhile.
struct ManagerShatterAtEnd
{
  xcptref<SmartObject> tree;
  ~ManagerShatterAtEnd()
  {
    if (!tree.isNull())
      modify(tree)->shatter();
  }
};

int managerIsPadlock(xcptref<SmartObject> child, void const*)
{
  return child->isOfType(Padlock::GetType()) ? 1 : 0;
}

void managerQueue(char const* member, Message* message)
{
  xcptref<Message> const queued(message);
  modify(queued)->setSender(member);
  modify(queued)->setRecipient(member);
  Outbox::Get().saveMessageToOutbox(queued);
}

template <class Work>
void managerHandle(char const* failure, Work const& work)
{
  ManagerHold const hold;
  if (!hold.manager)
    return;
  try {
    work(*hold.manager);
  } catch (std::exception const& e) {
    // XException and its kinds above all.
    console::to_log("%s: %s\n", failure, e.what());
  }
}

} // namespace

DFileManager::DFileManager(SmartManager& db, char const* member, char const* password)
    : db(db), memberName(member ? member : ""), memberPassword(password ? password : "")
{
}

DFileManager::~DFileManager()
{
  delete compiled;
}

void DFileManager::InitializePrimary(SmartManager& db, char const* member, char const* password)
{
  {
    ManagerGate& gate = managerGate();
    std::lock_guard<std::mutex> const guard(gate.lock);
    if (gate.instance)
      return;
    gate.instance = new DFileManager(db, member, password);
  }
  RefreshCallBacks::Bind(UpdateDigitalFileMessage::MdigitalFileChangedCB,
                             CallBack(&DFileManager::DigitalFileChanged, nullptr));
  RefreshCallBacks::Bind(UpdatePadlocksMessage::MpadlocksChangedCB,
                             CallBack(&DFileManager::PadlocksChanged, nullptr));
  RefreshCallBacks::Bind(UpdateTemplateSummariesMessage::MtemplatesChangedCB,
                             CallBack(&DFileManager::TemplatesChanged, nullptr));
  if (!Outbox::IsInstantiated())
    return;
  managerQueue(member, new UpdatePadlocksMessage());
  managerQueue(member, new UpdateTemplateSummariesMessage());
}

DFileManager& DFileManager::Get()
{
  ManagerGate& gate = managerGate();
  std::lock_guard<std::mutex> const guard(gate.lock);
  if (!gate.instance)
    throw XException("The digital-file manager has not been initialized.");
  return *gate.instance;
}

bool DFileManager::IsInitialized()
{
  ManagerGate& gate = managerGate();
  std::lock_guard<std::mutex> const guard(gate.lock);
  return gate.instance != nullptr;
}

void DFileManager::Destroy()
{
  ManagerGate& gate = managerGate();
  DFileManager* manager = nullptr;
  {
    std::lock_guard<std::mutex> const guard(gate.lock);
    std::swap(manager, gate.instance);
  }
  if (!manager)
    return;
  RefreshCallBacks::Bind(UpdateDigitalFileMessage::MdigitalFileChangedCB, CallBack());
  RefreshCallBacks::Bind(UpdatePadlocksMessage::MpadlocksChangedCB, CallBack());
  RefreshCallBacks::Bind(UpdateTemplateSummariesMessage::MtemplatesChangedCB, CallBack());
  {
    std::unique_lock<std::mutex> guard(gate.lock);
    gate.idle.wait(guard, [&] { return gate.running == managerHandlersOnThisThread; });
  }
  {
    critical_section const guard(manager->mCacheLock);
    for (DigitalDirCache* cache : manager->caches)
      cache->setActive(false);
    manager->caches.clear();
  }
  delete manager;
}

xcptref<SmartObject> DFileManager::FetchObjects(Dispatcher& dispatcher, char const* query)
{
  XString answer;
  dispatcher.getContentFromServer(DigitalFileAPI::kVendor, DigitalFileAPI::kServerSystem, query, answer);
  // The store answers every one of these queries with a tree (an answer that broke off is an
  // error of the dispatcher's already).
  XString trimmed(answer);
  trimmed.trim();
  if (trimmed.isEmpty())
    throw HTTPexception(PConnection::k204noContent, "Received no content from the server.");
  xcptref<SmartObject> const tree = dispatcher.getDB().importFrom(answer, nullptr, nullptr);
  if (tree.isNull())
    throw XException(answer.getConst());
  return tree;
}

void DFileManager::setMemberName(char const* member)
{
  critical_section const guard(mDataLock);
  memberName = member ? member : "";
}

void DFileManager::setMemberPassword(char const* password)
{
  critical_section const guard(mDataLock);
  memberPassword = password ? password : "";
}

SmartManager& DFileManager::getDB()
{
  return db;
}

XString DFileManager::getMemberName()
{
  critical_section const guard(mDataLock);
  return memberName;
}

XString DFileManager::getMemberPassword()
{
  critical_section const guard(mDataLock);
  return memberPassword;
}

xcptref<SmartObject> DFileManager::getPadlocks()
{
  critical_section const guard(mDataLock);
  return padlocks;
}

void DFileManager::getPadlockIDs(XStringList& ids)
{
  critical_section const guard(mDataLock);
  if (padlocks.isNull())
    return;
  for (xcptref<SmartObject> const& child : managerChildrenOf(padlocks)) {
    if (child->isOfType(Padlock::GetType()))
      ids.addLast(XString(xcptref<Padlock>(child)->getPadlockID(), false).getConst());
  }
}

CompiledPadlocksCollection* DFileManager::getCompiledPadlocks()
{
  critical_section const guard(mDataLock);
  return compiled ? compiled->copy() : nullptr;
}

xcptref<SmartObject> DFileManager::listAvailablePadlocks(xcptref<SmartObject>& contacts)
{
  critical_section const guard(mDataLock);
  if (padlocks.isNull()) {
    contacts = xcptref<SmartObject>();
    return xcptref<SmartObject>(new SmartObject());
  }
  contacts = xcptref<SmartObject>(new SmartObject());
  modify(contacts)->setName("Contacts");
  for (xcptref<SmartObject> const& child : managerChildrenOf(padlocks)) {
    if (!child->isOfType(Padlock::GetType()))
      continue;
    xcptref<Padlock> const padlock(child);
    xcptref<SmartObject> const keys = modify(padlock)->getKeysNoFail();
    for (xcptref<SmartObject> const& key : managerChildrenOf(keys)) {
      if (!key->isOfType(PadlockKey::GetType()))
        continue;
      XStringList users;
      xcptref<PadlockKey>(key)->getUsers(users);
      for (MeatIter it = users.getFirstHook(); !it.isNull();) {
        char const* const user = users.getNext(it);
        if (*user && !contacts->hasChild(user))
          modify(contacts)->addChild(user, xcptref<SmartObject>(new SmartObject()));
      }
    }
    XString const id(padlock->getPadlockID(), false);
    DigitalFolderRights const* const rights = Padlock::GetPadlockRights(id.getConst(), compiled);
    modify(padlock)->setReadOnly(!rights || !rights->getAdminRights());
  }
  return padlocks;
}

xcptref<SmartObject> DFileManager::getDocSummaries()
{
  critical_section const guard(mDataLock);
  return docSummaries.isNull() ? docSummaries : docSummaries->getChildWithName(Contact::kDigitalFile);
}

xcptref<SmartObject> DFileManager::getFormSummaries()
{
  critical_section const guard(mDataLock);
  return formSummaries.isNull() ? formSummaries : formSummaries->getChildWithName(Contact::kDigitalFile);
}

void DFileManager::addCache(DigitalDirCache* cache)
{
  if (!cache)
    return;
  {
    critical_section const guard(mCacheLock);
    if (std::find(caches.begin(), caches.end(), cache) == caches.end())
      caches.push_back(cache);
    cache->setActive(true);
  }
  cache->invalidate(getMemberName().getConst(), true, true);
}

void DFileManager::removeCache(DigitalDirCache* cache)
{
  critical_section const guard(mCacheLock);
  if (!cache)
    return;
  cache->setActive(false);
  caches.erase(std::remove(caches.begin(), caches.end(), cache), caches.end());
}

bool DFileManager::callIfCacheIsActive(DigitalDirCache* cache, CallBack& callBack)
{
  critical_section const guard(mCacheLock);
  if (std::find(caches.begin(), caches.end(), cache) == caches.end())
    return false;
  callBack.execute();
  return true;
}

void DFileManager::DigitalFileChanged(void const* dispatch)
{
  managerHandle("A digital file could not be refreshed",
                [dispatch](DFileManager& manager) { manager.updateCaches(dispatch); });
}

void DFileManager::PadlocksChanged(void const* dispatch)
{
  managerHandle("The padlocks could not be refreshed",
                [dispatch](DFileManager& manager) { manager.refreshPadlocks(dispatch); });
}

void DFileManager::TemplatesChanged(void const* dispatch)
{
  managerHandle("The template summaries could not be refreshed",
                [dispatch](DFileManager& manager) { manager.refreshTemplates(dispatch); });
}

void DFileManager::updateCaches(void const* dispatch)
{
  Dispatch const* const delivered = static_cast<Dispatch const*>(dispatch);
  if (!delivered)
    return;
  xcptref<Message> const message = delivered->getMessage();
  if (message.isNull())
    return;
  // A change that names no contact concerns no cache.
  XString const contactID = message->getXString(UpdateDigitalFileMessage::kContactID, "");
  if (contactID.isEmpty())
    return;
  bool const foldersChanged = message->getBoolean(UpdateDigitalFileMessage::kFoldersChanged, false);
  critical_section const guard(mCacheLock);
  for (DigitalDirCache* cache : caches) {
    try {
      cache->updateFor(delivered->getDispatcher(), contactID.getConst(), foldersChanged);
    } catch (std::exception const& e) {
      console::to_log("A digital file window could not be refreshed: %s\n", e.what());
    }
  }
}

void DFileManager::refreshPadlocks(void const* dispatch)
{
  if (!dispatch)
    return;
  // Both answers are read whole before anything is replaced: a failure leaves the old ones.
  xcptref<SmartObject> const fetched = managerFetch(dispatch, "&function=getPadlocks");
  ManagerShatterAtEnd answer{managerFetch(dispatch, "&function=getCompiledPadlocks")};
  std::unique_ptr<CompiledPadlocksCollection> rights(new CompiledPadlocksCollection());
  // An entry lacking one of its values grants nothing.
  for (xcptref<SmartObject> const& entry : managerChildrenOf(answer.tree)) {
    if (entry->hasChild("dfrPadlockID") && entry->hasChild("dfrRights"))
      rights->add(entry->getUint32("dfrPadlockID"), entry->getUint32("dfrRights"));
  }
  // Only padlocks are kept; anything else the answer holds is broken up.
  modify(fetched)->deleteChildrenIf(&managerIsPadlock, nullptr);
  {
    critical_section const guard(mDataLock);
    // The old tree is only released: a window may still hold one of its padlocks.
    padlocks = fetched;
    delete compiled;
    compiled = rights.release();
  }
  MpadlockUpdateCBs.execute();
}

void DFileManager::refreshTemplates(void const* dispatch)
{
  if (!dispatch)
    return;
  xcptref<SmartObject> const docs = managerFetch(dispatch, "&function=getDocSummaries");
  xcptref<SmartObject> const forms = managerFetch(dispatch, "&function=getFormSummaries");
  critical_section const guard(mDataLock);
  docSummaries = docs;
  formSummaries = forms;
}
