/*
 * Shows the message folder tree in one of three modes: choosing a folder, managing folders, or
 * moving messages into a folder. Both constructors end in initialize(), which sets the mode's
 * texts. A change of selection reads the folder's type bits from the store and enables the buttons
 * they allow; create, delete, import and rename change the store first and then emit
 * QtReloadFolders. Save is routed by mode, and the dialog is accepted only when that step
 * succeeds. Folder paths are names joined by '~'.
 */
#include "messenger/FoldersDlg.h"

#include "controls/ListViewRows.h"
#include "controls/QtListViewSig.h"
#include "controls/QtMIMEfactory.h"
#include "messenger/FoldersListView.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MessengerHelp.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"

#include <QPushButton>

#include <memory>

namespace
{
// The array is a temporary at the call sites, so a pointer from constData() is valid just to the
// end of that statement and must not be kept.
QByteArray Utf8(QString const& text)
{
  return text.toUtf8();
}

// Whether a folder lies at the path, and its type bits (0 when none does).
bool ReadFolderType(SmartVFS& vfs, QString const& path, uint32_t& type)
{
  SmartTransaction reading(vfs.getSession());
  xcptref<SmartVFSFolder> const folder = vfs.getFolder(Utf8(path).constData());
  // The bits are restrictions, so 0 forbids nothing; the returned bool is what tells a missing
  // folder from an unrestricted one.
  type = folder ? folder->getFolderType() : 0;
  return bool(folder);
}

uint32_t FolderType(SmartVFS& vfs, QString const& path)
{
  uint32_t type = 0;
  ReadFolderType(vfs, path, type);
  return type;
}
} // namespace

// messagePaths is read when Save is clicked, so it has to live until then. With null, Save in the
// move mode succeeds without moving anything.
FoldersDlg::FoldersDlg(SmartVFS& vfs, XStringList* messagePaths, FoldersDlgMode mode, QWidget* parent,
                       char const* name, bool modal, Qt::WindowFlags f)
  : FoldersDlgBase(parent, name ? name : "FoldersDlg", modal, f)
  , mMessagePaths(messagePaths)
  , mMode(mode)
  , mVFS(&vfs)
  , mChosenPath(nullptr)
{
  initialize();
}

FoldersDlg::FoldersDlg(SmartPath* chosenPath, SmartVFS& vfs)
  : FoldersDlgBase(nullptr, "FoldersDlg", true)
  , mMessagePaths(nullptr)
  , mMode(kSelectFolder)
  , mVFS(&vfs)
  , mChosenPath(chosenPath)
{
  initialize();
}

FoldersDlg::~FoldersDlg()
{
  Positioner::Save(this);
}

bool FoldersDlg::GetSaveFoldername(SmartVFS& vfs, SmartPath& path)
{
  // Declared before the dialog, which holds a pointer to it, so it outlives the dialog. The
  // caller's path changes on acceptance alone.
  SmartPath chosen;
  std::unique_ptr<FoldersDlg> const dialog = std::make_unique<FoldersDlg>(&chosen, vfs);
  if (ModalQuestion::Run(dialog.get()) != QDialog::Accepted)
    return false;
  path = chosen;
  return true;
}

void FoldersDlg::setButtonText(char const* saveText, char const* closeText)
{
  mSaveButton->setText(QString::fromUtf8(saveText));
  mCloseButton->setText(QString::fromUtf8(closeText));
}

void FoldersDlg::initialize()
{
  Positioner::Restore(this);
  mFoldersDlgLView->addColumn(tr("Message Folders"));
  // The one column spans the tree, so that a deep folder's name is not cut off while it is typed.
  mFoldersDlgLView->setResizeMode(LegacyListView::LastColumn);
  switch (mMode) {
  case kSelectFolder:
    setWindowTitle(tr("Select Folder"));
    setButtonText(tr("&Save").toUtf8().constData(), tr("&Cancel").toUtf8().constData());
    break;
  case kManageFolders:
    setWindowTitle(tr("Manage Folders"));
    mSaveButton->hide();
    break;
  case kMoveMessages:
    setWindowTitle(tr("Choose folder to save message(s) into"));
    break;
  }
  mFoldersDlgLView->invalidate();
}

