// The document manager window's command state: which commands the selection, the folder kind,
// the member's rights and the clipboard allow, the two actions whose mode follows the folder, the
// status note about the selection and the context menus of both views.
#include "documents/window/DigitalFileDlg.h"

#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileToolTip.h"
#include "documents/window/TransferList.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/gavrish/TwainDataSourceManager.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QIcon>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

#include <cstdint>

// What the kind scan of the focused view found.
struct DigitalFileDlg::FolderKinds
{
  // These flags come from tests made in order. A project flag can stand beside predefined, and
  // updateCmdUI ranks them when several are set.
  bool project = false;
  bool predefined = false;
  bool contactNote = false;
  bool forms = false;
  bool vendorForms = false;
  // Filled through a pointer by isInVendorFormsFolder, so it means something only while
  // vendorForms is set; updateCmdUI reads the two together as "locked".
  bool vendorWritable = false;
  bool contacts = false;
  bool formItem = false;
  bool readOnlyContact = false;
  bool email = false;
};

// The result of one walk over the list's rows. It carries the totals for the status note and the
// kinds for the command state, so that onListViewSelectionChanged can hand the same result to
// both.
struct DigitalFileDlg::ListSelection
{
  // The selected rows with an object, and their sizes.
  uint64_t folders = 0;
  uint64_t items = 0;
  uint64_t bytes = 0;
  // The row the kind scan began at (null: no scan), what it found, and whether a contacts
  // folder turned the template buttons off.
  DigitalFileListViewItem* scannedFrom = nullptr;
  FolderKinds kinds;
  // Starts true and can only be cleared; scanFolderKinds combines it with the caller's own value,
  // so a walk never turns the template buttons back on.
  bool templates = true;
};

namespace
{
char const* const kNothingProper = "The button is disabled because no action is proper for the selected folder";

// Inserts commas from the right, so earlier positions stay valid as the text grows. 1234567 has
// seven digits: a comma goes in at 4, then at 1, giving 1,234,567. With 123 the start position is
// 0 and the loop does not run.
QString thousands(uint64_t value)
{
  QString digits = QString::number(value);
  for (int at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, QLatin1Char(','));
  return digits;
}

// The plural is used only above one, so a count of 0 would read "0 folder"; SelectionNote calls
// this only for counts that are not zero.
QString counted(uint64_t count, char const* noun)
{
  return thousands(count) + QLatin1Char(' ') + QLatin1String(noun) + (count > 1 ? QStringLiteral("s") : QString());
}

// Reads through the row, so callers must have ruled out null first.
bool isPredefinedRow(DigitalFileTreeView* view, DigitalFileListViewItem* row)
{
  return row->isPredefinedFolder() || view->isPredefinedContactFolder(row);
}
} // namespace

void DigitalFileDlg::show()
{
  DigitalFileDlgBase::show();
  setCmdUI();
}

// Remembers which view setCmdUI gives the focus back to. Whatever has the focus, if it is not the
// list, counts as the tree.
void DigitalFileDlg::saveFocusWidget()
{
  mFocusView = focusWidget() == mDigitalFileListView ? static_cast<QWidget*>(mDigitalFileListView)
                                                     : static_cast<QWidget*>(mDigitalFileTreeView);
}

bool DigitalFileDlg::holdsFocus(QWidget const* view) const
{
  // Qt keeps a window's focus child even while the window itself is inactive, so this still names
  // the right view when a popup menu has the keyboard.
  return window()->focusWidget() == view;
}

void DigitalFileDlg::setCmdUI()
{
  // An inactive window is left alone. Otherwise the focus goes to the saved view, or the tree if
  // none was saved, before the update, because updateCmdUI decides nearly everything by which view
  // holds the focus.
  if (!isActiveWindow())
    return;
  (mFocusView ? mFocusView : mDigitalFileTreeView)->setFocus();
  updateCmdUI();
}

