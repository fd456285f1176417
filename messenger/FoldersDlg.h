#pragma once
// The folders dialog in three modes: choose a folder to save one message into, manage the message
// folders (new, delete, rename, import, export), and choose a folder to move messages into. It emits
// QtReloadFolders() after every change of the tree, so that the Messages tab reloads its own.
#include "messenger/FoldersDlgBase.h"

class SmartPath;
class SmartVFS;
class XStringList;

class FoldersDlg : public FoldersDlgBase
{
public:
  enum FoldersDlgMode
  {
    kSelectFolder = 1,
    kManageFolders = 2,
    kMoveMessages = 3
  };

  // messagePaths: in kMoveMessages, the database paths of the messages to move (kept by the caller).
  FoldersDlg(SmartVFS& vfs, XStringList* messagePaths, FoldersDlgMode mode, QWidget* parent = nullptr,
             char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  // kSelectFolder, modal, without parent: the chosen folder's path is written to chosenPath.
  FoldersDlg(SmartPath* chosenPath, SmartVFS& vfs);
  ~FoldersDlg() override;

  // Lets the member choose a folder to save into. True, with the folder's path in `path`, when she
  // does; false, with `path` as it was, when she cancels.
  static bool GetSaveFoldername(SmartVFS& vfs, SmartPath& path);

  void setButtonText(char const* saveText, char const* closeText);

public:
  void addDigitalItemRequest(QString const& path) override;
  void deleteFolderButtonClicked() override;
  void exportFolderButtonClicked() override;
  void folderSelectionChanged(QString const& path) override;
  void importFolderButtonClicked() override;
  void itemRenamed(QString const& oldPath, QString const& newName) override;
  void loadItemsRequest(QWidget* list, char const* path, bool readOnly) override;
  void newFolderButtonClicked() override;
  void saveButtonClicked() override;
  void OnHelpButton() override;

protected:
  void initialize();
  bool saveMessages();
  bool selectSaveFolder();

private:
  // The selected folder's path; false when none is selected.
  bool selectedFolder(SmartPath& path) const;
  // The folder path of the current row, when messages may go there; otherwise false after a box that
  // asks for a folder, or that says the refusal.
  bool chooseTargetFolder(QString& path, QString const& refusal);

  XStringList* mMessagePaths;
  FoldersDlgMode mMode;
  SmartVFS* mVFS;
  SmartPath* mChosenPath;
};
