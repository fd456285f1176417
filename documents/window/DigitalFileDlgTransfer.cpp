// The document manager window's clipboard, paste, drops and undo: cut, copy and copy as shared
// put a transfer list on the application's clipboard; a paste or a drop runs it as one undoable
// move, copy or share command; undo and redo walk the command history.
#include "documents/window/DigitalFileDlg.h"

#include "controls/QtCommandHistory.h"
#include "controls/QtObjectFinder.h"
#include "documents/transfer/DigitalFileCommands.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/TransferList.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSet>

#include <memory>

namespace
{
QChar const kTransferSeparator = QLatin1Char('~');
// The main window, whose Edit menu hands its commands to the page with the focus.
char const* const kMainWindowName = "VeskofficeDlgBase";
// The commands the window keeps for undo.
int const kHistoryCapacity = 100;

QString transferText(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}
} // namespace

void DigitalFileDlg::initTransfer()
{
  mCommandHistory = new QtCommandHistory(kHistoryCapacity);
  mCommandHistory->setParent(this);
  connect(mCommandHistory, &QtCommandHistory::undoRedoChanged, this, &DigitalFileDlg::updateUndoRedo);
  mUndoAction->setEnabled(false);
  mRedoAction->setEnabled(false);
  for (DigitalFileTreeView* view : {mDigitalFileTreeView, mDigitalFileListView}) {
    connect(view, &DigitalFileTreeView::dragCopy, this, &DigitalFileDlg::onDragCopy);
    connect(view, &DigitalFileTreeView::dragMove, this, &DigitalFileDlg::onDragMove);
    connect(view, &DigitalFileTreeView::dragShare, this, &DigitalFileDlg::onDragShare);
  }
  if (mTrashMenu && !mTrashMenu->actions().isEmpty())
    connect(mTrashMenu->actions().first(), &QAction::triggered, this, &DigitalFileDlg::emptyTrashCan);
  if (mTrashItemMenu && !mTrashItemMenu->actions().isEmpty())
    connect(mTrashItemMenu->actions().first(), &QAction::triggered, this, &DigitalFileDlg::restoreTrashItem);
}

// ---- The main window's Edit menu ----

void DigitalFileDlg::followMainWindowEditCommands()
{
  mMainWindow = QtObjectFinder::FindAncestorWithName(this, kMainWindowName);
  if (!mMainWindow)
    return;
  // The main window's Edit menu has the keys: one key, one action.
  for (QAction* action : {mCutAction, mCopyAction, mPasteAction, mUndoAction, mRedoAction})
    action->setShortcut(QKeySequence());
  connect(mMainWindow, SIGNAL(cutButtonActivated()), this, SLOT(onEditCut()));
  connect(mMainWindow, SIGNAL(copyButtonActivated()), this, SLOT(onEditCopy()));
  connect(mMainWindow, SIGNAL(pasteButtonActivated()), this, SLOT(onEditPaste()));
  connect(mMainWindow, SIGNAL(undoButtonActivated()), this, SLOT(onEditUndo()));
  connect(mMainWindow, SIGNAL(redoButtonActivated()), this, SLOT(onEditRedo()));
  connect(qApp, &QApplication::focusChanged, this, &DigitalFileDlg::reportEditCommands);
  for (QAction* action : {mCutAction, mCopyAction, mUndoAction, mRedoAction})
    connect(action, &QAction::changed, this, &DigitalFileDlg::reportEditCommands);
}

bool DigitalFileDlg::viewHasFocus() const
{
  return mDigitalFileTreeView->hasFocus() || mDigitalFileListView->hasFocus();
}

