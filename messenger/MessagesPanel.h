#pragma once
// The Messages tab, built on its form. Here: saving a message folder, with its messages and its whole
// tree of sub-folders, to an ".IMX" file outside the database (the object-export text of a small tree
// of 8-bit value nodes holding the folder's own message objects) and reading such a file back into a
// folder; and the counts and the question for deleting a folder.
#include "messenger/MessagesPanelBase.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

class QMainWindow;
class SmartManager;
class SmartObject;
class SmartPath;
class SmartVFS;
class SmartVFSFolder;

class MessagesPanel : public MessagesPanelBase
{
  Q_OBJECT

public:
  static char const* const kExportFilter;

  // Exports the folder at the path, asking for the file name. The file is written beside the target
  // under a temporary name and renamed when complete, so a failure leaves any existing file as it was.
  static void exportToFile(QMainWindow* window, SmartPath& folderPath, SmartVFS& vfs);
  // Adds the folder's items and a node per sub-folder to the node, recursively.
  static void exportToFileIMX(xcptref<SmartVFSFolder> folder, xcptref<SmartObject>& node);
  // Asks for a file and imports it into the folder at the path; whether an import was made.
  static bool importFromFile(QMainWindow* window, SmartPath& folderPath, SmartVFS& vfs, SmartManager& db);
  // Lets the member choose the destination folder, then imports the named file into it; the name's
  // extension is not tested.
  static void ImportFromFileCmdLine(QMainWindow* window, char const* fileName, SmartVFS& vfs, SmartManager& db);
  // Reads and imports the file into the folder and reports the counts. False, silently, when the file
  // holds no tree; false with "Selected file is not valid exported file." when the tree holds anything
  // but messages and folder nodes. All or nothing: one transaction.
  static bool ImportMessages(QMainWindow* window, char const* fileName, xcptref<SmartVFSFolder> folder,
                             SmartManager& db);
  // Links the node's items into the folder and makes its folder nodes sub-folders, recursively.
  static void importMessagesIMX(xcptref<SmartVFSFolder>& folder, xcptref<SmartObject>& node, unsigned long& messages,
                                unsigned long& folders);

  // Whether the name has the export's extension, in any case.
  static bool IsExportFileName(QString const& fileName);
  // Whether an imported tree holds only folder nodes and messages, to any depth.
  static bool IsExportTree(xcptref<SmartObject> const& node);

  // The question asked before the folder at the path is deleted, with what it holds.
  static XString GetDeleteMessage(SmartPath& path);
  // Adds the number of items of the folder.
  static void GetNumMessages(xcptref<SmartVFSFolder> folder, unsigned long& messages);
  // Adds, over the whole tree below the folder, the sub-folders and the items (its own included).
  static void GetNumSubFoldersMessages(xcptref<SmartVFSFolder> folder, unsigned long& folders, unsigned long& messages);
};
