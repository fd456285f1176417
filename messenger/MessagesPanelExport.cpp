/*
 * Turns a message folder into a text file and back, and words the question asked before a folder
 * is deleted. Export resolves the folder, builds a tree of marker nodes and messages inside a
 * transaction, and writes the resulting text afterwards. Both ways into the import refuse folders
 * whose type has bit 8 and end in ImportMessages, which checks the whole tree before linking any
 * of it. Export, check, import and counting each walk the folders recursively.
 */
#include "messenger/MessagesPanel.h"

#include "messenger/FoldersDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartValue.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Message.h"
#include "skillsdk/FileDialog.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QMainWindow>
#include <QSaveFile>

#include <cstring>

char const* const MessagesPanel::kExportFilter = "Vesk Messenger eXported files (*.IMX)";

namespace
{
// Has to stay upper case, because IsExportFileName converts a file's extension to upper case
// before comparing.
char const* const kExtension = "IMX";

// A node of the export: an 8-bit value 1, so that reading tells it from an item.
xcptref<SmartObject> NewFolderNode(char const* name)
{
  xcptref<SmartObject> node = SmartValue::CreateValue(SmartData(uint8_t(1)));
  modify(node)->setName(name);
  return node;
}

// Zero counts as "not a folder", so a folder node must carry a non-zero value; NewFolderNode
// writes 1.
bool IsFolderNode(xcptref<SmartObject> const& object)
{
  return object->getUint8(nullptr, 0) != 0;
}

void WarnNotExportFile(QMainWindow* window)
{
  ModalQuestion::Box(QMessageBox::Warning, window, QObject::tr("Input File Error"),
                     QObject::tr("Selected file is not valid exported file."));
}

// The text in place of the file, or the file untouched: it is written whole beside the target first.
void WriteWhole(QString const& fileName, XString const& text)
{
  // Until commit succeeds the target is not touched: a QSaveFile destroyed without it, as by the
  // throws below, discards its temporary file.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw XException() << "Error while opening file \"" << fileName.toUtf8().constData() << "\" for writing.";
  // Measured up to the terminating zero, so the text must not contain a zero byte.
  qint64 const length = qint64(std::strlen(text.getConst()));
  // commit is tried only after a full write; a short write and a failed commit both end in the
  // exception.
  if (file.write(text.getConst(), length) != length || !file.commit())
    throw XException() << "Error while writing to file \"" << fileName.toUtf8().constData() << "\".";
}
} // namespace

// Returns silently when the folder is not found or the file dialog is cancelled; a failed write
// leaves as an XException for the caller to handle.
void MessagesPanel::exportToFile(QMainWindow* window, SmartPath& folderPath, SmartVFS& vfs)
{
  if (folderPath.getLength() == 0) {
    ModalQuestion::Box(QMessageBox::Warning, window, tr("Destination Folder Error"),
                       tr("Please select a Folder to export"));
    return;
  }
  xcptref<SmartVFSFolder> const folder = vfs.getFolder(folderPath);
  if (!folder)
    return;
  QString const answer = FileDialog::GetSaveFileNameA(QString(), tr(kExportFilter), window, "save file dialog",
                                                      tr("Export Folder To"));
  if (answer.isEmpty())
    return;
  XString fileName(answer.toUtf8().constData());
  // Sets the extension that importFromFile insists on, whatever the user typed.
  FileFP::SetExtension(fileName, kExtension);
  SmartPath name;
  folderPath.getLastBranch(name);
  XString text;
  {
    // The transaction spans the walk and the conversion to text, and ends with the block, so no
    // file is written while it is open.
    SmartTransaction reading(vfs.getSession());
    xcptref<SmartObject> root = NewFolderNode(name);
    exportToFileIMX(folder, root);
    root->exportTo(text);
  }
  WriteWhole(QString::fromUtf8(fileName.getConst()), text);
}