void DigitalFileDlg::updateTreeViewTooltip()
{
  // The tooltip is made once and kept; later calls only pass it the current rights.
  if (!mTreeToolTip)
    mTreeToolTip = new DigitalFileToolTip(mDigitalFileTreeView->viewport(), mDigitalFileTreeView, mCompiledPadlocks,
                                          mDirCache);
  else
    mTreeToolTip->setRights(mCompiledPadlocks);
}

// Looks the row up by its path below the root and tests the read right on its padlocks. A row that
// is not found, or a lookup that throws XException, gives false; the failure is shown here and
// does not interrupt updateCmdUI.
bool DigitalFileDlg::privateClientSiteReadable()
{
  QString const path =
    QLatin1String(DigitalItem::kDigitalFileRoot) + SmartPath::GetSeparator() + QLatin1String(DigitalItem::kPrivateClientSite);
  try {
    auto* const row = dynamic_cast<DigitalFileListViewItem*>(mDigitalFileTreeView->getItemByPath(path));
    if (row)
      return HasReadRight(row->getPadlocks(), mCompiledPadlocks, isDigitalFilesContact());
  } catch (XException const& failure) {
    showError(failure);
  }
  return false;
}

void DigitalFileDlg::updateCmdUI()
{
  // Without a contact every action keeps the state it had.
  if (mContact.isNull())
    return;
  DigitalFileTreeView* const tree = mDigitalFileTreeView;
  DigitalFileTreeView* const list = mDigitalFileListView;
  SmartTransaction reading(SkillSetManager::GetDB());

  // The commands are worked out in these local flags first and reach most actions only at the end,
  // so later rules can overrule earlier ones without the actions flickering. Most start off and
  // must be earned; templates and padlock start on and must be taken away.
  bool newContactNote = false;
  bool newFolder = false;
  bool templates = true;
  bool sendEmail = false;
  bool cut = false;
  bool copy = false;
  bool copyAsShared = false;
  bool remove = false;
  bool exportFiles = false;
  bool print = false;
  bool scan = false;
  bool padlock = true;
  bool const privateClientSite = privateClientSiteReadable();

  auto* const current = dynamic_cast<DigitalFileListViewItem*>(FirstSelected(tree));
  bool const treeFocus = holdsFocus(tree);
  bool const listFocus = holdsFocus(list);
  // Set only while the list has the focus, so a non-null firstSelected also implies list focus in
  // the tests below.
  auto* const firstSelected = listFocus ? dynamic_cast<DigitalFileListViewItem*>(FirstSelected(list)) : nullptr;
  bool const treeActive = treeFocus && current;
  bool const viewsEnabled = tree->isEnabled() && list->isEnabled();

  if (!isReadOnlyItem(current) && viewsEnabled)
    newContactNote = newFolder = true;

  // The template buttons go off for contact folders in four cases: the tree's current row is one,
  // the first selected list row is one or is a contact item, nothing is selected in a list that
  // shows one, or the tree row's parent is the contacts folder at depth 1.
  if (treeActive || listFocus) {
    sendEmail = true;
    LegacyListViewItem* const currentParent = current ? current->parent() : nullptr;
    if (tree->isContactFolder(current) ||
        (firstSelected && (list->isContactFolder(firstSelected) || firstSelected->isContactItem())) ||
        (listFocus && !firstSelected && tree->isContactFolder(list->getParentItem())) ||
        (currentParent && currentParent->depth() == 1 &&
         currentParent->text(0) == QLatin1String(DigitalItem::kContacts)))
      templates = false;
  }
  // The list must have a selected row here; focus alone, which was enough for sending email, does
  // not allow the item commands.
  if (treeActive || firstSelected)
    cut = copy = copyAsShared = remove = scan = true;

  // The scan may also clear templates, which is passed by reference, so it has to run before the
  // buttons are set.
  FolderKinds kinds = scanFolderKinds(current, firstSelected, templates);
  exportFiles = !kinds.email;

  bool const vendorLocked = kinds.vendorForms && !kinds.vendorWritable;
  // The first matching kind wins, so the order matters. A predefined project folder loses delete
  // too, while a plain project folder loses only the cut and copy commands. A contact note can
  // still be copied as shared and deleted.
  if (kinds.predefined || kinds.readOnlyContact) {
    cut = copy = copyAsShared = remove = false;
  } else if (kinds.project) {
    cut = copy = copyAsShared = false;
  } else if (kinds.contactNote) {
    cut = copy = false;
  } else if (kinds.forms || kinds.contacts || kinds.vendorForms) {
    cut = copy = copyAsShared = remove = newContactNote = false;
    if (vendorLocked)
      templates = newFolder = exportFiles = false;
  } else if (kinds.formItem && !ProjectInfo::MallowProjectEditing) {
    cut = copy = copyAsShared = remove = false;
  }

  mDeleteAction->setWhatsThis(QStringLiteral("To delete an item, highlight the item and click this button."));

  // The insert and new folder modes follow the folder the list shows, not the selected row. Both
  // calls may clear the flags passed to them, so they must come before those flags are applied to
  // the actions.
  QString const folder = list->getParentSmartPath();
  unsigned long const rows = static_cast<unsigned long>(list->childCount());
  setInsertMode(folder, rows, vendorLocked, newContactNote, newFolder);
  setNewFolderMode(folder, newFolder);

  if (DigitalFileTreeView::IsProjectsFolder(folder) || DigitalFileTreeView::IsPrivateClientSiteFolder(folder))
    newContactNote = false;

  bool siteOn = privateClientSite;
  // The trash can overrules what was decided above. It must come after setInsertMode, which may
  // just have enabled the insert action. Delete keeps its earlier value, and print can come back
  // on below when the list has a selected row.
  if (tree->isTrashCan(folder)) {
    newFolder = newContactNote = templates = exportFiles = print = scan = padlock = cut = copy = copyAsShared = false;
    sendEmail = siteOn = true;
    mInsertAction->setEnabled(false);
  }

  // Every selected row of the list names a path to print: one is enough to know, without
  // making all the paths.
  if (list->getFirstSelectedItem())
    print = true;

  updatePasteUI();

  mNewContactNoteAction->setEnabled(newContactNote);
  mNewEmailAction->setEnabled(sendEmail);
  mStartProjectAction->setEnabled(true);
  mNewFolderAction->setEnabled(newFolder);
  mCutAction->setEnabled(cut);
  mCopyAction->setEnabled(copy);
  mCopyAsSharedAction->setEnabled(copyAsShared);
  mDeleteAction->setEnabled(remove);
  mExportAction->setEnabled(exportFiles);
  mPrintAction->setEnabled(print);
  mPrivateClientSiteAction->setEnabled(siteOn);
  for (QToolButton* button : {mNewItemButton, mInsertFormButton})
    if (button)
      button->setEnabled(templates);
  // Off while a scan runs, which may take its time at the scanner.
  mScanAction->setEnabled(scan && !TwainDataSourceManager::Get().isScanning());
  mPadlockOptions->setEnabled(padlock);
}

