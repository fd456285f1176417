// The document manager window's rights tests and padlock commands: the padlock drop-down, applying
// the chosen padlock, removing all padlocks, the padlock editor, and the scanned pages printed into
// the file for an account with an encryption key.
#include "documents/window/DigitalFileDlg.h"

#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/transfer/ImageFileException.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/PadlockAction.h"
#include "documents/window/PadlockEditorDlg.h"
#include "documents/window/PadlockListView.h"
#include "documents/window/PadlockRights.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/gavrish/TwainDataSourceManager.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QActionGroup>
#include <QColor>
#include <QFile>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

SmartManager& rightsDB()
{
  return SkillSetManager::GetDB();
}

// Reads the object directly, so the caller has to hold a transaction on rightsDB(), as the callers
// below do. The same goes for padlockImage and padlockID.
QString padlockLabel(xcptref<SmartObject> const& padlock)
{
  return QString::fromUtf8(padlock->getXString(Padlock::kLabel, "").getConst());
}

// The bit of a right; 0 for a value that names none.
uint32_t rightBit(Padlock::RightType type)
{
  // The right's value is its bit position: a right with the value 3 has the bit 8. A value outside
  // the list falls through to 0, which HasRight takes as nothing to test.
  switch (type) {
  case Padlock::RightAdministrative:
  case Padlock::RightVisible:
  case Padlock::RightRead:
  case Padlock::RightDelete:
  case Padlock::RightAdd:
  case Padlock::RightEdit:
    return 1u << unsigned(type);
  }
  return 0;
}

QPixmap padlockImage(xcptref<SmartObject> const& padlock)
{
  XString const colour = padlock->getXString(Padlock::kColor, "");
  // A padlock without a colour passes an invalid QColor, which leaves the choice of picture to
  // GetPadlockPixmap.
  return PadlockListView::GetPadlockPixmap(colour.isEmpty() ? QColor() : QColor(QString::fromUtf8(colour.getConst())));
}

QString padlockID(xcptref<SmartObject> const& padlock)
{
  // The decimal text serves as a key: updatePadlockOptions compares it to find the chosen padlock
  // again and gives it to the menu actions. A missing ID reads as "0".
  return QString::number(padlock->getUint32(Padlock::kID, 0), 10);
}

// A new unlinked collection with one child named by the padlock's ID.
xcptref<SmartObject> collectionOf(QString const& id)
{
  xcptref<SmartObject> const collection(new SmartObject());
  // The child is an empty object because HasRight looks only at the children's names. The caller
  // provides the transaction and drops the collection afterwards.
  modify(collection)->addChild(id.toUtf8().constData(), xcptref<SmartObject>(new SmartObject()));
  return collection;
}

} // namespace

// ---- Rights ----

bool DigitalFileDlg::HasRight(Padlock::RightType type, xcptref<SmartObject> padlocks, MeatRack* compiled,
                              bool digitalFilesContact)
{
  uint32_t const bit = rightBit(type);
  // Where there is nothing to test the answer is yes: for a null collection, for a value that
  // names no right and, since the loop then never runs, for a collection without children.
  if (!padlocks || !bit)
    return true;
  SmartTransaction reading(rightsDB());
  // next() moves the iterator on, so the loop has no step of its own; each pass must call it
  // exactly once.
  for (SmartIterator it = padlocks->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    // The right has to be held on every padlock. If one key grants read and add and another grants
    // read alone, the read test passes and the add test fails at the second padlock.
    if (!(PadlockRights::HeldOn(name.getConst(), compiled, digitalFilesContact) & bit))
      return false;
  }
  return true;
}

// This and the named tests after it differ only in the right they pass on. None stands in for
// another: holding the administrative right answers the read test only if HeldOn reports the read
// bit too.
bool DigitalFileDlg::HasAdminRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact)
{
  return HasRight(Padlock::RightAdministrative, padlocks, compiled, digitalFilesContact);
}

bool DigitalFileDlg::HasVisibleRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact)
{
  return HasRight(Padlock::RightVisible, padlocks, compiled, digitalFilesContact);
}

bool DigitalFileDlg::HasReadRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact)
{
  return HasRight(Padlock::RightRead, padlocks, compiled, digitalFilesContact);
}