void DigitalFileDlg::reportEditCommands()
{
  bool const focused = viewHasFocus();
  // Another page reports its own states once it has the focus: this one only gives its back.
  if (!mMainWindow || (!focused && !mReportedEditCommands))
    return;
  mReportedEditCommands = focused;
  QMetaObject::invokeMethod(mMainWindow, "enableEditCut", Q_ARG(bool, focused && mCutAction->isEnabled()));
  QMetaObject::invokeMethod(mMainWindow, "enableEditCopy", Q_ARG(bool, focused && mCopyAction->isEnabled()));
  QMetaObject::invokeMethod(mMainWindow, "enableEditUndo", Q_ARG(bool, focused && mUndoAction->isEnabled()));
  QMetaObject::invokeMethod(mMainWindow, "enableEditRedo", Q_ARG(bool, focused && mRedoAction->isEnabled()));
}

void DigitalFileDlg::onEditCut()
{
  actOnFocusedView(*mCutAction, &DigitalFileDlg::onCutClicked);
}

void DigitalFileDlg::onEditCopy()
{
  actOnFocusedView(*mCopyAction, &DigitalFileDlg::onCopyClicked);
}

void DigitalFileDlg::onEditPaste()
{
  actOnFocusedView(*mPasteAction, &DigitalFileDlg::onPasteClicked);
}

void DigitalFileDlg::onEditUndo()
{
  actOnFocusedView(*mUndoAction, &DigitalFileDlg::onUndoClicked);
}

void DigitalFileDlg::onEditRedo()
{
  actOnFocusedView(*mRedoAction, &DigitalFileDlg::onRedoClicked);
}

void DigitalFileDlg::actOnFocusedView(QAction const& action, void (DigitalFileDlg::*command)())
{
  if (viewHasFocus() && action.isEnabled())
    (this->*command)();
}

// ---- Clipboard ----

QStringList DigitalFileDlg::selectedTransferPaths()
{
  QStringList paths;
  if (mDigitalFileTreeView->hasFocus()) {
    LegacyListViewItem* const row = mDigitalFileTreeView->getFirstSelectedItem();
    if (row && row != mDigitalFileTreeView->firstChild())
      paths << mDigitalFileTreeView->getSmartPath(row);
    return paths;
  }
  if (!mDigitalFileListView->hasFocus())
    return paths;
  DigitalFileTreeView* const list = mDigitalFileListView;
  bool const trash = list->isTrashItem(list->firstChild());
  SmartTransaction reading(SkillSetManager::GetDB());
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow()) {
    if (!row->isSelected())
      continue;
    if (!trash) {
      paths << list->getSmartPath(row);
      continue;
    }
    auto* const item = dynamic_cast<DigitalFileListViewItem*>(row);
    xcptref<SmartObject> const object = item ? item->getObjectRef() : xcptref<SmartObject>();
    if (object)
      paths << list->getParentSmartPath() + kTransferSeparator + transferText(object->getXString(DigitalItem::kBinItemID, ""));
  }
  return paths;
}

void DigitalFileDlg::setClipboardData(DigitalFileTreeView::ClipboardType kind)
{
  QStringList list = selectedTransferPaths();
  if (list.isEmpty())
    return;
  list.prepend(mContactID + kTransferSeparator + QString::number(kind));
  mClipboard->setMimeData(TransferList::Encode(list));
}

QString DigitalFileDlg::itemOnClipboard(QStringList const& paths)
{
  QStringList list;
  if (!TransferList::Decode(mClipboard->mimeData(), list) || !list.first().startsWith(mContactID + kTransferSeparator))
    return QString();
  // Looked up by a set: a selection of thousands against a clipboard of thousands stays linear.
  QSet<QString> const wanted(paths.begin(), paths.end());
  for (QString const& entry : list.mid(1))
    if (wanted.contains(entry))
      return entry;
  return QString();
}

void DigitalFileDlg::onCutClicked()
{
  setClipboardData(DigitalFileTreeView::ClipboardCut);
  updateCmdUI();
}

void DigitalFileDlg::onCopyClicked()
{
  setClipboardData(DigitalFileTreeView::ClipboardCopy);
  updateCmdUI();
}