// Finds the kinds for the focused view from one of three sources: the tree's current row, the
// folder the list shows when no row is selected, or the selected rows. With the focus elsewhere
// all kinds stay false. The templates flag is only ever cleared here.
DigitalFileDlg::FolderKinds DigitalFileDlg::scanFolderKinds(DigitalFileListViewItem* current,
                                                  DigitalFileListViewItem* firstSelected, bool& templates)
{
  DigitalFileTreeView* const tree = mDigitalFileTreeView;
  DigitalFileTreeView* const list = mDigitalFileListView;
  FolderKinds kinds;
  if (holdsFocus(tree)) {
    kinds.project = tree->isProjectFolder(current);
    if (!current)
      return kinds;
    kinds.predefined = isPredefinedRow(tree, current);
    if (current->isContactNoteItem())
      kinds.contactNote = true;
    else if (tree->isFormsFolder(current))
      kinds.forms = true;
    else if (tree->isInVendorFormsFolder(current, &kinds.vendorWritable))
      kinds.vendorForms = true;
    else if (tree->isContactsFolder(current)) {
      kinds.contacts = true;
      templates = false;
    } else if (DigitalFileTreeView::IsEmailFolder(tree->getSmartPath(current)))
      kinds.email = true;
    else if (tree->isFormItem(current))
      kinds.formItem = true;
    return kinds;
  }
  if (!holdsFocus(list))
    return kinds;
  if (!firstSelected) {
    auto* const parent = dynamic_cast<DigitalFileListViewItem*>(list->getParentItem());
    kinds.project = tree->isProjectFolder(parent);
    if (!parent)
      return kinds;
    // A project folder needs no further kind tests, but the predefined and read-only checks after
    // this block still apply to it.
    if (!kinds.project) {
      if (tree->isFormsFolder(parent)) {
        kinds.forms = true;
      } else if (tree->isInVendorFormsFolder(parent, &kinds.vendorWritable)) {
        kinds.vendorForms = true;
      } else if (tree->isContactsFolder(parent)) {
        kinds.contacts = true;
        templates = false;
      }
    }
    kinds.predefined = parent->isPredefinedFolder() || list->isPredefinedContactFolder(parent);
    kinds.readOnlyContact = list->isReadOnlyContact(parent);
    return kinds;
  }
  kinds.predefined = isPredefinedRow(list, firstSelected);
  kinds.readOnlyContact = list->isReadOnlyContact(firstSelected);
  // A read-only contact already turns off cut, copy, copy as shared and delete in updateCmdUI, so
  // the walk over the selection is skipped.
  if (kinds.readOnlyContact)
    return kinds;
  // Uses the walk onListViewSelectionChanged has just made, provided it began its scan at this
  // same row; otherwise makes one that only scans and does not count.
  ListSelection const scanned = mWalkedSelection && mWalkedSelection->scannedFrom == firstSelected
                                  ? *mWalkedSelection
                                  : walkListSelection(firstSelected, false);
  FolderKinds const& found = scanned.kinds;
  // Merged rather than replaced: the first row may be a predefined contact folder, which the walk
  // does not test for.
  kinds.predefined = kinds.predefined || found.predefined;
  kinds.contactNote = found.contactNote;
  kinds.project = found.project;
  kinds.forms = found.forms;
  kinds.vendorForms = found.vendorForms;
  kinds.vendorWritable = found.vendorWritable;
  kinds.contacts = found.contacts;
  kinds.email = found.email;
  kinds.formItem = found.formItem;
  templates = templates && scanned.templates;
  return kinds;
}

