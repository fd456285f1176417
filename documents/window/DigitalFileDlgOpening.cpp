// The document manager window's commands on rows that leave the file's structure as it is: opening
// a row, the tree's double click, the list of files open in windows, printing, scanning, the
// properties dialog, the access log and the folders' icons.
#include "documents/window/DigitalFileDlg.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtObjectFinder.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/GetDigitalItemMessage.h"
#include "documents/transfer/PrintDigitalItemMessage.h"
#include "documents/window/AccessLogDlg.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/PropertiesDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/gavrish/TwainDataSourceManager.h"
#include "platform/modal/ModalQuestion.h"
#include "scanning/PostScanEditorDlg.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QMenu>

namespace {

// The receiving window has to test for this same number, since the event posted under it carries
// no data.
enum
{
  kTreeDoubleClickEvent = 1005
};

// The host's project editor levels: the first right the member holds decides.
constexpr int kAdministratorLevel = 0;
// These numbers travel to the owner callback behind the project's ID, so changing one changes what
// the receiver reads. They are no ranking: 0 is tried before 6, and 6 before 5.
constexpr int kEditLevel = 6;
constexpr int kAddLevel = 5;
constexpr int kReadLevel = 2;

// How many windows list each entry of the opening lists: one window closing leaves the entry
// listed while another still shows that file.
QHash<QString, int> windowsListing;

SmartManager& openingDB()
{
  return SkillSetManager::GetDB();
}

// The shared refusal of openProject and openDocument. It only informs, so the caller still has to
// return by itself.
void showVisibleOnly()
{
  ModalQuestion::Box(QMessageBox::Information, nullptr, DigitalFileDlg::tr("Visible Only File"),
                     DigitalFileDlg::tr("You have visible authority only. You can only view the \n"
                                        "hierarchy of client folders, sub-folders and digital items.\n"
                                        "You do not have permission to open any item."));
}

} // namespace

// ---- Opening ----

void DigitalFileDlg::onListViewDoubleClicked(LegacyListViewItem* row)
{
  openItem(row);
}

// mContextItem is the row whose menu is open; without one the command does nothing.
void DigitalFileDlg::onOpen()
{
  if (mContextItem)
    openItem(mContextItem);
}

// Sorts the request by the kind of object behind the row: a project goes to the owner callback, a
// plain folder opens in the tree, a document goes through the access dialog. An object of neither
// type, or none at all, opens nothing.
void DigitalFileDlg::openItem(LegacyListViewItem* row)
{
  if (!mEditable || !row)
    return;
  // What opens is the list's current item. The row passed in serves only the null test above and
  // the project test below, so callers rely on the two being the same row.
  auto* const current = dynamic_cast<DigitalFileListViewItem*>(mDigitalFileListView->currentItem());
  if (!current)
    return;
  bool folder = false;
  bool document = false;
  bool incomplete = false;
  {
    // The answers are copied into plain flags so that the transaction has ended before a message
    // box or dialog starts its own event loop.
    SmartTransaction reading(openingDB());
    xcptref<SmartObject> const object = current->getObjectRef();
    folder = object && object->isDerivedFrom(DigitalFolder::GetType());
    document = object && object->isDerivedFrom(DigitalItem::GetType());
    // The flag is read for documents only, and an absent value counts as 0, that is, as whole.
    incomplete = document && object->getUint8(DigitalItem::kIncomplete, 0) != 0;
  }
  // A row listed as still coming in is refused at once, not behind the import that fills it.
  if (incomplete) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"),
                       QString::fromUtf8(GetDigitalItemMessage::NotWholeYet(current->text(0).toUtf8().constData()).getConst()));
    return;
  }
  // The project test has to come first: a project folder is a DigitalFolder as well and would
  // otherwise just be unfolded in the tree.
  if (folder && mDigitalFileListView->isProjectFolder(row))
    openProject(current);
  else if (folder)
    openFolderInTree(current);
  else if (document)
    openDocument(current);
}

