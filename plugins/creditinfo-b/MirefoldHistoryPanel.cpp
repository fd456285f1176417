/*
 * Gives the history form's toolbar its work on a container of entries and the table rows that show
 * them. copyFrom has to run first, because adding and deleting do nothing without a container. The
 * public slots count through the protected overloads and then report the number in a note. Renamed
 * cells are passed to their row, and the master delete form is left to the info panel, which also
 * holds the applicant's data.
 */
#include "plugins/creditinfo-b/MirefoldHistoryPanel.h"

#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-b/MirefoldHistoryListView.h"
#include "plugins/creditinfo-b/MirefoldHistoryListViewItem.h"
#include "plugins/creditinfo-b/MirefoldInfoPanel.h"
#include "plugins/creditinfo-common/CreditFormDocument.h"
#include "plugins/creditinfo-common/CreditHistoryPanelParts.h"
#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"

#include <QApplication>
#include <QClipboard>

namespace Parts = CreditHistoryPanelParts;

MirefoldHistoryPanel::MirefoldHistoryPanel(MirefoldInfoPanel* infoPanel, QWidget* parent, char const* name,
                                   Qt::WindowFlags flags)
  : MirefoldHistoryPanelBase(parent, name, flags), mInfoPanel(infoPanel)
{
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MirefoldHistoryPanel::disenableToolbar);
  connect(mHistory, qOverload<>(&LegacyListView::selectionChanged), this, &MirefoldHistoryPanel::disenableToolbar);
  connect(mHistory, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &MirefoldHistoryPanel::itemRenamed);
}

MirefoldHistoryPanel::~MirefoldHistoryPanel()
{
  // The panel breaks up its container here; before the first copyFrom there is none.
  if (!mEntries.isNull())
    modify(mEntries)->shatter();
}

void MirefoldHistoryPanel::copyFrom(xcptref<SmartObject> container)
{
  Parts::load(
      mHistory, mEntries, container, [this](xcptref<SmartObject> entry) { return addItemFor(entry); },
      [this] { disenableToolbar(); });
}

MirefoldHistoryListViewItem* MirefoldHistoryPanel::addItemFor(xcptref<SmartObject> entry)
{
  auto* row = new MirefoldHistoryListViewItem(mHistory);
  row->copyFrom(entry);
  return row;
}

MirefoldHistoryListViewItem* MirefoldHistoryPanel::addEntry(xcptref<SmartObject> entry)
{
  if (mEntries.isNull())
    return nullptr;
  // The entry goes into the container as well as the table, because cloneEntries reads the
  // container and not the rows.
  Parts::addToContainer(mEntries, entry);
  return addItemFor(entry);
}

void MirefoldHistoryPanel::addEntry()
{
  // Without a container addEntry returns null and no cell editor opens; otherwise editing starts
  // at once in the service column.
  if (MirefoldHistoryListViewItem* row = addEntry(Parts::newEntry(MirefoldHistoryEntry::kReportedDate)))
    row->startRename(MirefoldHistoryListViewItem::kServiceColumn);
}

void MirefoldHistoryPanel::copyEntries(unsigned long& count)
{
  Parts::copySelected(mHistory, MirefoldHistoryEntry::ExportAsCSV, count);
}

void MirefoldHistoryPanel::deleteEntries(unsigned long& count)
{
  // Set before the null check, so the caller reads 0 and not a stale number when there is no
  // container.
  count = 0;
  if (!mEntries.isNull())
    Parts::deleteSelected(mHistory, mEntries, count);
}

void MirefoldHistoryPanel::copyEntries()
{
  unsigned long count = 0;
  copyEntries(count);
  showEntriesNote(count, "copied");
}

void MirefoldHistoryPanel::deleteEntries()
{
  unsigned long count = 0;
  deleteEntries(count);
  showEntriesNote(count, "deleted");
}

void MirefoldHistoryPanel::editCut()
{
  unsigned long count = 0;
  // The copy comes first, since it reads the selected rows that the next call removes.
  // deleteEntries restarts count from 0, so cutting three rows reports 3 and not 6.
  copyEntries(count);
  deleteEntries(count);
  showEntriesNote(count, "cut");
}

void MirefoldHistoryPanel::editPaste()
{
  unsigned long count = 0;
  Parts::paste(
      mHistory, MirefoldHistoryEntry::ImportAsCSV, [this](xcptref<SmartObject> entry) { return addEntry(entry); }, MirefoldHistoryListViewItem::kServiceColumn,
      count, [this] { disenableToolbar(); });
  showEntriesNote(count, "pasted");
}

void MirefoldHistoryPanel::showEntriesNote(unsigned long count, char const* verb)
{
  Parts::showEntriesNote(count, verb);
}

xcptref<SmartObject> MirefoldHistoryPanel::cloneEntries()
{
  return Parts::cloneEntries(mEntries);
}

XString MirefoldHistoryPanel::getDate(xcptref<SmartObject> entry, char const* key)
{
  return MirefoldHistoryEntry::GetDateFrom(entry, key);
}

void MirefoldHistoryPanel::disenableToolbar()
{
  // Print and preview stay enabled.
  Parts::updateActions(mHistory, CreditHistoryFormParts::EditActions{mEditCutAction, mEditCopyAction,
                                                                     mEditPasteAction, mAddAction, mDeleteAction});
}

void MirefoldHistoryPanel::itemRenamed(LegacyListViewItem* item, int column, QString const& text)
{
  // The signal carries the general item type; a null or a row of another kind fails the cast and
  // is ignored.
  if (auto* row = dynamic_cast<CreditHistoryListViewItem*>(item))
    row->renameCell(column, text);
}

void MirefoldHistoryPanel::previewMasterDeleteForm()
{
  CreditFormDocument::RunCommand(this, [this] { mInfoPanel->generateForm("Master Delete Form.rtf", "open"); });
}

void MirefoldHistoryPanel::printMasterDeleteForm()
{
  CreditFormDocument::RunCommand(this, [this] { mInfoPanel->generateForm("Master Delete Form.rtf", "print"); });
}
