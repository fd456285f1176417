/*
 * Stores and reads the parameters of the digital-file refresh messages as named values, with each
 * setter and getter pair sharing one key. A getter falls back to an empty text or false when its
 * value is missing.
 */
#include "officedata/documents/DigitalFileMessages.h"

REFRESH_MESSAGE_WITH_CALLBACK(UpdateDigitalFileMessage, MdigitalFileChangedCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdatePadlocksMessage, MpadlocksChangedCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateTemplateSummariesMessage, MtemplatesChangedCB)
REFRESH_MESSAGE_WITH_CALLBACK(LockAbortedMessage, MabortedLockHandlerCB)

char const* const UpdateDigitalFileMessage::kContactID = "ContactID";
char const* const UpdateDigitalFileMessage::kItemListChanged = "ItemListChanged";
char const* const UpdateDigitalFileMessage::kFoldersChanged = "FoldersChanged";
char const* const LockAbortedMessage::kPath = "Path";

void UpdateDigitalFileMessage::setContactID(char const* contactID)
{
  setValue(kContactID, contactID ? contactID : "");
}

XString UpdateDigitalFileMessage::getContactID() const
{
  return getXString(kContactID, "");
}

void UpdateDigitalFileMessage::setItemListChanged(bool changed)
{
  setValue(kItemListChanged, changed);
}

bool UpdateDigitalFileMessage::isItemListChanged() const
{
  return getBoolean(kItemListChanged, false);
}

void UpdateDigitalFileMessage::setFoldersChanged(bool changed)
{
  setValue(kFoldersChanged, changed);
}

bool UpdateDigitalFileMessage::areFoldersChanged() const
{
  return getBoolean(kFoldersChanged, false);
}

// The base class decides first, and the contact is read from the other message only if it agrees.
// The two change flags are not compared, so an item-list message and a folder message for one
// contact count as duplicates.
bool UpdateDigitalFileMessage::isDuplicate(xcptref<SmartObject> other) const
{
  return RefreshMessage::isDuplicate(other) && other->getXString(kContactID, "") == getContactID().getConst();
}

DigitalFilePath LockAbortedMessage::getPath() const
{
  // Starts from an empty path, so a stored text without ":" yields an empty contact.
  DigitalFilePath path;
  path.setDigitalPath(getXString(kPath, ""));
  return path;
}

void LockAbortedMessage::setPath(DigitalFilePath const& path)
{
  setValue(kPath, path.getDigitalPath(true).getConst());
}