// Merges the padlocks above the project with the project's own, then tries the rights from
// administrative down to read. A member who holds add and read but neither of the first two gets
// 5, not 2. The result is -1 when none of the four is held.
int DigitalFileDlg::projectAccessLevel(DigitalFileListViewItem* row)
{
  // A folder row of the list carries no padlocks: the project folder's own come from its object,
  // those above it from the tree.
  xcptref<SmartObject> const padlocks =
    buildPadlockCollectionFor(dynamic_cast<DigitalFileListViewItem*>(mDigitalFileListView->getParentItem()));
  {
    SmartTransaction reading(openingDB());
    xcptref<SmartObject> const object = row->getObjectRef();
    // A row without an object gives an empty reference here, and then only the padlocks from the
    // tree count.
    xcptref<SmartObject> const own = object ? object->getChildWithName(DigitalFolder::kPadlocks) : object;
    if (own)
      modify(padlocks)->mergeChildren(own, false);
  }
  bool const ownFile = isDigitalFilesContact();
  int level = -1;
  // With no padlock on the project or above it the merged collection is empty, HasRight finds
  // nothing to refuse, and the level is 0.
  if (HasAdminRight(padlocks, mCompiledPadlocks, ownFile))
    level = kAdministratorLevel;
  else if (HasEditRight(padlocks, mCompiledPadlocks, ownFile))
    level = kEditLevel;
  else if (HasAddRight(padlocks, mCompiledPadlocks, ownFile))
    level = kAddLevel;
  else if (HasReadRight(padlocks, mCompiledPadlocks, ownFile))
    level = kReadLevel;
  // The tests above read the collection, so it is dropped only after the last of them.
  DropCollection(padlocks);
  return level;
}

// Hands the project to the window's owner instead of opening it here: the callback receives a map
// with one entry, holding the project's ID and the level.
void DigitalFileDlg::openProject(DigitalFileListViewItem* row)
{
  int const level = projectAccessLevel(row);
  // Without any of the four rights the project is not the member's to open, at no level.
  if (level < 0) {
    showVisibleOnly();
    return;
  }
  XString request;
  {
    SmartTransaction reading(openingDB());
    request = row->getObjectRef()->getXString(DigitalItem::kProjectID, "");
  }
  // An ID of "P1" with the edit level becomes "P1:6".
  request << ":" << int32_t(level);
  XString2XStringMap viewProject(127);
  viewProject.setAt(DigitalFileTreeView::kViewProject, request.getConst());
  mOwnerCallback.setArgument(&viewProject);
  mOwnerCallback.execute();
  // The argument pointed at a local map. It is reset before the map goes out of scope, so that the
  // callback keeps no pointer to a dead object.
  mOwnerCallback.setArgument(nullptr);
}

// The list and the tree have separate rows for one folder. The tree's row is found by its name
// among the children of the folder being listed; the first match is taken, and without a match
// nothing changes.
void DigitalFileDlg::openFolderInTree(LegacyListViewItem* row)
{
  LegacyListViewItem* const shown = mDigitalFileListView->getParentItem();
  if (!shown)
    return;
  for (LegacyListViewItem* twin = shown->firstChild(); twin; twin = twin->nextSibling()) {
    if (twin->text(0) != row->text(0))
      continue;
    // Set before the selection changes, so that whatever the change sets off already finds it
    // true.
    mFocusListOnUpdate = true;
    mDigitalFileTreeView->clearSelection();
    mDigitalFileTreeView->setSelected(twin, true);
    mDigitalFileTreeView->setCurrentItem(twin);
    mDigitalFileTreeView->setOpen(twin, true);
    mDigitalFileTreeView->setOpen(shown, true);
    return;
  }
}

// A document is judged by the padlocks of the folder being listed and of those above it. Read is
// required to go on; the edit right is merely passed along, so a member without it still gets as
// far as the access dialog.
void DigitalFileDlg::openDocument(DigitalFileListViewItem* row)
{
  xcptref<SmartObject> const padlocks =
    buildPadlockCollectionFor(dynamic_cast<DigitalFileListViewItem*>(mDigitalFileListView->getParentItem()));
  bool const ownFile = isDigitalFilesContact();
  bool const canEdit = HasEditRight(padlocks, mCompiledPadlocks, ownFile);
  bool const canRead = HasReadRight(padlocks, mCompiledPadlocks, ownFile);
  // Both rights have been worked out by now, so the collection can go before either way out of the
  // method.
  DropCollection(padlocks);
  if (!canRead) {
    showVisibleOnly();
    return;
  }
  QString const smartPath = mDigitalFileListView->getSmartPath(row);
  // Splits the path at its last separator: "A~B~scan.pdf" gives the folder "A~B" and the name
  // "scan.pdf". Without a separator cut is -1, the folder is empty and mid(0) takes the whole text
  // as the name.
  qsizetype const cut = smartPath.lastIndexOf(QLatin1Char('~'));
  QByteArray const folder = cut < 0 ? QByteArray() : smartPath.left(cut).toUtf8();
  QByteArray const name = smartPath.mid(cut + 1).toUtf8();
  DigitalFilePath path(mContactID.toUtf8().constData(), folder.constData(), name.constData());
  bool const form = mDigitalFileListView->isFormItem(row);
  // Only a form carries a project ID along; for other documents it is the empty string.
  XString const formsProject = form ? mDigitalFileListView->getFormsProjectID() : XString("");
  DigitalItemAccessDlg::OpenFile(this, row->getObjectRef(), path, mContactNoteLock, mDigitalFileTreeView, form,
                                 canEdit, nullptr, formsProject.getConst());
}

