// The document manager window's delete, trash and restore: deleting sends rows into the
// contact's trash as an undoable command, or removes trash rows and project folders for good,
// each after the question that fits the selection; the trash is emptied and its rows restored.
#include "documents/window/DigitalFileDlg.h"

#include "controls/ConfirmDeletionDlg.h"
#include "controls/QtCommandHistory.h"
#include "documents/transfer/DigitalFileCommands.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QClipboard>

namespace
{
QChar const kTrashSeparator = QLatin1Char('~');

QString trashText(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

QByteArray trashUtf8(QString const& value)
{
  return value.toUtf8();
}

// The path with its last branch replaced; an empty name leaves it as it is.
QString withLastBranch(QString const& path, QString const& name)
{
  if (name.isEmpty())
    return path;
  qsizetype const last = path.lastIndexOf(kTrashSeparator);
  return last < 0 ? name : path.left(last + 1) + name;
}

// One question before a deletion.
struct DeleteQuestion
{
  QString caption;
  QString text;
  QString picture;
  QString accept;
  QString reject;
};

QString sharedNote()
{
  return QStringLiteral("Shared items or folders are not moved to the Trash folder.  Deleting a shared item or "
                        "folder simply deletes the link.\nSee 'Cut, Copy, Paste, Copy as Shared' in DodiridoDerarar "
                        "Help for more information.\n\n");
}

QString usageNote()
{
  return QStringLiteral("\n\nNote:\n    Items stored in Trash folder continue to be included in usage statement.\n"
                        "    You must delete items from Trash folder to subtract storage from usage statement.");
}

QString clipboardWarning(QString const& clip)
{
  return QStringLiteral("The item '") + clip.section(kTrashSeparator, -1) +
         QStringLiteral("' you have chosen to delete is currently on the clipboard.\nIf you choose to continue, this "
                        "item will be removed from both its present location and the clipboard;\nyou will not be "
                        "able to paste this item. Do you still wish to delete the item?");
}
} // namespace

void DigitalFileDlg::onDeleteClicked()
{
  QStringList paths;
  QStringList binIDs;
  bool inTrash = false;
  bool allFolders = true;
  bool projects = false;
  DigitalFileListViewItem* treeItem = nullptr;
  if (mDigitalFileTreeView->hasFocus()) {
    LegacyListViewItem* const row = mDigitalFileTreeView->getFirstSelectedItem();
    if (!row || row == mDigitalFileTreeView->firstChild() || row == rootTreeItem())
      return;
    treeItem = dynamic_cast<DigitalFileListViewItem*>(row);
    paths << mDigitalFileTreeView->getSmartPath(row);
    projects = mDigitalFileTreeView->isProjectFolder(mDigitalFileTreeView->currentItem());
  } else if (mDigitalFileListView->hasFocus()) {
    DigitalFileTreeView* const list = mDigitalFileListView;
    inTrash = list->isTrashItem(list->firstChild());
    SmartTransaction reading(SkillSetManager::GetDB());
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow()) {
      if (!row->isSelected())
        continue;
      xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
      if (!object)
        continue;
      if (inTrash)
        binIDs << trashText(object->getXString(DigitalItem::kBinItemID, ""));
      QString path = list->getSmartPath(row);
      if (trashText(object->getXString(DigitalItem::kMIMEtype, "")) == QLatin1String(ContactItem::kMIMEcontactItem))
        path = withLastBranch(path, trashText(SmartListView::NameOf(object)));
      else if (object->isDerivedFrom(DigitalMessage::GetType()))
        path = withLastBranch(path, trashText(SmartListView::NameOf(object)));
      else if (object->isDerivedFrom(DigitalItem::GetType()))
        path = withLastBranch(path, trashText(object->getXString(DigitalItem::kItemName, "")));
      paths << path;
      projects = projects || list->isProjectFolder(row);
      // A recycle-bin entry tells by its type whether it stands for a document.
      allFolders = allFolders && !DigitalItem::IsDigitalItem(object);
    }
  } else {
    return;
  }
  confirmDelete(paths, inTrash, allFolders, projects, binIDs, treeItem);
}