bool DigitalFileDlg::HasEditRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact)
{
  return HasRight(Padlock::RightEdit, padlocks, compiled, digitalFilesContact);
}

bool DigitalFileDlg::HasAddRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact)
{
  return HasRight(Padlock::RightAdd, padlocks, compiled, digitalFilesContact);
}

// True means the operation may go on. The key is looked for only when the pair of paths needs one;
// if it is missing the member is told here, so the caller just has to stop.
bool DigitalFileDlg::VerifyKeyNeeds(DigitalFilePath const& from, DigitalFilePath const& to)
{
  if (!DigitalFilePath::NeedsEncryptionKey(from, to) || DigitalItem::HasEncryptionKey())
    return true;
  ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Encryption key required"),
                     tr("The operation cannot be completed without your encryption key plugged in."));
  return false;
}

// Climbs from the row to the top of the tree and merges the padlocks of each level, because a
// folder is also locked by those above it. A null row gives an empty collection, which passes the
// rights tests. The caller releases the result with DropCollection.
xcptref<SmartObject> DigitalFileDlg::buildPadlockCollectionFor(DigitalFileListViewItem* row)
{
  SmartTransaction building(rightsDB());
  xcptref<SmartObject> const collection(new SmartObject());
  for (LegacyListViewItem* level = row; level; level = level->parent()) {
    auto* const folder = dynamic_cast<DigitalFileListViewItem*>(level);
    // A level that is not a DigitalFileListViewItem, or that has no padlocks, adds nothing, and
    // the climb goes on.
    xcptref<SmartObject> const padlocks = folder ? folder->getPadlocks() : xcptref<SmartObject>();
    if (padlocks)
      modify(collection)->mergeChildren(padlocks, false);
  }
  return collection;
}

// Answers false while neither view has the focus, whatever the row is. The tree view answers for
// rows of both views.
bool DigitalFileDlg::isReadOnlyItem(DigitalFileListViewItem* row)
{
  if (!row || !(mDigitalFileTreeView->hasFocus() || mDigitalFileListView->hasFocus()))
    return false;
  return mDigitalFileTreeView->isReadOnlyItem(row);
}

void DigitalFileDlg::recompilePadlocks()
{
  // The window owns the compiled padlocks and frees the old ones here, so no pointer to them may
  // be kept across this call. Without a manager the member becomes null, and the rights tests are
  // handed that null.
  delete mCompiledPadlocks;
  mCompiledPadlocks = DFileManager::IsInitialized() ? DFileManager::Get().getCompiledPadlocks() : nullptr;
}

void DigitalFileDlg::handleEncryptionKeyScan(XStringList& imageFiles)
{
  // The pages are printed with the settings of the last scan, so this has to run before another
  // scan replaces them.
  TwainDataSourceManager const& scanner = TwainDataSourceManager::Get();
  unsigned long horizontal = 0;
  unsigned long vertical = 0;
  scanner.getLastScanResolution(&horizontal, &vertical);
  // Any mode other than colour is printed in shades of grey.
  QPrinter::ColorMode const mode =
    scanner.getLastScanColorMode() == TwainDataSourceManager::kColor ? QPrinter::Color : QPrinter::GrayScale;
  try {
    DigitalFilePrinter::Get().printImagesToPDF(imageFiles, horizontal, vertical, mode);
  } catch (ImageFileException const& failure) {
    // The page that failed is of no further use; the others stay for another try.
    QFile::remove(QString::fromUtf8(failure.getPath().getConst()));
    // The path has served its purpose here, so callers get a plain XException that carries only
    // the text.
    throw XException() << failure.what();
  }
  updateCmdUI();
}

// Releases a collection made for a rights test. Its children are taken out before the object
// itself is shattered, the same order as for the sorting object in updatePadlockOptions.
void DigitalFileDlg::DropCollection(xcptref<SmartObject> const& collection)
{
  SmartTransaction dropping(rightsDB());
  modify(collection)->deleteChildren();
  modify(collection)->shatter();
}