// The double click is passed to the ancestor window by name, through a posted event. Without an
// ancestor name it has no effect here.
void DigitalFileDlg::digitalFileTreeViewDoubleClicked(LegacyListViewItem*)
{
  if (!mAncestorName.isEmpty())
    QtObjectFinder::PostCustomEventToAncestorWithName(this, mAncestorName.getConst(), kTreeDoubleClickEvent, nullptr);
}

// ---- The opening list ----

void DigitalFileDlg::addToOpeningList()
{
  // A window is counted once: a filled mOpeningEntry means it is listed already. An empty contact
  // ID or "0" names no contact to list.
  if (!mOpeningEntry.isEmpty() || mContactID.isEmpty() || mContactID == QLatin1String("0"))
    return;
  if (mRootPath.isEmpty()) {
    // Removing before prepending moves a known contact to the front instead of listing it twice.
    MopeningContacts.removeAll(mContactID);
    MopeningContacts.prepend(mContactID);
    // The text before the line break tells the two kinds of entry apart, and removeFromOpeningList
    // relies on it: contact 123 is counted under "contact", a line break and "123".
    mOpeningEntry = QStringLiteral("contact\n") + mContactID;
  } else if (mRootPath.startsWith(QLatin1String(DigitalItem::kProjects))) {
    mOpeningProject = ProjectInfo(mContactID, mDigitalFileTreeView->getRootItemName(), mRootPath);
    MopeningProjects.removeAll(mOpeningProject);
    MopeningProjects.prepend(mOpeningProject);
    mOpeningEntry = QStringLiteral("project\n") + mOpeningProject.mContactID + QLatin1Char('\n') +
                    mOpeningProject.mName + QLatin1Char('\n') + mOpeningProject.mRootPath;
  } else {
    // A window rooted in some other folder is not listed. mOpeningEntry stays empty, which makes
    // the later removal do nothing.
    return;
  }
  // QHash starts a missing key at 0, so the first window on a file brings its count to 1.
  ++windowsListing[mOpeningEntry];
}

void DigitalFileDlg::removeFromOpeningList()
{
  if (mOpeningEntry.isEmpty())
    return;
  // With two windows on one contact the count goes from 2 to 1 and the lists stay as they are; the
  // second closing reaches 0 and takes the entry out.
  if (--windowsListing[mOpeningEntry] <= 0) {
    windowsListing.remove(mOpeningEntry);
    if (mOpeningEntry.startsWith(QLatin1String("contact\n")))
      MopeningContacts.removeAll(mOpeningEntry.section(QLatin1Char('\n'), 1));
    else
      MopeningProjects.removeAll(mOpeningProject);
  }
  // Clearing the entry keeps a second call from counting this window down twice, and lets it be
  // listed again.
  mOpeningEntry.clear();
}

// ---- Printing and scanning ----

void DigitalFileDlg::onPrintClicked()
{
  // The names are collected first and the messages made afterwards, so the walk over the rows
  // shares one transaction and no message is saved during it.
  XStringList names;
  {
    SmartTransaction reading(openingDB());
    for (LegacyListViewItem* row = mDigitalFileListView->firstChild(); row; row = row->itemBelow()) {
      auto* const bound = dynamic_cast<DigitalFileListViewItem*>(row);
      // Only documents print; a selected folder has nothing to print.
      if (row->isSelected() && bound && bound->isDigitalItem())
        names.addLast(SmartListView::NameOf(bound->getObjectRef()).getConst());
    }
  }
  if (names.getLength() == 0)
    return;
  QString const folder = mDigitalFileListView->getParentSmartPath();
  XString const member = MemberProfile::GetMemberName(openingDB(), true);
  // Each document gets a message of its own, with its full path built from the listed folder and
  // its name.
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    QString const path = DigitalFileTreeView::ConstructSmartPath(folder, QString::fromUtf8(names.getAtIndex(i)));
    xcptref<PrintDigitalItemMessage> request;
    {
      SmartTransaction making(openingDB());
      request = xcptref<PrintDigitalItemMessage>(new PrintDigitalItemMessage(SkillSetManager::MagentDlg, 0));
      // Sender and recipient are both the member, so the request is addressed to the one who made
      // it.
      modify(request)->setRecipient(member);
      modify(request)->setSender(member);
      modify(request)->setContactID(mContactID.toUtf8().constData());
      modify(request)->setDigitalItem(path.toUtf8().constData());
    }
    // Saved once the transaction that filled the message has closed.
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  }
}

