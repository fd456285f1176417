/*
 * Copies items of a digital file to local disk. performRequest asks once whether the transfer is
 * still wanted, runs performExport and posts either the completion or the error. performExport
 * opens a session if it was given none, then hands over to ExportItem or ExportFolder;
 * ExportFolder writes a folder's items first and then calls itself for the sub-folders. Failures
 * travel as exceptions through all levels, so the first one ends the whole export.
 */
#include "documents/transfer/ExportDigitalItemsMessage.h"

#include "documents/transfer/LocalName.h"
#include "documents/transfer/MemberIdentity.h"
#include "documents/transfer/TransferWanted.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <set>
#include <string>

SMART_REGISTER_CLASS(ExportDigitalItemsMessage)

char const* const ExportDigitalItemsMessage::kContactID = "ContactID";
char const* const ExportDigitalItemsMessage::kDigitalItemSmartPath = "DigitalItemSmartPath";
char const* const ExportDigitalItemsMessage::kFilePath = "FilePath";
char const* const ExportDigitalItemsMessage::kFolder = "Folder";
char const* const ExportDigitalItemsMessage::kRecursive = "Recursive";

namespace
{
// The local path of a name within one folder of the export: checked, and refused when the
// folder has given the name before, which would overwrite what that entry wrote.
class FolderNames
{
public:
  FolderNames(char const* folder, char const* smartPath) : folder(folder), smartPath(smartPath) {}

  // Join runs first, so a name it refuses never enters the set. Names are compared byte for byte:
  // "a" and "A" count as two.
  XString localPath(char const* name)
  {
    XString const path = LocalName::Join(folder, name);
    if (!taken.insert(name).second)
      throw XException() << "The digital file store lists \"" << name << "\" twice in \"" << smartPath.getConst()
                         << "\"; the export stops there.";
    return path;
  }

private:
  char const* folder;
  XString smartPath;
  std::set<std::string> taken;
};

XString branchBelow(char const* smartPath, char const* name)
{
  // Appended as a branch of a SmartPath, not by joining strings, so the path class decides how the
  // name is written into the path.
  SmartPath path(smartPath);
  path.addBranch(name);
  return path;
}
} // namespace

bool ExportDigitalItemsMessage::write(char const*, GOODSinOut& out)
{
  // The chain stops at the first write that fails, and the result is then false.
  return out.write(kContactID, contactID) && out.write(kDigitalItemSmartPath, smartPath) &&
         out.write(kFilePath, filePath) && out.write(kFolder, folder) && out.write(kRecursive, recursive);
}

XString ExportDigitalItemsMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

XString ExportDigitalItemsMessage::getDigitalItemSmartPath() const
{
  return ContactText::Of(smartPath);
}

XString ExportDigitalItemsMessage::getFilePath() const
{
  return ContactText::Of(filePath);
}

void ExportDigitalItemsMessage::performRequest()
{
  // Read once: a transfer cancelled meanwhile still gets its whole export.
  if (!testTarget(&TransferWanted::IsWanted))
    return;
  try {
    // The null api makes performExport open a session of its own, which lasts for this one export.
    performExport(getContactID(), getDigitalItemSmartPath(), getFilePath(), folder, recursive, nullptr);
    notifyTarget();
  } catch (XException const& error) {
    // Only an XException is turned into an error for the target; another exception type would
    // leave this method.
    reportError(error.what(), nullptr, -1);
  }
}

void ExportDigitalItemsMessage::performExport(char const* contactID, char const* smartPath, char const* filePath,
                                              bool folder, bool recursive, DigitalFileAPI* api)
{
  if (!api) {
    MemberIdentity const me;
    DigitalFileAPI own(me.db, me.member, me.password);
    // Calls itself once with the new session, whose address is not null, so the inner call goes
    // straight to the export. The session lives on this stack frame until that call has returned.
    performExport(contactID, smartPath, filePath, folder, recursive, &own);
    return;
  }
  if (folder)
    ExportFolder(*api, contactID, smartPath, filePath, recursive, 0);
  else
    ExportItem(*api, contactID, smartPath, filePath);
}

