#include "workflowdata/client/ResourceCache.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "session/Message.h"
#include "utility/XException.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"

char const* const ResourceCache::kContacts = "Contacts";
char const* const ResourceCache::kExportedContacts = "ExportedContacts";
char const* const ResourceCache::kGroups = "Groups";
char const* const ResourceCache::kOfficeWideGroups = "Office-wide Groups";
char const* const ResourceCache::kResources = "Resources";
char const* const ResourceCache::kYourDepartments = "Your Departments";
char const* const ResourceCache::kNotInitialized = "The ResourceCache was not initialized properly.";

ResourceCache* ResourceCache::Mprimary = nullptr;
std::mutex ResourceCache::MprimaryLock;
std::recursive_mutex ResourceCache::MrefreshLock;

void ResourceCache::InitializePrimary(SmartManager& db, char const* memberName)
{
  {
    std::lock_guard<std::mutex> guard(MprimaryLock);
    if (Mprimary)
      return;
    // The cache is kept current only by its standing watch in the outbox: without one it is not
    // made at all.
    if (!Outbox::IsInstantiated())
      throw XException(kNotInitialized);
    Mprimary = new ResourceCache(db, memberName);
  }
  {
    std::lock_guard<std::mutex> guard(GetResourcesMessage::MgetResourcesLock);
    GetResourcesMessage::MgetResourcesCB.setCallBack(&RetrieveResourceInfo, nullptr);
  }
  xcptref<Message> watch;
  {
    SmartTransaction making(db);
    watch = new GetResourcesMessage();
    xcptref<Message>::WriteAccess const write(watch);
    write->setRecipient(memberName);
    write->setSender(memberName);
  }
  Outbox::Get().saveWatcherMessageToOutbox(watch);
}

ResourceCache& ResourceCache::Get()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  if (!Mprimary)
    throw XException(kNotInitialized);
  return *Mprimary;
}

void ResourceCache::DestroyPrimary()
{
  {
    std::lock_guard<std::mutex> guard(GetResourcesMessage::MgetResourcesLock);
    GetResourcesMessage::MgetResourcesCB.nullify();
  }
  ResourceCache* gone = nullptr;
  {
    std::lock_guard<std::recursive_mutex> refreshing(MrefreshLock);
    std::lock_guard<std::mutex> guard(MprimaryLock);
    gone = Mprimary;
    Mprimary = nullptr;
  }
  delete gone;
}

bool ResourceCache::IsInitialized()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  return Mprimary != nullptr;
}

ResourceCache::ResourceCache(SmartManager& db, char const* memberName) : db(db), memberName(memberName)
{
}

ResourceCache::~ResourceCache() = default;

void ResourceCache::addChangedCallBack(void* object, void (XObject::*method)(void const*), void const* argument)
{
  changedCallBacks.add(object, method, argument);
}

void ResourceCache::removeChangedCallBack(void* object, void (XObject::*method)(void const*))
{
  changedCallBacks.remove(object, method);
}

void ResourceCache::RetrieveResourceInfo(void const* dispatch)
{
  std::lock_guard<std::recursive_mutex> refreshing(MrefreshLock);
  ResourceCache* cache = nullptr;
  {
    std::lock_guard<std::mutex> guard(MprimaryLock);
    cache = Mprimary;
  }
  if (cache)
    cache->retrieveResourceInfo(dispatch);
}

void ResourceCache::retrieveResourceInfo(void const* argument)
{
  auto const* dispatch = static_cast<Dispatch const*>(argument);
  xcptref<SmartObject> const fresh = dispatch->getDispatcher().getObjectsFromServer(
      VedureraZeraruv::kVendor, ResourceCentreAPI::kServerSystem, "&function=getResourceCache");
  xcptref<SmartObject> discarded;
  bool changed = true;
  {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!fresh.isNull() && !current.isNull() && fresh->isDeepClone(current)) {
      discarded = fresh;
      changed = false;
    } else {
      discarded = previous;
      previous = current;
      current = fresh;
    }
  }
  // The generation that goes is broken up outside the lock, so that no query waits for it.
  if (!discarded.isNull()) {
    SmartHammer const hammer(discarded);
  }
  if (changed)
    changedCallBacks.execute();
}