void DigitalFileDlg::onScanClicked()
{
  // One scan at a time; the one under way is shown busy.
  if (TwainDataSourceManager::Get().isScanning())
    return;
  auto* const editor = new PostScanEditorDlg(this, "PostScanEditorDlg");
  // Both signals are connected before the editor is shown: finished pages go to storeScan, and a
  // change in scanning refreshes the commands.
  connect(editor, &PostScanEditorDlg::doneEditing, this, &DigitalFileDlg::storeScan);
  connect(editor, &PostScanEditorDlg::scanning, this, &DigitalFileDlg::updateCmdUI);
  editor->show();
}

// The account decides the way into the file: with an encryption key the pages are printed at the
// resolution and colour mode of the last scan, otherwise they are appended to a PDF as bitmaps.
void DigitalFileDlg::storeScan(XStringList& pages)
{
  if (DigitalFileAPI::DoesAccountHaveEncryptionKey())
    handleEncryptionKeyScan(pages);
  else
    DigitalFilePrinter::Get().appendBMPsToPDF(this, pages);
}

void DigitalFileDlg::onChangeScannerClicked()
{
  TwainDataSourceManager::Get().letUserSelectScanner();
  // The drop-down holds nothing to choose: it closes again.
  QCoreApplication::postEvent(mScannerMenu, new QCloseEvent());
}

// ---- Properties, access log, icons ----

void DigitalFileDlg::onProperties()
{
  // The row whose menu is open, else (its key pressed) the first selected row of the focused view.
  LegacyListViewItem* row = mContextItem;
  // The path is asked of this view further down, so it has to be the one the row belongs to.
  DigitalFileTreeView* view = row && row->listView() == mDigitalFileTreeView ? mDigitalFileTreeView : mDigitalFileListView;
  if (!row) {
    view = mDigitalFileTreeView->hasFocus() ? mDigitalFileTreeView : mDigitalFileListView;
    row = FirstSelected(view);
  }
  if (!row)
    return;
  auto* const dialog = new PropertiesDlg(mContactID.toUtf8().constData(), view->getSmartPath(row).toUtf8().constData(),
                                         this, "PropertiesDlg", false);
  // Nothing here keeps the pointer after the method returns, so Qt is told to delete the dialog
  // when it closes.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->initAndShow();
}

void DigitalFileDlg::accessLogActivated()
{
  // Unlike onProperties, this does not fall back on the list: when neither view has the focus, no
  // log opens.
  DigitalFileTreeView* view = nullptr;
  if (mDigitalFileTreeView->hasFocus())
    view = mDigitalFileTreeView;
  else if (mDigitalFileListView->hasFocus())
    view = mDigitalFileListView;
  LegacyListViewItem* const selected = view ? FirstSelected(view) : nullptr;
  if (!selected)
    return;
  XString const member = MemberProfile::GetMemberName(openingDB(), true);
  AccessLogDlg log(openingDB(), member.getConst(), mContactID.toUtf8().constData(),
                   view->getSmartPath(selected).toUtf8().constData(), this, nullptr, true);
  ModalQuestion::Run(&log);
}

// Searches the whole tree of rows, folded branches included. The row asked about is compared by
// address only and never read through; null belongs to no view.
bool DigitalFileDlg::IsRowOf(DigitalFileTreeView* view, LegacyListViewItem const* row)
{
  if (!row)
    return false;
  // Rows still to be visited wait in this list, which replaces recursion. The last one is taken
  // first; the order does not matter for a yes or no.
  QList<LegacyListViewItem*> pending;
  for (LegacyListViewItem* top = view->firstChild(); top; top = top->nextSibling())
    pending.append(top);
  while (!pending.isEmpty()) {
    LegacyListViewItem* const each = pending.takeLast();
    if (each == row)
      return true;
    for (LegacyListViewItem* child = each->firstChild(); child; child = child->nextSibling())
      pending.append(child);
  }
  return false;
}

void DigitalFileDlg::updateFolderIcon(DigitalFileListViewItem* row, char const* image)
{
  // Rows with a special role keep the icon they have; only ordinary rows take the new image.
  if (!row || row->isPredefinedFolder() || row->isModuleFolder() || mDigitalFileTreeView->isProjectFolder(row) ||
      mDigitalFileTreeView->isContactFolder(row) || mDigitalFileTreeView->isFormFolder(row))
    return;
  QPixmap const picture = QtMIMEfactory::GetPixmap(QString::fromUtf8(image));
  SmartTransaction reading(openingDB());
  // A shared folder gets the shared variant of the same picture, so the mark survives a change of
  // icon.
  row->setPixmap(0, DigitalFileTreeView::IsShared(row) ? SmartListView::GetSharedPixmap(picture) : picture);
}