void DigitalFileDlg::onCopyAsSharedClicked()
{
  setClipboardData(DigitalFileTreeView::ClipboardCopyAsShared);
  updateCmdUI();
}

void DigitalFileDlg::onPasteClicked()
{
  QStringList list;
  if (!TransferList::Decode(mClipboard->mimeData(), list))
    return;
  bool const listHasFocus = mDigitalFileListView->hasFocus();
  QString target;
  if (mContextItem) {
    xcptref<SmartObject> const object = SmartListView::ObjectOf(mContextItem);
    SmartTransaction reading(SkillSetManager::GetDB());
    if (object && !object->isDerivedFrom(DigitalItem::GetType()))
      target = (listHasFocus ? mDigitalFileListView : mDigitalFileTreeView)->getSmartPath(mContextItem);
  } else if (mDigitalFileListView->getParentItem()) {
    target = mDigitalFileListView->getParentSmartPath();
  }
  dragDrop(list, target);
}

// ---- Drops ----

void DigitalFileDlg::onDragCopy(QStringList& list, QString& target)
{
  dragDrop(list, target);
}

void DigitalFileDlg::onDragMove(QStringList& list, QString& target)
{
  dragDrop(list, target);
}

void DigitalFileDlg::onDragShare(QStringList& list, QString& target)
{
  dragDrop(list, target);
}

void DigitalFileDlg::dragDrop(QStringList& list, QString& target)
{
  TransferList::Transfer transfer;
  if (!TransferList::Read(list, target, transfer))
    return;
  std::unique_ptr<QtCommand> command;
  switch (transfer.kind) {
  case DigitalFileTreeView::ClipboardCut:
    command = std::make_unique<MoveCommand>(transfer.sourceContact, transfer.paths, mContactID, target, mServer,
                                            tr("Move"), nullptr);
    break;
  case DigitalFileTreeView::ClipboardCopy:
    command = std::make_unique<CopyCommand>(transfer.sourceContact, transfer.paths, mContactID, target, mServer,
                                            tr("Copy"), nullptr);
    break;
  case DigitalFileTreeView::ClipboardCopyAsShared:
    command = std::make_unique<ShareCommand>(transfer.sourceContact, transfer.paths, mContactID, target, mServer,
                                             tr("Share"), nullptr);
    break;
  default:
    // No kind this program writes: nothing runs.
    return;
  }
  if (runCommand(command.release(), true))
    activateWindow();
}

bool DigitalFileDlg::runCommand(QtCommand* command, bool keep)
{
  std::unique_ptr<QtCommand> owned(command);
  try {
    owned->execute();
  } catch (XException const& failure) {
    showError(failure);
    return false;
  }
  if (keep)
    mCommandHistory->addCommand(owned.release(), false);
  return true;
}

void DigitalFileDlg::showError(XException const& failure)
{
  // The member chose to do nothing: there is nothing to tell him.
  if (dynamic_cast<DigitalFileCommand::Skipped const*>(&failure))
    return;
  ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error"), QString::fromUtf8(failure.what()));
}

// ---- Undo and redo ----

void DigitalFileDlg::onUndoClicked()
{
  try {
    mCommandHistory->undo();
  } catch (XException const& failure) {
    showError(failure);
  }
}

void DigitalFileDlg::onRedoClicked()
{
  try {
    mCommandHistory->redo();
  } catch (XException const& failure) {
    showError(failure);
  }
}

void DigitalFileDlg::updateUndoRedo(bool undoAvailable, bool redoAvailable, QString const& undoText,
                                    QString const& redoText)
{
  mUndoAction->setEnabled(undoAvailable);
  mRedoAction->setEnabled(redoAvailable);
  mUndoAction->setText(undoText.isEmpty() ? tr("Undo") : tr("Undo %1").arg(undoText));
  mRedoAction->setText(redoText.isEmpty() ? tr("Redo") : tr("Redo %1").arg(redoText));
}