void ExportDigitalItemsMessage::ExportItem(DigitalFileAPI& api, char const* contactID, char const* smartPath,
                                           char const* filePath)
{
  xcptref<SmartObject> const answer = api.getDigitalItem(contactID, smartPath, false, true);
  // Discards the fetched object when the function is left, also when the type check or the writing
  // throws.
  SmartHammer const discard(answer);
  // Must come before the conversion to DigitalItem, since the store may answer an object of
  // another class.
  if (!answer->isDerivedFrom(DigitalItem::GetType()))
    throw XException() << "The digital file store answered no digital item for \"" << smartPath << "\".";
  xcptref<DigitalItem> const item(answer);
  // The item writes to the scratch path that WriteFile hands to the function, not to filePath
  // directly.
  LocalName::WriteFile(filePath, false, [&item](char const* scratch) { item->writeDataToFile(scratch, nullptr); });
}

void ExportDigitalItemsMessage::ExportFolder(DigitalFileAPI& api, char const* contactID, char const* smartPath,
                                             char const* filePath, bool recursive, unsigned depth)
{
  if (depth == 0)
    FileFP::CreateDiskDirectory(filePath, false);
  else
    LocalName::CreateFolder(filePath);
  // One set serves both the items and the sub-folders of this folder, so a sub-folder named like
  // an item written before it is refused as well.
  FolderNames names(filePath, smartPath);
  {
    // The block around this ends the summary's life before the descent, so summaries do not pile
    // up with each nested level.
    xcptref<SmartObject> const summary = api.summarizeDigitalFoldersItems(contactID, smartPath, false);
    SmartHammer const discard(summary);
    // Without this child the folder has no items to write, which is no error: the local folder has
    // been made and the sub-folders still follow.
    if (xcptref<SmartObject> const items = summary->getChildWithName(Contact::kDigitalFile)) {
      for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<SmartObject> const child = it.next(nullptr);
        if (!child->isDerivedFrom(DigitalItem::GetType()))
          throw XException() << "The digital file store lists an entry of \"" << smartPath
                             << "\" that is no digital item.";
        XString const name = xcptref<DigitalItem>(child)->getItemName();
        // Checked before the fetch, so a refused name costs no download.
        XString const local = names.localPath(name);
        ExportItem(api, contactID, branchBelow(smartPath, name), local);
      }
    }
  }
  if (!recursive)
    return;
  if (depth >= kMaxFolderDepth)
    throw XException() << "The folders below \"" << smartPath << "\" lead deeper than " << kMaxFolderDepth
                       << " folders; the export stops there.";
  // Unlike the summary, this tree has to stay until the function ends, because the loop below
  // still walks it while the nested exports run.
  xcptref<SmartObject> const tree = api.getDigitalFileSubFolders(contactID, smartPath);
  SmartHammer const discard(tree);
  xcptref<SmartObject> const root = tree->getChildWithName(DigitalItem::kDigitalFileRoot);
  // A missing root or folder list both end as a null reference, read as having no sub-folders.
  xcptref<SmartObject> const folders = root ? root->getChildWithName(DigitalItem::kFolders) : xcptref<SmartObject>();
  if (!folders)
    return;
  for (SmartIterator it = folders->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    XString const local = names.localPath(name);
    // A shared link is exported with its own items only: descending into it could loop back.
    bool const descend = !child->hasChild(DigitalItem::kSharedLinkPaths);
    // descend becomes the nested call's recursive: with false, that call writes its items and
    // returns before asking for sub-folders. The depth grows by one a level, so a folder two
    // levels below the exported one runs with depth 2.
    ExportFolder(api, contactID, branchBelow(smartPath, name), local, descend, depth + 1);
  }
}
