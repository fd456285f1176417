/*
 * Asks the store for a folder's item summaries, and for the folder tree if wanted, and gathers
 * them in one new object with copies of the request's fields. Who owns that object decides how
 * performRequest ends: once the target has taken it, the method returns at once; otherwise it is
 * destroyed on the last line.
 */
#include "documents/transfer/LoadItemsMessage.h"

#include "documents/transfer/MemberIdentity.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XException.h"

#include <cstdint>

SMART_REGISTER_CLASS(LoadItemsMessage)

char const* const LoadItemsMessage::kContactID = "ContactID";
char const* const LoadItemsMessage::kCustomSort = "CustomSort";
char const* const LoadItemsMessage::kNeedSubFolders = "NeedSubFolders";
char const* const LoadItemsMessage::kFolderPath = "FolderPath";
char const* const LoadItemsMessage::kItems = "Items";
char const* const LoadItemsMessage::kSubFolders = "SubFolders";

bool LoadItemsMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kContactID, contactID) && out.write(kCustomSort, customSort) &&
         out.write(kNeedSubFolders, needSubFolders) && out.write(kFolderPath, folderPath);
}

XString LoadItemsMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

XString LoadItemsMessage::getFolderPath() const
{
  return ContactText::Of(folderPath);
}

void LoadItemsMessage::performRequest()
{
  MemberIdentity const me;
  DigitalFileAPI api(me.db, me.member, me.password);
  XString const contact = getContactID();
  XString const folder = getFolderPath();
  // Created before the guarded part so that it can still be destroyed after a caught failure.
  xcptref<SmartObject> const answer(new SmartObject());
  try {
    if (needSubFolders) {
      xcptref<SmartObject> const tree = api.getDigitalFileSubFolders(contact, folder);
      if (xcptref<SmartObject> const root = tree->getChildWithName(DigitalItem::kDigitalFileRoot))
        modify(answer)->addChild(kSubFolders, root);
      // Comes after the root was looked up and added to the answer; emptied earlier, the tree
      // would have no root to find. A tree without a root leaves "SubFolders" out and is no error.
      modify(tree)->deleteChildren();
    }
    modify(answer)->addChild(kItems, api.summarizeDigitalFoldersItems(contact, folder, customSort));
    modify(answer)->setValue(kContactID, contact.getConst());
    // Both flags are stored as numbers, so the target reads 0 or 1.
    modify(answer)->setValue(kCustomSort, uint8_t(customSort));
    modify(answer)->setValue(kNeedSubFolders, uint8_t(needSubFolders));
    modify(answer)->setValue(kFolderPath, folder.getConst());
    // Without a target (the window went away), nobody takes the answer.
    if (hasTarget() && sendObjectToTarget(answer))
      return;
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
  // Reached without a target, when the target did not take the answer, or after a reported
  // failure, when the object may be only partly filled.
  modify(answer)->shatter();
}
