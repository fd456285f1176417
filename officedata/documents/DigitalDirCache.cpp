#include "officedata/documents/DigitalDirCache.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalItem.h"
#include "session/Dispatcher.h"
#include "utility/Stringer.h"

namespace {

XString dirCacheURLsafe(char const* text)
{
  XString safe(text ? text : "");
  Stringer::MakeURLsafe(safe);
  return safe;
}

} // namespace

DigitalDirCache::DigitalDirCache() = default;

DigitalDirCache::~DigitalDirCache()
{
  critical_section const guard(mLock);
  mPendingFolders = xcptref<SmartObject>();
  mPendingItems = xcptref<SmartObject>();
  mContact = xcptref<Contact>();
}

void DigitalDirCache::setContactID(char const* contactID)
{
  critical_section const guard(mLock);
  mContactID = contactID ? contactID : "";
}

void DigitalDirCache::setRootPath(char const* rootPath)
{
  critical_section const guard(mLock);
  mRootPath = rootPath ? rootPath : "";
}

void DigitalDirCache::setPath(char const* displayPath)
{
  critical_section const guard(mLock);
  XString path(displayPath ? displayPath : "");
  if (!mRootPath.isEmpty() && path == DigitalItem::kTrash) {
    mPath = path;
    return;
  }
  if (!path.trimTo("~", true))
    path = "";
  mPath = path;
}

void DigitalDirCache::retrieveContact(bool retrieve)
{
  critical_section const guard(mLock);
  mRetrieveContact = retrieve;
}

xcptref<Contact> DigitalDirCache::getContact()
{
  critical_section const guard(mLock);
  return mContact;
}

bool DigitalDirCache::expandFolder(DigitalFilePath const& path)
{
  critical_section const guard(mLock);
  XString const text = path.getDigitalPath(false);
  if (mExpanded.contains(text.getConst()))
    return false;
  mExpanded.XStringList::addLast(text.getConst());
  return true;
}

void DigitalDirCache::setCustomSort(bool customSort)
{
  critical_section const guard(mLock);
  mCustomSort = customSort;
}

void DigitalDirCache::invalidate(char const* member, bool itemListChanged, bool foldersChanged)
{
  XString contactID;
  {
    critical_section const guard(mLock);
    mItemsStale = mItemsStale || itemListChanged;
    mFoldersStale = mFoldersStale || foldersChanged;
    contactID = mContactID;
  }
  if (!Outbox::IsInstantiated())
    return;
  xcptref<UpdateDigitalFileMessage> const message(new UpdateDigitalFileMessage());
  modify(message)->setSender(member);
  modify(message)->setRecipient(member);
  modify(message)->setContactID(contactID.getConst());
  modify(message)->setItemListChanged(itemListChanged);
  modify(message)->setFoldersChanged(foldersChanged);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

bool DigitalDirCache::updateFor(Dispatcher& dispatcher, char const* contactID, bool foldersChanged)
{
  XString contact, rootPath, path;
  XStringList expanded;
  bool fetchFolders = false, customSort = false, fetchContact = false;
  {
    critical_section const guard(mLock);
    if (!mActive || !contactID || mContactID != contactID)
      return false;
    if (mContactID == Contact::kDefaultContact && mRootPath.isEmpty())
      return false;
    contact = mContactID;
    rootPath = mRootPath;
    path = mPath;
    expanded.copyFrom(mExpanded);
    fetchFolders = foldersChanged || mFoldersStale || !foldersFetched;
    customSort = mCustomSort;
    fetchContact = mRetrieveContact;
  }

  xcptref<SmartObject> folders;
  if (fetchFolders) {
    XString query("&function=getDigitalFileSubFolders&contactID=");
    query << dirCacheURLsafe(contact.getConst()) << "&node=" << dirCacheURLsafe(rootPath.getConst());
    if (!expanded.isEmpty()) {
      XString joined;
      for (MeatIter it = expanded.getFirstHook(); !it.isNull();) {
        if (!joined.isEmpty())
          joined << "\n";
        joined << expanded.getNext(it);
      }
      query << "&expanded=" << dirCacheURLsafe(joined.getConst());
    }
    folders = DFileManager::FetchObjects(dispatcher, query.getConst());
  }

  XString listed;
  if (path == DigitalItem::kTrash)
    listed = path;
  else if (rootPath.isEmpty() || path.isEmpty())
    listed << rootPath << path;
  else
    listed << rootPath << "~" << path;
  XString query("&function=summarizeDigitalFoldersItems&contactID=");
  query << dirCacheURLsafe(contact.getConst()) << "&path=" << dirCacheURLsafe(listed.getConst());
  if (customSort)
    query << "&customSort=1";
  xcptref<SmartObject> const items = DFileManager::FetchObjects(dispatcher, query.getConst());

  xcptref<Contact> fetched;
  if (fetchContact) {
    DFileManager& manager = DFileManager::Get();
    ContactCentreAPI centre(manager.getDB(), manager.getMemberName().getConst(),
                            manager.getMemberPassword().getConst());
    fetched = centre.getContact(contact.getConst());
  }

  critical_section const guard(mLock);
  if (fetchFolders) {
    mPendingFolders = folders;
    mFoldersStale = false;
    foldersFetched = true;
  }
  mPendingItems = items;
  mPendingItemsPath = path;
  mItemsStale = false;
  if (fetchContact) {
    mContact = fetched;
    mRetrieveContact = false;
  }
  return true;
}

void DigitalDirCache::clear()
{
  critical_section const guard(mLock);
  mPendingFolders = xcptref<SmartObject>(new SmartObject());
  mPendingItems = xcptref<SmartObject>(new SmartObject());
  // An empty file is empty at any path.
  mPendingItemsPath = mPath;
  mContact = xcptref<Contact>();
}

XString DigitalDirCache::getContactID() const
{
  critical_section const guard(mLock);
  return mContactID;
}

bool DigitalDirCache::isActive() const
{
  critical_section const guard(mLock);
  return mActive;
}

void DigitalDirCache::setActive(bool active)
{
  critical_section const guard(mLock);
  mActive = active;
}