void FoldersDlg::loadItemsRequest(QWidget*, char const*, bool)
{
  // Every folder below the top level can be renamed here.
  FoldersListView::LoadFolders(mFoldersDlgLView, *mVFS, false, false);
}

// Each button needs an existing folder without the bit that forbids its action. A folder with just
// kCannotDelete set leaves Delete off and the other four on; a path with no folder turns all five
// off. Save shares kNoImport with Import, the same bit that chooseTargetFolder() tests.
void FoldersDlg::folderSelectionChanged(QString const& path)
{
  uint32_t type = 0;
  bool const exists = ReadFolderType(*mVFS, path, type);
  mNewFolderButton->setEnabled(exists && !(type & SmartVFSFolder::kNoSubfolders));
  mExportFolderButton->setEnabled(exists && !(type & SmartVFSFolder::kNoExport));
  mImportFolderButton->setEnabled(exists && !(type & SmartVFSFolder::kNoImport));
  mDeleteFolderButton->setEnabled(exists && !(type & SmartVFSFolder::kCannotDelete));
  mSaveButton->setEnabled(exists && !(type & SmartVFSFolder::kNoImport));
}

// Adds just a row to the tree; the folder is made in the store by addDigitalItemRequest(), when it
// is given the path.
void FoldersDlg::newFolderButtonClicked()
{
  QPixmap pixmap = QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"));
  mFoldersDlgLView->addNewItem(pixmap, true);
}

void FoldersDlg::addDigitalItemRequest(QString const& path)
{
  {
    // The inner block destroys the transaction object before the signal goes out, so listeners do
    // not run within its scope. Deleting and renaming follow the same pattern.
    SmartTransaction creating(mVFS->getSession());
    mVFS->createFolder(Utf8(path).constData(), "folder.png", 0);
  }
  emit QtReloadFolders();
}

bool FoldersDlg::selectedFolder(SmartPath& path) const
{
  QString const selected = mFoldersDlgLView->getPath();
  // path is overwritten even when no folder is selected, so callers have to test the result before
  // they use it.
  path = Utf8(selected).constData();
  return !selected.isEmpty();
}

void FoldersDlg::deleteFolderButtonClicked()
{
  SmartPath folderPath;
  if (!selectedFolder(folderPath))
    return;
  if (folderPath.getDepth() == 1) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Vesk Messenger"), tr("You cannot delete this folder."));
    return;
  }
  ModalQuestion question;
  question.icon = QMessageBox::Warning;
  question.caption = tr("Folder Dialog");
  question.text = QString::fromUtf8(MessagesPanel::GetDeleteMessage(folderPath).getConst());
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  question.defaultButton = QMessageBox::No;
  question.parent = this;
  if (ModalQuestion::Ask(question).button != QMessageBox::Yes)
    return;
  bool deleted = false;
  {
    SmartTransaction deleting(mVFS->getSession());
    deleted = mVFS->deleteFolder(folderPath);
  }
  // The row leaves the tree only after the store has deleted the folder, so the tree does not hide
  // a folder that still exists.
  if (!deleted)
    return;
  mFoldersDlgLView->deleteByPath(folderPath);
  emit QtReloadFolders();
}

void FoldersDlg::exportFolderButtonClicked()
{
  SmartPath folderPath;
  if (selectedFolder(folderPath))
    MessagesPanel::exportToFile(nullptr, folderPath, *mVFS);
}