// Goes through the rows from top to bottom, so with several selected the uppermost is returned;
// null means that nothing is selected.
LegacyListViewItem* DigitalFileDlg::FirstSelected(DigitalFileTreeView* view)
{
  for (LegacyListViewItem* row = view->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      return row;
  return nullptr;
}

// ---- The padlock drop-down ----

void DigitalFileDlg::updatePadlockOptions()
{
  xcptref<SmartObject> const padlocks =
    DFileManager::IsInitialized() ? DFileManager::Get().getPadlocks() : xcptref<SmartObject>();
  // Rebuilds the padlock entries from scratch. Deleting a QAction also takes it out of its menu
  // and group; the list is then cleared so that it holds no dead pointers.
  qDeleteAll(mPadlockActions);
  mPadlockActions.clear();
  QMenu* const dropDown = mPadlockButton->menu();
  SmartTransaction reading(rightsDB());
  if (!padlocks || padlocks->getNumChildren() == 0) {
    // With no padlocks left there is nothing to choose, and the button takes on the look of the
    // edit command.
    mCurrentPadlock = xcptref<SmartObject>();
    updatePadlockButtonUI();
    return;
  }
  // Visited in the order of their labels; equal labels both stay.
  xcptref<SmartObject> const sorted(new SmartObject());
  for (SmartIterator it = padlocks->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const padlock = it.next(nullptr);
    modify(sorted)->addUniqueChild(padlock->getXString(Padlock::kLabel, "").getConst(), padlock);
  }
  // The method runs again on every refresh, but the separator is not among the deleted actions. It
  // is therefore looked for first and added only once.
  bool const separated = std::any_of(dropDown->actions().cbegin(), dropDown->actions().cend(),
                                     [](QAction* action) { return action->isSeparator(); });
  if (!separated)
    dropDown->addSeparator();
  // The first padlock in label order serves twice: as the choice when none was made yet, and as
  // the fallback when the chosen one no longer exists.
  xcptref<SmartObject> first;
  {
    SmartIterator it = sorted->getIterToFirstAbstractChild();
    first = it.next(nullptr);
  }
  if (!mCurrentPadlock)
    mCurrentPadlock = first;
  // The choice is recognised by its ID, not by its reference, and is then pointed at the object
  // from the current list. With 12 chosen and 7, 12 and 30 listed, only the second matches.
  QString const current = padlockID(mCurrentPadlock);
  bool chosenFound = false;
  for (SmartIterator it = sorted->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const padlock = it.next(nullptr);
    QString const label = padlockLabel(padlock);
    QString const id = padlockID(padlock);
    if (id == current && !chosenFound) {
      mCurrentPadlock = padlock;
      chosenFound = true;
    }
    // The ID goes along as text because onPadlockActionToggled looks the padlock up again by the
    // action's object name.
    auto* const action = new PadlockAction(label, QIcon(padlockImage(padlock)), label, QKeySequence(),
                                           mPadlockOptions, id.toUtf8().constData(), true);
    mPadlockOptions->addAction(action);
    dropDown->addAction(action);
    connect(action, &PadlockAction::padlockActionToggled, this, &DigitalFileDlg::onPadlockActionToggled);
    // Remembered so that the next refresh can delete exactly these entries and leave the menu's
    // other commands alone.
    mPadlockActions.append(action);
  }
  // A chosen padlock that is gone gives way to the first in label order.
  if (!chosenFound)
    mCurrentPadlock = first;
  // The children are the member's padlocks: only the sorting object's own links go.
  modify(sorted)->deleteChildren();
  modify(sorted)->shatter();
  // Comes last, since the button shows mCurrentPadlock, which is settled only after the loop and
  // the fallback.
  updatePadlockButtonUI();
}

void DigitalFileDlg::updatePadlockButtonUI()
{
  if (mCurrentPadlock) {
    SmartTransaction reading(rightsDB());
    mPadlockButton->setIcon(QIcon(padlockImage(mCurrentPadlock)));
    mPadlockButton->setToolTip(padlockLabel(mCurrentPadlock));
  } else {
    // Without a chosen padlock a click opens the editor, as onApplyPadlockClicked does, so the
    // button borrows that command's icon and text.
    mPadlockButton->setIcon(mEditPadlockAction->icon());
    mPadlockButton->setToolTip(mEditPadlockAction->text());
  }
}

void DigitalFileDlg::onPadlockActionToggled(PadlockAction* action, bool)
{
  xcptref<SmartObject> const padlocks =
    DFileManager::IsInitialized() ? DFileManager::Get().getPadlocks() : xcptref<SmartObject>();
  SmartTransaction reading(rightsDB());
  // The padlock is fetched anew by its ID instead of being kept in the action. If it is gone, the
  // choice becomes empty and so does the tooltip.
  mCurrentPadlock = padlocks ? padlocks->getChildWithName(action->objectName().toUtf8().constData())
                             : xcptref<SmartObject>();
  mPadlockButton->setToolTip(mCurrentPadlock ? padlockLabel(mCurrentPadlock) : QString());
  mPadlockButton->setIcon(action->icon());
}

// ---- Applying and removing padlocks ----

bool DigitalFileDlg::padlockTargets(QList<QString>& paths)
{
  // Collects the paths a padlock is to go on. The tree contributes one folder at most, the list
  // its selected rows. True with no paths means there is nothing to do; false means the command
  // must be given up.
  if (mDigitalFileTreeView->hasFocus()) {
    if (LegacyListViewItem* const selected = FirstSelected(mDigitalFileTreeView))
      paths.append(mDigitalFileTreeView->getSmartPath(selected));
    return true;
  }
  LegacyListViewItem* const first = mDigitalFileListView->firstChild();
  // The first row stands for the whole list: if it is a trash item, no path is collected.
  if (!mDigitalFileListView->hasFocus() || !first || mDigitalFileListView->isTrashItem(first))
    return true;
  SmartTransaction reading(rightsDB());
  for (LegacyListViewItem* row = first; row; row = row->itemBelow()) {
    if (!row->isSelected())
      continue;
    // The path is added before the kind of row is tested, so after a false result paths may hold
    // entries, the document's included. The caller must not use them.
    paths.append(mDigitalFileListView->getSmartPath(row));
    // Padlocks go on folders: a document among the selection stops the whole command.
    auto* const bound = dynamic_cast<DigitalFileListViewItem*>(row);
    xcptref<SmartObject> const object = bound ? bound->getObjectRef() : xcptref<SmartObject>();
    if (object && object->isDerivedFrom(DigitalItem::GetType()))
      return false;
  }
  return true;
}

void DigitalFileDlg::onApplyPadlockClicked()
{
  // onEditPadlockToggled clears this flag, so one click that follows it is swallowed here and
  // merely arms the button again. Every way out of this method leaves the flag true, or the next
  // click would be lost.
  if (!mApplyPadlockOnClick) {
    mApplyPadlockOnClick = true;
    return;
  }
  // Nothing is chosen yet, so the click opens the editor. That call clears the flag, hence it is
  // set again afterwards.
  if (!mCurrentPadlock) {
    onEditPadlockToggled();
    mApplyPadlockOnClick = true;
    return;
  }
  QList<QString> paths;
  bool const foldersOnly = padlockTargets(paths);
  if (!foldersOnly) {
    mApplyPadlockOnClick = true;
    return;
  }
  // The ID is copied out so that the requests to the server run after the transaction has closed.
  uint32_t id = 0;
  {
    SmartTransaction reading(rightsDB());
    id = mCurrentPadlock->getUint32(Padlock::kID, 0);
    // The rights tests take a collection, so the chosen padlock is wrapped in one: ID 12 becomes a
    // single child named "12".
    xcptref<SmartObject> const single = collectionOf(QString::number(id));
    bool const administrator = HasAdminRight(single, mCompiledPadlocks, isDigitalFilesContact());
    DropCollection(single);
    // The question comes only when the member could not take the padlock off again. The result 0
    // is the first button, Proceed; any other result ends the command before a folder is touched.
    if (!administrator &&
        ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Apply padlock"),
                           tr("Your key to the selected padlock does not grant you administrative rights.\n"
                              "Once applied, you will not be able to remove the padlock from this folder.\n"
                              "Do you wish to proceed?"),
                           tr("&Proceed"), tr("&Cancel"), QString(), 0, 1) != 0) {
      mApplyPadlockOnClick = true;
      return;
    }
  }
  QByteArray const contact = mContactID.toUtf8();
  // Each folder is a request of its own. If the second of three fails, its error is shown and the
  // third is still tried; the first keeps its padlock.
  for (QString const& path : paths) {
    try {
      mServer->applyPadlockTo(contact.constData(), path.toUtf8().constData(), id);
    } catch (XException const& failure) {
      ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), QString::fromUtf8(failure.what()));
    }
  }
  mApplyPadlockOnClick = true;
}

