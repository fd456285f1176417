/*
 * Connects the table of credit items to the container of entries in mEntries. copyFrom has to come
 * first: until there is a container, adding, deleting, cloning and resetting do nothing. User
 * commands arrive through the slots, change container and table together through the shared panel
 * helpers, and end in a note with the number of rows. Edits of a cell come back through
 * itemRenamed and are passed to the row.
 */
#include "plugins/creditinfo-a/VornHistoryPanel.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-a/VornHistoryListView.h"
#include "plugins/creditinfo-a/VornHistoryListViewItem.h"
#include "plugins/creditinfo-a/VornInfoPanel.h"
#include "plugins/creditinfo-common/CreditFormDocument.h"
#include "plugins/creditinfo-common/CreditHistoryPanelParts.h"
#include "plugins/creditinfo-common/CreditRecordValues.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"

#include <QApplication>
#include <QClipboard>

namespace Parts = CreditHistoryPanelParts;

VornHistoryPanel::VornHistoryPanel(VornInfoPanel* infoPanel, QWidget* parent, char const* name,
                                   Qt::WindowFlags flags)
  : VornHistoryPanelBase(parent, name, flags), mInfoPanel(infoPanel)
{
  // The clipboard belongs to the application and outlives the panel; Qt drops the connection when
  // the panel is destroyed.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &VornHistoryPanel::disenableToolbar);
  // selectionChanged and itemRenamed are overloaded signals, so qOverload has to name the argument
  // list meant.
  connect(mHistory, qOverload<>(&LegacyListView::selectionChanged), this, &VornHistoryPanel::disenableToolbar);
  connect(mHistory, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &VornHistoryPanel::itemRenamed);
}

VornHistoryPanel::~VornHistoryPanel()
{
  // mEntries is null if nothing was loaded, and then there is nothing to shatter.
  if (!mEntries.isNull())
    modify(mEntries)->shatter();
}

void VornHistoryPanel::copyFrom(xcptref<SmartObject> container)
{
  // The helper gets two callbacks: one builds a row for an entry, the other refreshes the toolbar.
  Parts::load(
      mHistory, mEntries, container, [this](xcptref<SmartObject> entry) { return addItemFor(entry); },
      [this] { disenableToolbar(); });
}

VornHistoryListViewItem* VornHistoryPanel::addItemFor(xcptref<SmartObject> entry)
{
  auto* row = new VornHistoryListViewItem(mHistory);
  row->copyFrom(entry);
  return row;
}

VornHistoryListViewItem* VornHistoryPanel::addEntry(xcptref<SmartObject> entry)
{
  // Tested before anything is touched, so no row can appear that has no entry in the container.
  // Callers must expect the null.
  if (mEntries.isNull())
    return nullptr;
  Parts::addToContainer(mEntries, entry);
  return addItemFor(entry);
}

void VornHistoryPanel::addEntry()
{
  // The new row opens for editing in the Bureau column, not in the first one.
  if (VornHistoryListViewItem* row = addEntry(Parts::newEntry(VornHistoryEntry::kReportedDate)))
    row->startRename(VornHistoryListViewItem::kBureauColumn);
}

void VornHistoryPanel::copyEntries(unsigned long& count)
{
  Parts::copySelected(mHistory, VornHistoryEntry::ExportAsCSV, count);
}

void VornHistoryPanel::deleteEntries(unsigned long& count)
{
  // Zeroed before the test, so the caller gets a valid count even without a container.
  count = 0;
  if (!mEntries.isNull())
    Parts::deleteSelected(mHistory, mEntries, count);
}

void VornHistoryPanel::copyEntries()
{
  unsigned long count = 0;
  copyEntries(count);
  showEntriesNote(count, "copied");
}

void VornHistoryPanel::deleteEntries()
{
  unsigned long count = 0;
  deleteEntries(count);
  showEntriesNote(count, "deleted");
}

void VornHistoryPanel::editCut()
{
  unsigned long count = 0;
  // Copying must come first, since deleting removes the selected rows it reads.
  copyEntries(count);
  // The same count is used again: deleteEntries restarts it at 0, so the note tells the rows
  // deleted, not those copied.
  deleteEntries(count);
  showEntriesNote(count, "cut");
}

void VornHistoryPanel::editPaste()
{
  unsigned long count = 0;
  // Pasted entries go through addEntry(entry), the same path as new ones, so each lands in both
  // container and table.
  Parts::paste(
      mHistory, VornHistoryEntry::ImportAsCSV, [this](xcptref<SmartObject> entry) { return addEntry(entry); }, VornHistoryListViewItem::kBureauColumn,
      count, [this] { disenableToolbar(); });
  showEntriesNote(count, "pasted");
}

void VornHistoryPanel::showEntriesNote(unsigned long count, char const* verb)
{
  Parts::showEntriesNote(count, verb);
}

xcptref<SmartObject> VornHistoryPanel::cloneEntries()
{
  if (mEntries.isNull())
    return xcptref<SmartObject>();
  // A cell number of -1 means that no cell is open. The open edit has to be closed before cloning,
  // or the text just typed would be missing from the copy.
  if (CreditHistoryListViewItem* row = mHistory->getItemBeingRenamed(); row && row->getCellBeingRenamed() != -1)
    row->okRename(row->getCellBeingRenamed());
  return Parts::cloneEntries(mEntries);
}

void VornHistoryPanel::resetActions()
{
  if (mEntries.isNull())
    return;
  // The loop has no step of its own because next() advances the iterator. Only children of the
  // entry are deleted, not of the container being walked.
  for (SmartIterator it = mEntries->getIterToFirstAbstractChild(); !it.isNull();)
  {
    xcptref<SmartObject> const entry = it.next(nullptr);
    // A date of 0 means not resolved; an entry with any other date keeps its action and comments.
    if (CreditRecordValues::Date(entry, VornHistoryEntry::kResolvedDate) != 0)
      continue;
    modify(entry)->deleteChild(VornHistoryEntry::kAction);
    modify(entry)->deleteChild(VornHistoryEntry::kComments);
  }
}

void VornHistoryPanel::disenableToolbar()
{
  Parts::updateActions(mHistory, CreditHistoryFormParts::EditActions{mEditCutAction, mEditCopyAction, mEditPasteAction,
                                                                     mAddAction, mDeleteAction});
}

void VornHistoryPanel::historyClicked(LegacyListViewItem* item, QPoint const&, int)
{
  CreditHistoryListViewItem* const row = mHistory->getItemBeingRenamed();
  // Only a click on the row being edited commits the edit. A click on another row, or on no row,
  // changes nothing here.
  if (row && row == item && row->getCellBeingRenamed() != -1)
    row->okRename(row->getCellBeingRenamed());
}

void VornHistoryPanel::itemRenamed(LegacyListViewItem* item, int column, QString const& text)
{
  if (auto* row = dynamic_cast<CreditHistoryListViewItem*>(item))
    row->renameCell(column, text);
}

void VornHistoryPanel::previewMasterDeleteForm()
{
  // Preview and print differ only in the verb given to generateForm. The info panel is borrowed
  // and must live as long as this panel can be used.
  CreditFormDocument::RunCommand(this, [this] { mInfoPanel->generateForm("Master Delete Form.rtf", "open"); });
}

void VornHistoryPanel::printMasterDeleteForm()
{
  CreditFormDocument::RunCommand(this, [this] { mInfoPanel->generateForm("Master Delete Form.rtf", "print"); });
}