// With counting it visits every row from the first child for the totals; without, it starts at
// scanFrom and stops once the kinds are known. A null scanFrom gives totals only, with all kinds
// false.
DigitalFileDlg::ListSelection DigitalFileDlg::walkListSelection(DigitalFileListViewItem* scanFrom, bool counting) const
{
  DigitalFileTreeView* const tree = mDigitalFileTreeView;
  DigitalFileTreeView* const list = mDigitalFileListView;
  ListSelection selection;
  selection.scannedFrom = scanFrom;
  FolderKinds& kinds = selection.kinds;
  // The first selected row's test, and each one's after it until one decides the kinds.
  auto const decides = [&](DigitalFileListViewItem::ObjectKinds const& object, QString const& path) {
    // The trash can is treated as a predefined folder, which keeps it from being cut, copied or
    // deleted.
    if (object.predefinedFolder || list->isTrashCan(path)) {
      kinds.predefined = true;
      return true;
    }
    if (object.contactNoteItem) {
      kinds.contactNote = true;
      return true;
    }
    if (list->isProjectFolder(path))
      kinds.project = true;
    else if (list->isFormsFolder(path))
      kinds.forms = true;
    else if (list->isInVendorFormsFolder(path, &kinds.vendorWritable))
      kinds.vendorForms = true;
    else if (list->isContactsFolder(path)) {
      kinds.contacts = true;
      selection.templates = false;
    } else if (DigitalFileTreeView::IsEmailFolder(path))
      kinds.email = true;
    else if (tree->isFormItem(path))
      kinds.formItem = true;
    else
      return false;
    // Reached when one of the folder kinds matched. A plain row returns false instead, so the scan
    // goes on to the next selected row.
    return true;
  };
  bool scanning = false;
  // The list's rows are all top level and shown, and all of the row family: the note's walk
  // (every shown row) and the scan's (the first selected row's siblings after it) are one. The
  // rows' paths share the shown folder's, made once.
  QString const shown = scanFrom ? list->getParentFullPath() : QString();
  for (LegacyListViewItem* each = counting ? list->firstChild() : scanFrom; each; each = each->nextSibling()) {
    if (!each->isSelected())
      continue;
    // Turns on at scanFrom and cannot turn on again after a row has decided, since that row is
    // passed once. With A plain, B a project and C selected, A starts the scan, B ends it and C is
    // only counted.
    scanning = scanning || each == scanFrom;
    // Without totals to gather, the rows after the deciding one have nothing to add.
    if (!scanning && !counting)
      break;
    auto* const row = dynamic_cast<DigitalFileListViewItem*>(each);
    if (!row)
      continue;
    DigitalFileListViewItem::ObjectKinds const object = row->objectKinds(counting);
    // A row with no bound object adds nothing to the totals, yet it still goes through the kind
    // test below.
    if (object.bound && counting) {
      ++(object.folder ? selection.folders : selection.items);
      selection.bytes += object.size;
    }
    if (scanning && decides(object, list->getSmartPath(shown, row, object.contactItem)))
      scanning = false;
  }
  return selection;
}