void DigitalFileDlg::removeAllPadlocks()
{
  if (ModalQuestion::Box(QMessageBox::Information, this, tr("Confirm Remove All Padlocks"),
                         tr("Are you sure you want to remove all of the padlocks applied to this folder?"), tr("&OK"),
                         tr("&Cancel"), QString(), 0, 1) != 0)
    return;
  // The folder is looked up after the question is answered, so it is the tree's selection at that
  // moment that counts.
  LegacyListViewItem* const selected = FirstSelected(mDigitalFileTreeView);
  if (!selected)
    return;
  try {
    xcptref<SmartObject> none;
    {
      SmartTransaction making(rightsDB());
      // An empty object stands for the new set of padlocks: the update sends a folder's set as a
      // whole, and this one has no children.
      none = xcptref<SmartObject>(new SmartObject());
    }
    // Being a local of the try block, it is destroyed both when the request succeeds and when it
    // throws.
    SmartHammer const discard(none);
    mServer->updateFolderPadlocks(mContactID.toUtf8().constData(),
                                  mDigitalFileTreeView->getSmartPath(selected).toUtf8().constData(), none);
    // Reached only when the server took the change; after a failure the cached listing is left
    // alone.
    invalidateDirCache(true, true);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error"), QString::fromUtf8(failure.what()));
  }
}

