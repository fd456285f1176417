// The document manager window's renames in place: a typed name is checked, then it renames the
// folder or document on the server as an undoable command, or creates the new folder whose row
// was being named; a list in the member's own order stores that order again.
#include "documents/window/DigitalFileDlg.h"

#include "controls/LegacyItemRef.h"
#include "controls/QtCommandHistory.h"
#include "documents/transfer/DigitalFileCommands.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/CustomSort.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QMessageBox>
#include <QStringList>

#include <cstring>
#include <memory>

namespace
{
bool hasStatus(HTTPexception const& failure, char const* status)
{
  char const* const code = failure.getHTTPerrorCode();
  return code && std::strcmp(code, status) == 0;
}

QString failureText(XException const& failure)
{
  return QString::fromUtf8(failure.what());
}

// The service's conflict in the member's words: the name is taken where the item is.
QString conflictText(QString const& newPath)
{
  QString const name = newPath.section(SmartPath::GetSeparator(), -1);
  return QStringLiteral("An item named \"%1\" is already in this folder.\nPlease specify a different name.").arg(name);
}

// The characters a name cannot hold, as the member reads them: the separators of paths here, on
// the disk and in the store, and control characters; empty when the name holds none.
QString refusedCharactersIn(QString const& name)
{
  QString refused;
  for (QChar const c : name) {
    bool const separator = c == u'/' || c == u'\\' || c == u'~';
    if ((separator || c.unicode() < 0x20 || c.unicode() == 0x7f) && !refused.contains(c))
      refused += c;
  }
  return refused;
}
} // namespace

bool DigitalFileDlg::refuseName(DigitalFileListViewItem* row, int column, QString const& text, QString const& oldName,
                                bool taken)
{
  // The box's event loop may refresh the list: the row is used after it only while it lives.
  LegacyItemRef const held(row);
  if (taken) {
    ModalQuestion::RichBox(QMessageBox::Information, this, tr("Item with same name already exists"),
                           QStringLiteral("<html><body>An item with the name <b>") + text.toHtmlEscaped() +
                             QStringLiteral("</b> already exists in this folder. You must use a different name.</body></html>"));
    renameAgain(held, column, oldName);
    return true;
  }
  if (text.trimmed().isEmpty()) {
    row->setText(column, oldName);
    ModalQuestion::RichBox(QMessageBox::Information, this, tr("Items must have names"),
                           QStringLiteral("<html><body>You cannot erase the name of <b>") + oldName.toHtmlEscaped() +
                             QStringLiteral("</b>; every item deserves a good name.</body></html>"));
    renameAgainIfPending(held, column);
    return true;
  }
  QString const refused = refusedCharactersIn(text);
  if (refused.isEmpty())
    return false;
  QStringList shown;
  for (QChar const c : refused)
    shown += c.unicode() < 0x20 || c.unicode() == 0x7f ? tr("a control character") : QStringLiteral("\"%1\"").arg(c);
  ModalQuestion::Box(QMessageBox::Information, this, tr("Name not allowed"),
                     tr("A name cannot hold %1: \"/\", \"\\\" and \"~\" separate folders. Please type the name "
                        "without it; for folders inside folders, make one folder inside the other.")
                       .arg(shown.join(QStringLiteral(", "))));
  renameAgain(held, column, oldName);
  return true;
}

QString DigitalFileDlg::StoredName(DigitalFileListViewItem* row, int column, QString const& typed)
{
  // The row shows the name as it is stored.
  QString const name = DigitalFileCommand::ItemName(typed);
  if (name != typed && !name.isEmpty())
    row->setText(column, name);
  return name;
}

void DigitalFileDlg::onRename()
{
  if (auto* const row = dynamic_cast<DigitalFileListViewItem*>(mContextItem))
    row->startRenameIfNotDisabled(0);
}

void DigitalFileDlg::onListViewItemRenamed(LegacyListViewItem* edited, int column, QString const& typed)
{
  if (!isVisible() || !mEditable || !edited)
    return;
  DigitalFileTreeView* const list = mDigitalFileListView;
  auto* const row = dynamic_cast<DigitalFileListViewItem*>(edited);
  if (!row)
    return;
  QString const text = StoredName(row, column, typed);
  auto* const current = dynamic_cast<DigitalFileListViewItem*>(list->currentItem());
  QString const oldName = (current ? current : row)->getPreviousName();
  if (refuseName(row, column, text, oldName, list->getNumItemsWithText(text, column) >= 2))
    return;
  QString const parent = list->getParentSmartPath();
  QString newPath;
  QString oldPath;
  try {
    newPath = DigitalFileTreeView::ConstructSmartPath(parent, text);
    oldPath = DigitalFileTreeView::ConstructSmartPath(parent, oldName);
  } catch (XException const& failure) {
    // A name holding the path separator names no item.
    row->setText(column, oldName);
    LegacyItemRef const held(row);
    showError(failure);
    renameAgainIfPending(held, column);
    return;
  }
  if (mNewFolderPending)
    createPendingFolder(newPath, row);
  else
    renameDigitalFile(oldPath, newPath, row);
}