// Rewires the one insert action for the shown folder. The old connection is dropped on each call;
// otherwise every update would add another and one click would run several slots. The two flags
// are only ever cleared.
void DigitalFileDlg::setInsertMode(QString const& folder, unsigned long rows, bool vendorLocked, bool& newContactNote,
                                   bool& newFolder)
{
  DigitalFileTreeView* const tree = mDigitalFileTreeView;
  // Also drops the form's own connection to its empty slot.
  disconnect(mInsertAction, nullptr, this, nullptr);
  // This branch connects nothing, so the action stays without a slot here as well as disabled
  // until another folder is shown.
  if (tree->isReadOnlyContactFolder(folder, rows) || tree->isContactsFolder(folder) ||
      DigitalFileTreeView::IsContactNotesFolder(folder) || DigitalFileTreeView::IsProjectsFolder(folder)) {
    mInsertAction->setWhatsThis(tr(kNothingProper));
    mInsertAction->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("contact.png"))));
    mInsertAction->setIconText(tr("Import"));
    mInsertAction->setToolTip(tr("Insert Digital Item"));
    mInsertAction->setEnabled(false);
  } else if (tree->isWriteableContactFolder(folder, rows)) {
    connect(mInsertAction, &QAction::triggered, this, &DigitalFileDlg::onNewRelatedContactClicked);
    mInsertAction->setWhatsThis(tr("Click here to add a new related contact"));
    mInsertAction->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("contact.png"))));
    mInsertAction->setIconText(tr("Insert Contact"));
    mInsertAction->setEnabled(true);
    newContactNote = newFolder = false;
  } else if (tree->isFormFolder(folder)) {
    connect(mInsertAction, &QAction::triggered, this, &DigitalFileDlg::onInsertFormClicked);
    mInsertAction->setWhatsThis(tr("Click here to add a new form"));
    mInsertAction->setIcon(QIcon(QtMIMEfactory::GetPixmap(mInsertFormImage)));
    mInsertAction->setIconText(tr("Insert Form"));
    // Forms in a vendor folder that is not writable can be seen but not added to, so the action
    // keeps its form look and is only disabled.
    mInsertAction->setEnabled(!vendorLocked);
    newContactNote = false;
  } else {
    connect(mInsertAction, &QAction::triggered, this, &DigitalFileDlg::onInsertFileClicked);
    mInsertAction->setWhatsThis(tr("Click here to add a new digital item"));
    mInsertAction->setIcon(QIcon(QtMIMEfactory::GetPixmap(mInsertFormImage)));
    mInsertAction->setIconText(tr("Import"));
    mInsertAction->setToolTip(tr("Insert Digital Item"));
    mInsertAction->setEnabled(true);
  }
}