// Messages go in first, then sub-folders. A folder holding message m1 and sub-folder Old with
// message m2 becomes a node with the children m1 and Old, and Old has the child m2.
void MessagesPanel::exportToFileIMX(xcptref<SmartVFSFolder> folder, xcptref<SmartObject>& node)
{
  XString name;
  // The loop has no step of its own: next() returns the current entry, stores its name and moves
  // on.
  for (SmartIterator it = modify(folder)->getIterToFirstItem(); !it.isNull();) {
    xcptref<SmartObject> const item = it.next(&name);
    modify(node)->addChild(name, item);
  }
  for (SmartIterator it = modify(folder)->getIterToFirstFolder(); !it.isNull();) {
    xcptref<SmartVFSFolder> const subFolder = it.next(&name);
    xcptref<SmartObject> subNode = NewFolderNode(name);
    exportToFileIMX(subFolder, subNode);
    modify(node)->addChild(name, subNode);
  }
}

// "mail.imx" and "mail.IMX" both pass; a name without an extension does not.
bool MessagesPanel::IsExportFileName(QString const& fileName)
{
  QByteArray const name = fileName.toUtf8();
  QByteArray const extension = QByteArray(FileFP::FindExtension(name.constData())).toUpper();
  return extension.size() >= 3 && extension == kExtension;
}

bool MessagesPanel::importFromFile(QMainWindow* window, SmartPath& folderPath, SmartVFS& vfs, SmartManager& db)
{
  if (folderPath.getLength() == 0) {
    ModalQuestion::Box(QMessageBox::Warning, window, tr("Vesk Agent"), tr("Please select a Folder to import data"));
    return false;
  }
  xcptref<SmartVFSFolder> const folder = vfs.getFolder(folderPath);
  if (!folder)
    return false;
  // The type is tested as a set of bits: 10 (8 + 2) is refused, 2 is accepted. Testing before the
  // file dialog spares the user a pointless choice.
  if (folder->getFolderType() & 8) {
    ModalQuestion::Box(QMessageBox::Warning, window, tr("Vesk Agent"), tr("Cannot import messages to Inbox or Outbox"));
    return false;
  }
  QString const fileName = FileDialog::GetOpenFileNameA(QString(), tr(kExportFilter), window, "open file dialog",
                                                        tr("Select File to Import"));
  if (fileName.isEmpty())
    return false;
  if (!IsExportFileName(fileName)) {
    WarnNotExportFile(window);
    return false;
  }
  return ImportMessages(window, fileName.toUtf8().constData(), folder, db);
}

void MessagesPanel::ImportFromFileCmdLine(QMainWindow* window, char const* fileName, SmartVFS& vfs, SmartManager& db)
{
  SmartPath path;
  if (!FoldersDlg::GetSaveFoldername(vfs, path))
    return;
  xcptref<SmartVFSFolder> const folder = vfs.getFolder(path);
  if (!folder)
    return;
  // The chosen folder gets the same bit test as in importFromFile, as this way in does not pass
  // through that method.
  if (folder->getFolderType() & 8) {
    ModalQuestion::Box(QMessageBox::Warning, window, tr("Vesk Agent"), tr("Cannot import messages to Selected Folder"));
    return;
  }
  ImportMessages(window, fileName, folder, db);
}

// Looks at the children only, so the caller has to check the node itself. A node without children
// passes.
bool MessagesPanel::IsExportTree(xcptref<SmartObject> const& node)
{
  XString name;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(&name);
    if (!child)
      return false;
    // An 8-bit child must be non-zero and hold a valid tree itself; any other child must be a
    // message. A value of 0 or, say, a plain text value fails the whole tree.
    if (child->isDerivedFrom(SmartUint8Value::GetType()) ? !IsFolderNode(child) || !IsExportTree(child)
                                                         : !child->isDerivedFrom(Message::GetType()))
      return false;
  }
  return true;
}