// ---- The padlock editor ----

void DigitalFileDlg::runPadlockEditor(QString const& folderPath, xcptref<SmartObject> appliedPadlocks,
                                      QString const& contactID)
{
  // Expects mAvailablePadlocks to be filled by the caller. The other arguments say which folder is
  // edited; empty ones open the editor without a folder.
  auto* const editor = new PadlockEditorDlg(mAvailablePadlocks, mServer, mPadlockQuery, folderPath, appliedPadlocks,
                                            contactID, this, nullptr, nullptr, false);
  ModalQuestion::Run(editor);
  // The editor was given the query, so it is let go only after Run returns. The member is emptied
  // as well, or the next call would shatter the same object again.
  if (mPadlockQuery) {
    SmartTransaction dropping(rightsDB());
    modify(mPadlockQuery)->shatter();
    mPadlockQuery = xcptref<SmartObject>();
  }
}

void DigitalFileDlg::editPadlocks()
{
  LegacyListViewItem* const selected = FirstSelected(mDigitalFileTreeView);
  if (!selected || !DFileManager::IsInitialized())
    return;
  // Fills mPadlockQuery along with the list; runPadlockEditor clears it away afterwards.
  mAvailablePadlocks = DFileManager::Get().listAvailablePadlocks(mPadlockQuery);
  xcptref<SmartObject> applied;
  {
    SmartTransaction reading(rightsDB());
    auto* const folder = dynamic_cast<DigitalFileListViewItem*>(selected);
    xcptref<SmartObject> const object = folder ? folder->getObjectRef() : xcptref<SmartObject>();
    // A folder without a bound object leaves applied empty, and the editor still opens.
    if (object)
      applied = object->getChildWithName(DigitalItem::kPadlocks);
  }
  runPadlockEditor(mDigitalFileTreeView->getSmartPath(selected), applied, mContactID);
}

void DigitalFileDlg::onEditPadlockToggled()
{
  // Cleared first, even when no manager exists, so that the next click on the padlock button
  // applies nothing.
  mApplyPadlockOnClick = false;
  if (!DFileManager::IsInitialized())
    return;
  mAvailablePadlocks = DFileManager::Get().listAvailablePadlocks(mPadlockQuery);
  runPadlockEditor(QString(), xcptref<SmartObject>(), QString());
}