// Changes only the look of the action and, for contact notes and projects, clears newFolder.
// Unlike setInsertMode it leaves connections alone and does not enable or disable anything itself;
// updateCmdUI does that from the flag.
void DigitalFileDlg::setNewFolderMode(QString const& folder, bool& newFolder)
{
  if (mDigitalFileTreeView->isContactsFolder(folder)) {
    mNewFolderAction->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("newRelatedContact.png"))));
    mNewFolderAction->setIconText(tr("New Related Contact"));
    mNewFolderAction->setText(tr("Related Contact"));
    mNewFolderAction->setToolTip(tr("New Related Contact"));
    mNewFolderAction->setWhatsThis(tr("Click this button to add a new related contact folder to the tree list."));
  } else if (DigitalFileTreeView::IsContactNotesFolder(folder) || DigitalFileTreeView::IsProjectsFolder(folder)) {
    mNewFolderAction->setIconText(tr("New Folder"));
    mNewFolderAction->setWhatsThis(tr(kNothingProper));
    newFolder = false;
  } else {
    mNewFolderAction->setIcon(QIcon(QtMIMEfactory::GetPixmap(mNewFolderImage)));
    mNewFolderAction->setIconText(tr("New Folder"));
    mNewFolderAction->setText(tr("Folder"));
    mNewFolderAction->setWhatsThis(tr("Click this button to add a new folder to the tree list."));
  }
}

void DigitalFileDlg::onInsertFileClicked()
{
  DigitalItemAccessDlg::ShowInsertFilesDlg(this, listedFolderTarget(), nullptr);
}

void DigitalFileDlg::updatePasteUI()
{
  QStringList uris;
  bool paste = TransferList::Decode(mClipboard->mimeData(), uris);
  if (paste) {
    SmartTransaction reading(SkillSetManager::GetDB());
    // While a context menu is open, its row is the paste target; otherwise it is the tree's
    // selected folder. The same clipboard can therefore give different answers before and during
    // the menu.
    if (mContextItem)
      paste = mDigitalFileListView->canContain(dynamic_cast<DigitalFileListViewItem*>(mContextItem), uris);
    else
      paste = mDigitalFileTreeView->canContain(
        dynamic_cast<DigitalFileListViewItem*>(FirstSelected(mDigitalFileTreeView)), uris);
  }
  // A disabled view overrules whatever the clipboard and target allow.
  if (!mDigitalFileTreeView->isEnabled() || !mDigitalFileListView->isEnabled())
    paste = false;
  mPasteAction->setEnabled(paste);
}

