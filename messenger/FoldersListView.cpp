#include "messenger/FoldersListView.h"

#include "controls/LegacyListView.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Messenger.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"

#include <QCoreApplication>

#include <cstdint>

char const* const FoldersListView::kInbox = "Inbox";
char const* const FoldersListView::kOutbox = "Outbox";
char const* const FoldersListView::kSavedMessages = "Saved Messages";
char const* const FoldersListView::kSearchResults = "Search Results";
char const* const FoldersListView::kTrashCan = "Trash Can";
char const* const FoldersListView::kNewFolder = "New Folder";

namespace
{
// The row of a folder still to be named: a cancelled rename removes it and tells its maker.
class NewFolderRow : public TempSmartListViewItem
{
public:
  NewFolderRow(SmartListView* view, bool* namingFlag) : TempSmartListViewItem(view)
  {
    // The row clears the flag through a byte; a bool's false is the byte 0.
    cancelFlag = reinterpret_cast<uint8_t*>(namingFlag);
  }
};

QString Tr(char const* text)
{
  return QCoreApplication::translate("FoldersListView", text);
}
} // namespace

FoldersListView::FoldersListView(LegacyListView* view) : SmartListView(nullptr, nullptr), mView(view)
{
}

FoldersListView::~FoldersListView() = default;

void FoldersListView::loadFolders(SmartVFS& vfs, bool readOnly)
{
  LoadFolders(mView, vfs, readOnly, true);
}

void FoldersListView::LoadFolders(LegacyListView* view, SmartVFS& vfs, bool readOnly, bool)
{
  SmartTransaction reading(vfs.getSession());
  xcptref<SmartVFSFolder> const tree = vfs.buildFolderTreeFor();
  XString name;
  for (SmartIterator it = modify(tree)->getIterToFirstFolder(); !it.isNull();) {
    xcptref<SmartVFSFolder> const folder = it.next(&name);
    LoadFolder(view, folder, nullptr, name, readOnly, false);
  }
}

void FoldersListView::LoadFolder(LegacyListView* view, xcptref<SmartVFSFolder> folder, LegacyListViewItem* parent,
                                 XString& name, bool readOnly, bool smartItems)
{
  // The filler's views are not object-bound, so the rows are plain whatever smartItems says.
  LegacyListViewItem* const row = parent ? new LegacyListViewItem(parent) : new LegacyListViewItem(view);
  row->setRenameEnabled(0, parent && !readOnly);
  row->setText(0, QString::fromUtf8(name.getConst()));
  XString icon = folder->getFolderIcon();
  if (icon == SmartVFSFolder::kNoIcon)
    icon = "folder.png";
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QString::fromUtf8(icon.getConst())));
  XString subName;
  for (SmartIterator it = modify(folder)->getIterToFirstFolder(); !it.isNull();) {
    xcptref<SmartVFSFolder> const subFolder = it.next(&subName);
    LoadFolder(view, subFolder, row, subName, readOnly, smartItems);
  }
}

SmartPath FoldersListView::getPathForItem(LegacyListViewItem* item)
{
  SmartPath path;
  for (; item; item = item->parent())
    path.prependBranch(item->text(0).toUtf8().constData());
  return path;
}

void FoldersListView::createEmptySubFolder(bool* namingFlag)
{
  LegacyListViewItem* const current = mView->currentItem();
  if (!current) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, Tr("Select the parent folder first"),
                       Tr("Before creating a new message folder, you must select the parent folder under which "
                          "the new folder will be created."));
    return;
  }
  if (!current->parent() && current->text(0) != QString::fromUtf8(Messenger::kSavedMessages) &&
      current->text(0) != QString::fromUtf8(Messenger::kSentMessages))
    return;
  mView->setOpen(current, true);
  // Made among the filler's own rows, where an object-bound row may be made, then handed over.
  auto* const row = new NewFolderRow(this, namingFlag);
  takeItem(row);
  current->insertItem(row);
  mView->ensureItemVisible(row);
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("open.png")));
  QString const base = QString::fromUtf8(kNewFolder);
  row->setText(0, base);
  // Counted wide: a narrow counter would wrap and never find a free name.
  for (uint64_t n = 2; !row->isItemNameUnique(0); ++n)
    row->setText(0, QStringLiteral("%1 (%2)").arg(base).arg(n));
  row->setRenameEnabled(0, true);
  row->setDeleteOnCancel(0);
  row->startRename(0);
}