bool MessagesPanel::ImportMessages(QMainWindow* window, char const* fileName, xcptref<SmartVFSFolder> folder,
                                   SmartManager& db)
{
  XString text;
  FileFP::ReadFromFile(fileName, text, true);
  unsigned long messages = 0;
  unsigned long folders = 0;
  {
    SmartTransaction importing(db);
    xcptref<SmartObject> root;
    // Only the parsing is guarded, and only against SmartException; errors while reading the file
    // or linking the messages go on to the caller.
    try {
      root = db.importFrom(text, nullptr, nullptr);
    } catch (SmartException const&) {
      // Text that is no export holds no tree.
      return false;
    }
    if (!root)
      return false;
    // Files come from other machines: only folder nodes and messages are linked into the store.
    if (!root->isDerivedFrom(SmartUint8Value::GetType()) || !IsExportTree(root)) {
      WarnNotExportFile(window);
      return false;
    }
    // The root stands for the exported folder but is not created or counted: its children land
    // directly in the destination. A root with m1 and Old, where Old holds m2, reports 2 messages
    // and 1 folder.
    importMessagesIMX(folder, root, messages, folders);
  }
  // Shown after the transaction's block, so the box does not keep it open while waiting for the
  // user.
  ModalQuestion::Box(QMessageBox::Information, window, tr("Import From File"),
                     tr("Messages Imported: %1\nFolders Imported: %2").arg(messages).arg(folders));
  return true;
}

// Expects a tree that passed IsExportTree, since every child that is not a folder node is taken
// for an item. The counters are added to, so the first caller sets them to zero.
void MessagesPanel::importMessagesIMX(xcptref<SmartVFSFolder>& folder, xcptref<SmartObject>& node,
                                      unsigned long& messages, unsigned long& folders)
{
  XString name;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> child = it.next(&name);
    if (IsFolderNode(child)) {
      modify(folder)->createFolder(name);
      xcptref<SmartVFSFolder> subFolder = modify(folder)->getFolder(name);
      ++folders;
      importMessagesIMX(subFolder, child, messages, folders);
    } else {
      modify(folder)->addUniqueItem(name, xcptref<SmartVFSItem>(child), true);
      ++messages;
    }
  }
}

void MessagesPanel::GetNumMessages(xcptref<SmartVFSFolder> folder, unsigned long& messages)
{
  // A folder may have no item container; the count then stays as it was.
  xcptref<SmartObject> const items = folder->getItemsReadOnly();
  if (items)
    messages += items->getNumChildren();
}

// The starting folder's messages count, the folder itself does not. With 3 messages, a sub-folder
// of 2 and an empty one inside that, it adds 2 folders and 5 messages.
void MessagesPanel::GetNumSubFoldersMessages(xcptref<SmartVFSFolder> folder, unsigned long& folders,
                                             unsigned long& messages)
{
  GetNumMessages(folder, messages);
  xcptref<SmartObject> const subFolders = folder->getFoldersReadOnly();
  if (!subFolders)
    return;
  XString name;
  for (SmartIterator it = subFolders->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartVFSFolder> const subFolder = it.next(&name);
    ++folders;
    GetNumSubFoldersMessages(subFolder, folders, messages);
  }
}

XString MessagesPanel::GetDeleteMessage(SmartPath& path)
{
  QString text = tr("Are you sure you want to delete this folder?");
  unsigned long folders = 0;
  unsigned long messages = 0;
  // The path is looked up in the outbox's folder store. If nothing is found, both counts stay 0
  // and the bare question is returned.
  if (xcptref<SmartVFSFolder> const folder = Outbox::Get().getVFS().getFolder(path))
    GetNumSubFoldersMessages(folder, folders, messages);
  // Parts with a zero count are left out: 1 and 2 give "1 message and 2 sub-folders", 0 and 1 give
  // "1 sub-folder".
  if (folders || messages) {
    QStringList parts;
    if (messages)
      parts << QString::number(messages) + (messages == 1 ? tr(" message") : tr(" messages"));
    if (folders)
      parts << QString::number(folders) + (folders == 1 ? tr(" sub-folder") : tr(" sub-folders"));
    text += tr("\n\nYou will be deleting ") + parts.join(tr(" and ")) + tr(" if you answer YES.");
  }
  return XString(text.toUtf8().constData());
}