void DigitalFileDlg::updateMasterActionUI()
{
  xcptref<SmartObject> const object = mContextItem ? SmartListView::ObjectOf(mContextItem) : xcptref<SmartObject>();
  SmartTransaction reading(SkillSetManager::GetDB());
  // The type must be exactly DigitalItem; an object of a derived type does not qualify, though the
  // access log entry in onContextMenuRequested accepts it. With no context row the object is null,
  // so the action is off outside a context menu.
  if (!mEditable || !holdsFocus(mDigitalFileListView) || !object || object->getType() != DigitalItem::GetType()) {
    mMasterAction->setEnabled(false);
    return;
  }
  mMasterAction->setEnabled(true);
  if (xcptref<DigitalItem>(object)->isMaster()) {
    mMasterAction->setText(QStringLiteral("Unset as Module's Master File"));
    mMasterAction->setWhatsThis(QStringLiteral("Selecting this menu item makes the digital item a normal item."));
  } else {
    mMasterAction->setText(QStringLiteral("Set as Module's Master File"));
    mMasterAction->setWhatsThis(QStringLiteral("Selecting this menu item makes the digital item a master file."));
  }
}

QString DigitalFileDlg::selectionNote() const
{
  SmartTransaction reading(SkillSetManager::GetDB());
  // A null start row asks for the totals alone, without the kind tests.
  return SelectionNote(walkListSelection(nullptr, true));
}

// Two folders and one item of 1234567 bytes in total give "2 folders & 1 item selected; 1,234,567
// bytes". With nothing counted the text is empty, and onListViewSelectionChanged then shows no
// note.
QString DigitalFileDlg::SelectionNote(ListSelection const& selection)
{
  uint64_t const folders = selection.folders;
  uint64_t const items = selection.items;
  if (folders == 0 && items == 0)
    return QString();
  QString note;
  if (folders)
    note = counted(folders, "folder");
  if (folders && items)
    note += QStringLiteral(" & ");
  if (items)
    note += counted(items, "item");
  return note + QStringLiteral(" selected; ") + thousands(selection.bytes) + QStringLiteral(" bytes");
}

void DigitalFileDlg::onListViewSelectionChanged()
{
  // One transaction and one walk over the selection for the note and the command state: each
  // selected row's object is read once, and all the locks go at once.
  SmartTransaction reading(SkillSetManager::GetDB());
  DigitalFileTreeView* const list = mDigitalFileListView;
  // The rows updateCmdUI scans are the focused list's selection, from its first selected row.
  auto* const scanFrom =
    holdsFocus(list) && !mContact.isNull() ? dynamic_cast<DigitalFileListViewItem*>(FirstSelected(list)) : nullptr;
  ListSelection const selection = walkListSelection(scanFrom, true);
  QString const note = SelectionNote(selection);
  if (!note.isEmpty())
    SkillSet::ShowStatusNote(note.toUtf8().constData(), true, this);
  // Lends the local result to scanFolderKinds for the length of the call. The rollback puts the
  // old pointer back even if updateCmdUI throws, so the member never points at a selection that is
  // gone.
  QScopedValueRollback<ListSelection const*> const walked(mWalkedSelection, &selection);
  updateCmdUI();
}

// Records which submenu was reached through the context menu; onContextMenuRequested clears both
// flags once the menu closes.
void DigitalFileDlg::onPopupMenuHighlighted(QAction* action)
{
  if (action == mNewMenuAction)
    mNewMenuInContext = true;
  else if (action == mInsertFormMenuAction)
    mInsertFormMenuInContext = true;
  else
    mNewMenuInContext = false;
}