void FoldersDlg::importFolderButtonClicked()
{
  SmartPath folderPath;
  uint32_t type = 0;
  if (!selectedFolder(folderPath) || !ReadFolderType(*mVFS, QString::fromUtf8(folderPath.getConst()), type))
    return;
  if (MessagesPanel::importFromFile(nullptr, folderPath, *mVFS, SkillSetManager::GetDB()))
    emit QtReloadFolders();
  mFoldersDlgLView->invalidate();
  // No row pointer is kept across invalidate(): the row is looked up by path to restore the
  // selection, also when nothing was imported.
  if (LegacyListViewItem* const row = mFoldersDlgLView->findItemByPath(folderPath)) {
    mFoldersDlgLView->setSelected(row, true);
    mFoldersDlgLView->ensureItemVisible(row);
  }
}

void FoldersDlg::itemRenamed(QString const& oldPath, QString const& newName)
{
  // For "A~B~C" renamed to "D" this gives the old name "C", the parent "A~B" and the new path
  // "A~B~D". A top-level "A" has an empty parent, so its new path is "D" with no leading '~'.
  QString const oldName = oldPath.section(QLatin1Char('~'), -1);
  QString newPath = oldPath.section(QLatin1Char('~'), 0, -2);
  newPath += (newPath.isEmpty() ? QString() : QStringLiteral("~")) + newName;
  if (newPath == oldPath)
    return;
  bool moved = false;
  {
    SmartTransaction moving(mVFS->getSession());
    moved = mVFS->moveItem(Utf8(oldPath).constData(), Utf8(newPath).constData());
  }
  if (moved) {
    emit QtReloadFolders();
    return;
  }
  // The store refuses a taken name: the row names its folder again.
  LegacyListViewItem* row = mFoldersDlgLView->currentItem();
  // The current row is tried first, because the renamed row and the row of the folder that holds
  // the name can share this path, and a search by path might give the other one.
  if (!row || ListViewRows::PathOf(row) != newPath)
    row = mFoldersDlgLView->findItemByPath(Utf8(newPath).constData());
  if (row)
    row->setText(0, oldName);
  ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Folder Dialog"),
                     tr("A folder already exists with that name, please try again."));
}

void FoldersDlg::saveButtonClicked()
{
  // In the manage mode neither step runs and the result is false, so the dialog stays open, as it
  // does after a refusal.
  bool const done = mMode == kSelectFolder ? selectSaveFolder() : mMode == kMoveMessages && saveMessages();
  if (done)
    accept();
}

bool FoldersDlg::chooseTargetFolder(QString& path, QString const& refusal)
{
  LegacyListViewItem* const row = mFoldersDlgLView->currentItem();
  if (!row) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Select Folder"),
                       tr("You have not selected a folder, please select a folder first."));
    return false;
  }
  path = ListViewRows::PathOf(row);
  if (FolderType(*mVFS, path) & SmartVFSFolder::kNoImport) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Select Different Folder"), refusal);
    return false;
  }
  return true;
}

bool FoldersDlg::selectSaveFolder()
{
  QString path;
  if (!chooseTargetFolder(path, tr("You cannot save the selected message into this folder, please select a "
                                   "different folder.")))
    return false;
  if (mChosenPath)
    *mChosenPath = Utf8(path).constData();
  return true;
}

bool FoldersDlg::saveMessages()
{
  QString path;
  if (!chooseTargetFolder(path, tr("You cannot move the selected messages into this folder, please select a "
                                   "different folder.")))
    return false;
  if (!mMessagePaths)
    return true;
  SmartTransaction moving(mVFS->getSession());
  for (uint32_t i = 0; i < mMessagePaths->getLength(); ++i) {
    QString const messagePath = QString::fromUtf8(mMessagePaths->getAtIndex(i));
    // The last part of the message's path is kept: "A~B~m" moved into "C" becomes "C~m".
    QString const target = path + QLatin1Char('~') + messagePath.section(QLatin1Char('~'), -1);
    mVFS->moveItem(Utf8(messagePath).constData(), Utf8(target).constData());
  }
  return true;
}

void FoldersDlg::OnHelpButton()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "manageFolders.html");
}