void DigitalFileDlg::onTreeViewItemRenamed(LegacyListViewItem* edited, int column, QString const& typed)
{
  if (!isVisible() || !mEditable || !edited)
    return;
  auto* const current = dynamic_cast<DigitalFileListViewItem*>(mDigitalFileTreeView->currentItem());
  if (!current)
    return;
  QString const text = StoredName(current, column, typed);
  // A folder named as one beside it would be moved into that one.
  bool taken = false;
  for (LegacyListViewItem* sibling = current->parent() ? current->parent()->firstChild() : mDigitalFileTreeView->firstChild();
       sibling && !taken; sibling = sibling->nextSibling())
    taken = sibling != current && sibling->text(column) == text;
  if (refuseName(current, column, text, current->getPreviousName(), taken))
    return;
  // The list shows the edited folder: its path already carries the new name.
  QString const newPath = mDigitalFileListView->getParentSmartPath();
  qsizetype const last = newPath.lastIndexOf(SmartPath::GetSeparator());
  QString const oldPath = (last < 0 ? QString() : newPath.left(last + 1)) + current->getPreviousName();
  if (newPath == oldPath)
    return;
  LegacyItemRef const held(edited);
  renameDigitalFile(oldPath, newPath, current);
  if (held)
    onDFTCurrentChanged(held.get());
}

void DigitalFileDlg::createPendingFolder(QString const& path, DigitalFileListViewItem* row)
{
  mNewFolderPending = false;
  // The request's and the boxes' event loops may refresh the list, the row with it.
  LegacyItemRef const held(row);
  try {
    mServer->createDigitalFileFolder(mContactID.toUtf8().constData(), path.toUtf8().constData(), 0);
  } catch (HTTPexception const& failure) {
    if (hasStatus(failure, PConnection::k409conflict)) {
      ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error Renaming Digital File"), conflictText(path));
      if (auto* const named = held.as<DigitalFileListViewItem>()) {
        mNewFolderPending = true;
        renameAgain(held, 0, named->getPreviousName());
      }
    } else if (hasStatus(failure, PConnection::k404notFound)) {
      ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Item NOT Found"), failureText(failure));
    } else {
      ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), failureText(failure));
      delete held.get();
    }
  } catch (XException const& failure) {
    // No folder was made: neither is its row kept.
    showError(failure);
    delete held.get();
  }
}

void DigitalFileDlg::renameAgain(LegacyItemRef const& row, int column, QString const& oldName)
{
  if (auto* const named = row.as<DigitalFileListViewItem>()) {
    named->setText(column, oldName);
    named->startRenameIfNotDisabled(column);
  }
}

void DigitalFileDlg::renameAgainIfPending(LegacyItemRef const& row, int column)
{
  auto* const named = row.as<DigitalFileListViewItem>();
  if (mNewFolderPending && named)
    named->startRenameIfNotDisabled(column);
}

void DigitalFileDlg::renameDigitalFile(QString const& oldPath, QString const& newPath, DigitalFileListViewItem* row)
{
  if (oldPath == newPath)
    return;
  QString const previousName = row->getPreviousName();
  // The request's and the boxes' event loops may refresh the list, the row with it.
  LegacyItemRef const held(row);
  auto command = std::make_unique<RenameCommand>(mContactID, oldPath, newPath, mServer, tr("Rename"), nullptr);
  try {
    command->execute();
  } catch (HTTPexception const& failure) {
    if (hasStatus(failure, PConnection::k409conflict)) {
      ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error Renaming Digital File"), conflictText(newPath));
      renameAgain(held, 0, previousName);
    } else if (hasStatus(failure, PConnection::k404notFound)) {
      ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Item NOT Found"), failureText(failure));
    } else {
      ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), failureText(failure));
      if (auto* const named = held.get())
        named->setText(0, previousName);
    }
    return;
  } catch (XException const& failure) {
    // The item kept its name on the server: so does the row.
    showError(failure);
    if (auto* const named = held.get())
      named->setText(0, previousName);
    return;
  }
  mCommandHistory->addCommand(command.release(), false);
  if (mDigitalFileListView->isCustomSortMode())
    onItemReordered();
}

void DigitalFileDlg::onItemReordered()
{
  DigitalFileTreeView* const list = mDigitalFileListView;
  SmartTransaction ordering(SkillSetManager::GetDB());
  xcptref<CustomSort> const order(new CustomSort());
  try {
    for (LegacyListViewItem* each = list->firstChild(); each; each = each->nextSibling()) {
      auto* const row = dynamic_cast<DigitalFileListViewItem*>(each);
      if (row && !row->isDigitalFolder())
        modify(order)->addItem(row->text(0).toUtf8().constData());
    }
    mServer->updateCustomSortOrder(mContactID.toUtf8().constData(), list->getParentSmartPath().toUtf8().constData(),
                                   *xcptref<CustomSort>::WriteAccess(order));
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Information, this, tr("Error"), failureText(failure));
  }
  modify(order)->shatter();
}
