#pragma once
// DigitalDirCache: a document window's view of one contact's digital file, kept fresh by the
// digital-file manager. When the store announces a change of the file, the manager's walk calls
// updateFor on the dispatcher's task: the folder tree and the item list are fetched without the
// lock, on copies of the settings, and stored under it as the pending trees, which the window
// takes from there. A cache fetches only while the manager holds it (active).
#include "objects/model/xcptref.h"
#include "officedata/documents/DigitalFilePaths.h"
#include "platform/odb/task.h"
#include "utility/XString.h"

class Contact;
class DigitalFilePath;
class Dispatcher;
class SmartObject;

class DigitalDirCache
{
public:
  DigitalDirCache();
  DigitalDirCache(DigitalDirCache const&) = delete;
  DigitalDirCache& operator=(DigitalDirCache const&) = delete;
  virtual ~DigitalDirCache();

  void setContactID(char const* contactID);
  void setRootPath(char const* rootPath);
  // The path as the window shows it: its first branch (the root row's name) is dropped, unless
  // the root path is set and the path is exactly "Trash".
  void setPath(char const* displayPath);
  // The next fetch also fetches the contact record.
  void retrieveContact(bool retrieve);
  // The fetched contact; null before one was fetched.
  xcptref<Contact> getContact();
  // Adds the shared folder to the expanded ones; true when it was not there.
  bool expandFolder(DigitalFilePath const& path);
  // The item list is fetched in the member's custom order.
  void setCustomSort(bool customSort);
  // Marks what changed as stale and queues a change of this cache's file from and to member,
  // which comes back through the dispatcher to every cache of the file (nothing is queued
  // without an outbox).
  void invalidate(char const* member, bool itemListChanged, bool foldersChanged);
  // On the dispatcher's task: fetches and stores the file's folder tree (when asked or stale)
  // and its item list when contactID is this cache's contact; false when it fetched nothing.
  // Failures of the requests (an empty or unreadable answer among them) pass to the caller,
  // and nothing is stored then.
  virtual bool updateFor(Dispatcher& dispatcher, char const* contactID, bool foldersChanged);
  // The pending trees become empty objects and the contact null: the window shows an empty file.
  void clear();

  XString getContactID() const;
  bool isActive() const;
  void setActive(bool active);

protected:
  mutable mutex mLock;
  xcptref<SmartObject> mPendingFolders;
  xcptref<SmartObject> mPendingItems;
  // The path the pending item list was fetched for: a refresh begun before setPath lists the
  // path before.
  XString mPendingItemsPath;
  XString mContactID;
  XString mRootPath;
  // Relative to the root path, or "Trash".
  XString mPath;
  // The expanded shared folders, as their paths without contact.
  DigitalFilePaths mExpanded;
  bool mRetrieveContact = false;
  xcptref<Contact> mContact;
  bool mCustomSort = false;
  bool mItemsStale = true;
  bool mFoldersStale = true;
  bool mActive = false;

private:
  bool foldersFetched = false;
};