void DigitalFileDlg::onContextMenuRequested(LegacyListViewItem* row, QPoint const& position, int column)
{
  if (!mEditable)
    return;
  DigitalFileTreeView* const tree = mDigitalFileTreeView;
  DigitalFileTreeView* const list = mDigitalFileListView;
  bool const treeFocus = holdsFocus(tree);
  // The tree needs a row, but the list goes on without one: a click on its empty area is about the
  // folder it shows.
  if (treeFocus && !row)
    return;
  // Column 1 of the tree has its own menu, opened before mContextItem is set, so there is nothing
  // to reset afterwards.
  if (treeFocus && column == 1) {
    mPadlockMenu->exec(position);
    return;
  }
  // Must be set before the next two calls, which both read it to judge the row under the menu.
  mContextItem = row;
  updateMasterActionUI();
  updatePasteUI();

  QMenu* menu = mContextMenu;
  bool contactNotes = false;
  bool contactFolder = false;
  bool contactItem = false;
  bool readOnlyContact = false;
  bool vendorForms = false;
  bool vendorWritable = false;
  {
    // Kept in its own block so that the transaction ends before the menu opens; exec waits for the
    // user, and the reads should not be held that long.
    SmartTransaction reading(SkillSetManager::GetDB());
    unsigned long const rows = static_cast<unsigned long>(list->childCount());
    if (treeFocus) {
      QString const path = tree->getSmartPath(row);
      if (tree->isTrashCan(row))
        menu = mTrashMenu;
      contactNotes = DigitalFileTreeView::IsContactNotesFolder(path);
      contactFolder = tree->isContactsFolder(row) || tree->isContactFolder(row);
      readOnlyContact = tree->isReadOnlyContactFolder(path, rows);
      vendorForms = tree->isInVendorFormsFolder(path, &vendorWritable);
    } else if (holdsFocus(list) && row) {
      if (list->isTrashCan(row))
        menu = mTrashMenu;
      // Tested after the trash can, so if both match, the trash item menu is the one shown.
      if (list->isTrashItem(row))
        menu = mTrashItemMenu;
      contactFolder = list->isContactsFolder(row) || list->isContactFolder(row);
      if (auto* const item = dynamic_cast<DigitalFileListViewItem*>(row))
        contactItem = item->isContactItem();
      vendorForms = list->isInVendorFormsFolder(row, &vendorWritable);
    } else if (holdsFocus(list)) {
      // No row was hit, so the entries are judged by the folder on show.
      QString const folder = list->getParentSmartPath();
      if (folder == QLatin1String(DigitalItem::kTrash)) {
        menu = mTrashMenu;
      } else if (folder == QLatin1String(DigitalItem::kContactNotes)) {
        contactNotes = true;
      } else {
        contactFolder = list->isContactFolder(folder);
        readOnlyContact = list->isReadOnlyContactFolder(folder, rows);
        vendorForms = tree->isInVendorFormsFolder(folder, &vendorWritable);
      }
    }
  }
  // The trash menus are shown as they are; only the general menu has entries to adjust.
  if (menu == mContextMenu) {
    bool const vendorLocked = vendorForms && !vendorWritable;
    // A new folder's row being named has no object yet.
    xcptref<SmartObject> const object = row ? SmartListView::ObjectOf(row) : xcptref<SmartObject>();
    QString mimeType;
    bool digitalItem = false;
    if (object) {
      SmartTransaction reading(SkillSetManager::GetDB());
      mimeType = QString::fromUtf8(object->getXString(DigitalItem::kMIMEtype, "").getConst());
      digitalItem = object->isDerivedFrom(DigitalItem::GetType());
    }
    mRenameAction->setEnabled(row && row->renameEnabled(0) && !vendorForms);
    // Opening needs an object in the list that is not a contact item; a row still without an
    // object has nothing to open.
    mOpenAction->setEnabled(object && mimeType != QLatin1String(ContactItem::kMIMEcontactItem) && holdsFocus(list));
    mAccessLog->setEnabled(digitalItem);
    mNewMenuAction->setEnabled(!contactNotes && !contactItem && !readOnlyContact && !vendorLocked);
    // Stricter than the new menu above: contact folders rule out inserting a form but still allow
    // new entries, unless they are read-only.
    mInsertFormMenuAction->setEnabled(!contactNotes && !contactFolder && !contactItem && !vendorLocked);
  }
  menu->exec(position);
  mNewMenuInContext = false;
  mInsertFormMenuInContext = false;
  mContextItem = nullptr;
  // With the context row cleared, paste is judged by the tree's selected folder again, so the
  // toolbar does not keep the answer meant for the menu's row.
  updatePasteUI();
}