void DigitalFileDlg::confirmDelete(QStringList& paths, bool inTrash, bool allFolders, bool projects,
                                   QStringList& binIDs, DigitalFileListViewItem* treeItem)
{
  qsizetype const count = paths.size();
  if (count == 0)
    return;
  QString const& first = paths.first();
  QString const name = first.section(kTrashSeparator, -1);
  QString const clip = itemOnClipboard(paths);
  QString const yes = tr("&Yes");
  QString const no = tr("&No");
  // The caption names what goes: one folder, one document, or several.
  QString const caption = count > 1    ? QStringLiteral("Confirm Multiple File Delete")
                          : allFolders ? QStringLiteral("Confirm Folder Delete")
                                       : QStringLiteral("Confirm File Delete");
  DeleteQuestion const onClipboard{caption, sharedNote() + clipboardWarning(clip) + usageNote(), QString(""),
                                   tr("&Delete"), tr("&Cancel")};
  DeleteQuestion question;
  if (count == 1) {
    if (inTrash)
      question = {caption, "Are you sure you want to delete '" + name + "'?", "", yes, no};
    else if (allFolders && !clip.isEmpty())
      question = onClipboard;
    else if (allFolders && projects)
      question = {caption,
                  "Are you sure you want to remove the project '" + name + "'?  The project will be permanently deleted.",
                  "project48.png", yes, no};
    else if (allFolders)
      question = {caption,
                  sharedNote() + "Are you sure you want to remove the folder '" + name +
                    "' and move all its contents to the Trash?" + usageNote(),
                  mDigitalFileTreeView->isContactFolder(first) ? "relatedContact48.png" : "open48.png", yes, no};
    else if (!clip.isEmpty())
      question = onClipboard;
    else
      question = {caption,
                  sharedNote() + "Are you sure you want to send '" + name + "' to the Trash?" + usageNote(),
                  mDigitalFileTreeView->isContactItem(first) ? "contact48.png" : "document48.png", yes, no};
  } else {
    QString const n = QString::number(count);
    if (inTrash) {
      question = {caption, "Are you sure you want to delete these " + n + " items?", "", yes, no};
    } else if (!clip.isEmpty()) {
      question = onClipboard;
    } else if (projects) {
      question = {caption, "Are you sure you want to remove these " + n + " projects permanently?",
                  "subProject48.png", yes, no};
    } else {
      QString picture;
      if (allFolders)
        picture = mDigitalFileTreeView->isContactFolder(first) ? "relatedContact48.png" : "folders48.png";
      else
        picture = mDigitalFileTreeView->isContactItem(first) ? "contact48.png" : "documents48.png";
      question = {caption,
                  sharedNote() + "Are you sure you want to send these " + n + " items to the Trash?" + usageNote(),
                  picture, yes, no};
    }
  }
  // The question runs the event loop, where a refresh may rebuild the tree: the row is found again
  // by its path afterwards.
  QString const treePath = treeItem ? mDigitalFileTreeView->getFullPath(treeItem) : QString();
  if (!ConfirmDeletionDlg::Display(this, question.text, question.picture, question.caption, question.accept,
                                   question.reject))
    return;

  if (inTrash) {
    // A failure is shown; the other rows are still deleted.
    for (QString const& binID : binIDs) {
      try {
        mServer->deleteFromRecycleBin(trashUtf8(mContactID).constData(), trashUtf8(binID).constData());
      } catch (XException const& failure) {
        showError(failure);
      }
    }
  } else {
    if (!runCommand(new DeleteCommand(mContactID, paths, mServer, tr("Delete"), nullptr), !projects))
      return;
    if (!clip.isEmpty())
      mClipboard->clear();
  }
  if (LegacyListViewItem* const row = mDigitalFileTreeView->getItemByPath(treePath); row && row->parent())
    mDigitalFileTreeView->setSelected(row->parent(), true);
}

void DigitalFileDlg::emptyTrashCan()
{
  // Its key works anywhere in the window: the trash is emptied only while the member looks at it.
  LegacyListViewItem* const shown = mDigitalFileListView->getParentItem();
  bool const onTrash = (mContextItem && (mDigitalFileTreeView->isTrashCan(mContextItem) ||
                                         mDigitalFileListView->isTrashCan(mContextItem))) ||
                       (shown && mDigitalFileTreeView->isTrashCan(shown));
  if (!onTrash && mDigitalFileListView->getParentSmartPath() != QLatin1String(DigitalItem::kTrash))
    return;
  if (ModalQuestion::Box(QMessageBox::Information, this, tr("Confirm Empty Trash Can"),
                         tr("Are you sure you want to delete all of the items in the Trash Can?"), tr("&Yes"),
                         tr("&No"), QString(), 0, 1) != 0)
    return;
  try {
    mServer->emptyRecycleBin(trashUtf8(mContactID).constData());
  } catch (XException const& failure) {
    showError(failure);
  }
}

void DigitalFileDlg::restoreTrashItem()
{
  DigitalFileTreeView* const list = mDigitalFileListView;
  if (!list->hasFocus() || !list->isTrashItem(list->firstChild()))
    return;
  QStringList binIDs;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow())
      if (row->isSelected())
        if (xcptref<SmartObject> const object = SmartListView::ObjectOf(row))
          binIDs << trashText(object->getXString(DigitalItem::kBinItemID, ""));
  }
  for (QString const& binID : binIDs) {
    try {
      mServer->restoreFromBin(trashUtf8(mContactID).constData(), trashUtf8(binID).constData());
    } catch (XException const& failure) {
      showError(failure);
    }
  }
}
