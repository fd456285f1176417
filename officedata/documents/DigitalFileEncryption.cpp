// The re-encryption of DigitalFileAPI: items brought in line with the encryption their folder
// requires, after a copy or move across the private client site's border.
#include "officedata/documents/DigitalFileAPI.h"

#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <vector>

// Chooses between a single item and a whole folder by whether the path has an item name. For a
// folder, the tree of subfolders is fetched once and then walked recursively. True means the work
// ran through; a failure leaves as an exception.
bool DigitalFileAPI::handleDeEncryption(DigitalFilePath const& path)
{
  if (!DoesAccountHaveEncryptionKey())
    return false;
  if (path.hasItemName()) {
    handleItemEncryption(path);
    return true;
  }
  xcptref<SmartObject> const tree =
    getDigitalFileSubFolders(path.getContactID(), path.getDigitalPath(false));
  // The tree is shattered on both ways out, so a failing item deep in the walk still lets go of it
  // before the exception travels on.
  try {
    xcptref<SmartObject> const root = tree->getChildWithName(DigitalItem::kDigitalFileRoot);
    handleFolderEncryption(path, root ? root->getChildWithName(DigitalItem::kFolders) : nullptr);
  } catch (...) {
    modify(tree)->shatter();
    throw;
  }
  modify(tree)->shatter();
  return true;
}

// Handles the folder's own items first, then calls itself for each subfolder. An exception from
// one item ends the whole walk; items already rewritten stay so, and a second run merely finds
// them in line.
void DigitalFileAPI::handleFolderEncryption(DigitalFilePath const& folder, xcptref<SmartObject> const& folders)
{
  // Names are copied out so that the listing can be shattered before the item requests start.
  std::vector<XString> names;
  {
    xcptref<SmartObject> const listing =
      summarizeDigitalFoldersItems(folder.getContactID(), folder.getDigitalPath(false), false);
    xcptref<SmartObject> const items = listing->getChildWithName("DigitalFile");
    if (items) {
      XStringList childNames;
      items->getChildNames(childNames);
      for (uint32_t i = 0; i < childNames.getLength(); ++i) {
        char const* const childName = childNames.getAtIndex(i);
        xcptref<SmartObject> const summary = items->getChildWithName(childName);
        XString const name = summary ? summary->getXString(DigitalItem::kItemName, childName) : XString();
        if (!name.isEmpty())
          names.push_back(name);
      }
    }
    modify(listing)->shatter();
  }
  for (XString const& name : names) {
    DigitalFilePath item(folder);
    item.setItemName(name);
    handleItemEncryption(item);
  }
  if (!folders)
    return;
  XStringList subFolders;
  folders->getChildNames(subFolders);
  for (uint32_t i = 0; i < subFolders.getLength(); ++i) {
    char const* const subName = subFolders.getAtIndex(i);
    xcptref<SmartObject> const child = folders->getChildWithName(subName);
    // A folder with this child is passed over together with everything below it.
    if (!child || child->getChildWithName(DigitalItem::kSharedLinkPaths))
      continue;
    DigitalFilePath sub(folder);
    sub.setItemName(nullptr);
    sub /= subName;
    handleFolderEncryption(sub, child->getChildWithName(DigitalItem::kFolders));
  }
}

// Fetches the item with the edit lock, rewrites its chunks if their encryption differs from what
// the folder requires, and sends it back. Each way out has to give up that lock.
void DigitalFileAPI::handleItemEncryption(DigitalFilePath const& path)
{
  XString const contact = path.getContactID();
  XString const text = path.getDigitalPath(false);
  xcptref<SmartObject> const fetched = getDigitalItem(contact, text, true, false);
  bool inLine = false;
  try {
    if (!fetched->isDerivedFrom(DigitalItem::GetType()))
      throw XException("The digital-file store answered a ") << fetched->getType() << " where a digital item was due.";
    xcptref<DigitalItem> const item(fetched);
    // Decided by the first folder alone: an item under "Private Client Site" must be plain, one
    // under "Projects" encrypted.
    bool const required = path.isEncryptedFolder();
    inLine = item->isEncrypted() == required;
    if (!inLine) {
      if (required && !DigitalItem::HasEncryptionKey())
        throw XException(kNoKeyError);
      // Every chunk is decoded and copied before the first is rewritten, so nothing is read from a
      // half-converted item. Three chunks go back under the same indexes 0, 1 and 2.
      std::vector<Buffer> plain;
      item->forEachDecodedChunk([&](Buffer const& chunk) { plain.emplace_back().copyFrom(chunk); });
      {
        // The inner block ends write access before the item is handed to changeDigitalItem.
        xcptref<DigitalItem>::WriteAccess const write(item);
        for (uint32_t i = 0; i < plain.size(); ++i)
          write->setItem(plain[i], required, i);
      }
      changeDigitalItem(contact, text, item, true, true);
    }
  } catch (...) {
    // The fetch took the edit lock: give it back before telling the failure, or the item would
    // stay locked to the member. A failure of that unlock must not hide the first one.
    try {
      unlockDigitalItem(path);
    } catch (XException const&) {
    }
    modify(fetched)->shatter();
    throw;
  }
  modify(fetched)->shatter();
  // The change above was sent with unlock set, so only an item left untouched still needs its lock
  // returned.
  if (inLine)
    unlockDigitalItem(path);
}
