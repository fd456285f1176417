#pragma once
// The refresh messages of the digital files. Each is queued with the member as sender and
// recipient (or sent by the store when something changed on its side), travels like mail and
// comes back through the dispatcher, which runs the class's static callback with the Dispatch
// on its own task. A callback is empty until its owner binds it, and an empty one does nothing.
// Callbacks are bound, unbound and copied under RefreshCallBacks::Mlock, as the dispatcher's
// task copies them while another thread may rebind them.
//
// Parameters are named string values; a missing one reads as empty.
#include "officedata/documents/DigitalFilePath.h"
#include "session/RefreshCallBacks.h"

// A contact's digital file changed: "ContactID", and whether its item list ("ItemListChanged")
// or its folders ("FoldersChanged") did. The digital-file manager binds the callback.
class UpdateDigitalFileMessage : public RefreshMessage
{
  SMART_CLASS(UpdateDigitalFileMessage, RefreshMessage)

public:
  static char const* const kContactID;
  static char const* const kItemListChanged;
  static char const* const kFoldersChanged;
  static CallBack MdigitalFileChangedCB;

  void setContactID(char const* contactID);
  XString getContactID() const;
  void setItemListChanged(bool changed);
  bool isItemListChanged() const;
  void setFoldersChanged(bool changed);
  bool areFoldersChanged() const;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Of the same class and for the same contact. A dropped duplicate loses nothing: the caches
  // keep their own stale marks.
  bool isDuplicate(xcptref<SmartObject> other) const override;
};

// The member's padlocks or compiled rights changed. The digital-file manager binds the callback.
class UpdatePadlocksMessage : public RefreshMessage
{
  SMART_CLASS(UpdatePadlocksMessage, RefreshMessage)

public:
  static CallBack MpadlocksChangedCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

// The document templates or forms changed. The digital-file manager binds the callback.
class UpdateTemplateSummariesMessage : public RefreshMessage
{
  SMART_CLASS(UpdateTemplateSummariesMessage, RefreshMessage)

public:
  static CallBack MtemplatesChangedCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

// The store took back the member's lock of an item: "Path", the item's digital path with its
// contact. Sent by the store only; the checked-out documents window binds the callback.
class LockAbortedMessage : public RefreshMessage
{
  SMART_CLASS(LockAbortedMessage, RefreshMessage)

public:
  static char const* const kPath;
  static CallBack MabortedLockHandlerCB;

  DigitalFilePath getPath() const;
  // Stores the path with its contact.
  void setPath(DigitalFilePath const& path);

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};
