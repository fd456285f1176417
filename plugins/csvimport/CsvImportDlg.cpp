/*
 * Fills the two panes of the import window, pairs file columns with contact attributes and keeps
 * the toolbar in step with the selection. setFile drives it: it hands the file to the parser,
 * lists the titles, then builds the attribute tree, whose rows look for their match in that list,
 * so the order matters. Column 1 of a tree row holds the title mapped to it, and an empty text
 * means unmapped; automatic matching, typing and unmapping all write there, and an import run
 * reads it. mRunning, set for the length of a run, holds back closing.
 */
#include "plugins/csvimport/CsvImportDlg.h"

#include "composerdata/Composer.h"
#include "controls/ListViewRows.h"
#include "controls/QtListViewSig.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "platform/modal/ModalQuestion.h"
#include "plugins/csvimport/MapListView.h"
#include "session/MemberProfile.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QAction>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QWhatsThis>

char const* const CsvImportDlg::kHelpTopic = "ImportClientDatabase.htm";

CsvImportDlg::CsvImportDlg(char const* fileName, QWidget* parent, char const* name, Qt::WindowFlags fl)
  : CsvImportDlgBase(parent, name ? name : "CsvImportDlg", fl)
{
  setAttribute(Qt::WA_DeleteOnClose);
  Positioner::Restore(this);
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  mContactCentre = std::make_unique<ContactCentreAPI>(db, member, MemberProfile::GetMemberPassword(db, member, false));
  mTitleListView->addColumn(tr("Import File Column"));
  mTitleListView->setcanDrag(true);
  // Comes last because setFile fills both lists. With a null or empty name the tree stays empty
  // until a file is opened.
  if (fileName && *fileName)
    setFile(QString::fromUtf8(fileName));
}

CsvImportDlg::~CsvImportDlg()
{
  Positioner::Save(this);
}

QString CsvImportDlg::AskForFileName()
{
  return FileDialog::GetOpenFileNameA(QString(), QString(), nullptr, nullptr, tr("Select one file to import"));
}

void CsvImportDlg::setFile(QString const& fileName)
{
  setWindowTitle(tr("CSV Import: ") + fileName);
  mParser.setFile(fileName);
  // The remembered contacts belong to the previous file's import, so undo ends here. The import
  // button, which a run switches off, becomes usable again.
  mImportedIDs.clear();
  mUndoButton->setEnabled(false);
  mImportButton->setEnabled(true);
  updateTitleListView();
  updateMapListView();
}

void CsvImportDlg::updateTitleListView()
{
  mTitleListView->clear();
  mTitles.clear();
  try {
    mParser.getFields(mTitles);
  } catch (XException const&) {
    // A titles line no text file holds (a NUL character): no titles.
    mTitles.clear();
  }
  uint32_t position = 0;
  // The hook is copied before getNext moves it on, so that setAt below can still reach the entry
  // just read.
  for (MeatIter it = mTitles.getFirstHook(); !it.isNull(); ++position) {
    MeatIter const at = it;
    QString title = QString::fromUtf8(mTitles.getNext(it));
    if (title.isEmpty()) {
      // Columns count from 1 for the member: an empty third title, at position 2, becomes "Column
      // 3". The name is written back to mTitles because a run finds a column's index by looking
      // its title up there.
      title = tr("Column ") + QString::number(position + 1);
      mTitles.setAt(at, title.toUtf8().constData());
    }
    // Mapping goes by title, so two equal titles could not be told apart. Case counts: "Email" and
    // "email" may stand side by side. Made-up names are checked too, so a real "Column 3" clashes
    // with an untitled third column.
    if (mTitleListView->findItem(title, 0, LegacyListView::ExactMatch | LegacyListView::CaseSensitive)) {
      ModalQuestion::Box(QMessageBox::Information, this, tr("Duplicate Column"),
                         tr("Import could not proceed because column '") + title +
                           tr("' is duplicate in the import file. Correct this and try again."));
      // The titles listed so far go as well, which leaves nothing to drag or to match by name.
      mTitleListView->clear();
      return;
    }
    mTitleListView->addLast(title.toUtf8().constData());
  }
}

void CsvImportDlg::updateMapListView()
{
  // Rows already present carry the member's mappings and custom fields, so a later file leaves
  // them alone.
  if (mMapListView->firstChild())
    return;
  // The new Contact, Home and Office serve only to supply the names of their children; no data is
  // stored in them.
  addChildren(xcptref<SmartObject>(new Contact()), nullptr);
  LegacyListViewItem* const home = mMapListView->getRootItemWithName(Contact::kHome, 0);
  LegacyListViewItem* const office = mMapListView->getRootItemWithName(Contact::kOffice, 0);
  if (home) {
    // A branch stands for a whole record, so no column title may be typed on its row.
    home->setRenameEnabled(1, false);
    addChildren(xcptref<SmartObject>(new Home()), home);
  }
  if (office) {
    office->setRenameEnabled(1, false);
    addChildren(xcptref<SmartObject>(new Office()), office);
  }
  auto* const customData = new LegacyListViewItem(mMapListView, ListViewRows::LastTopLevel(*mMapListView));
  customData->setText(0, QString::fromLatin1(Composer::kCustomData));
}

// Adds one row per child name, below parent or at the top level when parent is null, and maps it
// at once if a title matches.
void CsvImportDlg::addChildren(xcptref<SmartObject> object, LegacyListViewItem* parent)
{
  XStringList names;
  object->getChildNames(names);
  // Each row is inserted after the one before it, which keeps the order of the names. Top-level
  // rows continue after the last existing one.
  LegacyListViewItem* last = parent ? nullptr : ListViewRows::LastTopLevel(*mMapListView);
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    QString const name = QString::fromUtf8(names.getNext(it));
    LegacyListViewItem* const row = parent ? new LegacyListViewItem(parent, last) : new LegacyListViewItem(mMapListView, last);
    last = row;
    row->setText(0, name);
    // A nested attribute is looked up with its branch name and the path separator in front; a
    // title with the bare attribute name does not match it.
    QString const key = parent ? parent->text(0) + QLatin1Char(SmartPath::GetSeparator()) + name : name;
    if (LegacyListViewItem* const match = findMatchItem(key))
      row->setText(1, match->text(0));
    row->setRenameEnabled(1, true);
  }
}

// Compares without regard to case and ignores whitespace in the title, so "First Name" matches the
// key "FirstName". The first matching row wins; null means no match.
LegacyListViewItem* CsvImportDlg::findMatchItem(QString const& key) const
{
  static QRegularExpression const whitespace(QStringLiteral("\\s"));
  QString const wanted = key.toLower();
  for (LegacyListViewItem* row = mTitleListView->firstChild(); row; row = row->nextSibling())
    if (QString(row->text(0)).remove(whitespace).toLower() == wanted)
      return row;
  return nullptr;
}

void CsvImportDlg::onOpenActionActivated()
{
  QString const name = AskForFileName();
  if (!name.isEmpty())
    setFile(name);
}

void CsvImportDlg::onOnlineHelpActionActivated()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, kHelpTopic);
}

void CsvImportDlg::onContextHelpActionActivated()
{
  QWhatsThis::enterWhatsThisMode();
}

void CsvImportDlg::onUnmapActionActivated()
{
  QList<LegacyListViewItem*> selected;
  mMapListView->getSelectedItems(&selected, nullptr);
  // An empty column text is what a run skips as unmapped.
  for (LegacyListViewItem* row : selected)
    row->setText(1, QString());
}

void CsvImportDlg::onDeleteActionActivated()
{
  if (!mMapListView->hasFocus())
    return;
  mMapListView->removeSelectedItems();
  if (LegacyListViewItem* const current = mMapListView->currentItem())
    mMapListView->setSelected(current, true);
}

void CsvImportDlg::onNewActionActivated()
{
  QList<LegacyListViewItem*> selected;
  // The count is tested first, since first() must not be called on an empty list.
  if (mMapListView->getSelectedItems(&selected, nullptr) != 1 || !mMapListView->isCustomDataItem(selected.first()))
    return;
  LegacyListViewItem* const parent = selected.first();
  auto* const field = new LegacyListViewItem(parent);
  field->setText(0, tr("New Field"));
  mMapListView->setOpen(parent, true);
  // Several rows can be selected at once in this tree, so the parent is deselected explicitly to
  // leave the new field alone in the selection.
  mMapListView->setSelected(parent, false);
  mMapListView->setSelected(field, true);
  // Column 0 is the field's own name, column 1 its mapping; both are opened to editing before the
  // rename starts.
  field->setRenameEnabled(0, true);
  field->setRenameEnabled(1, true);
  field->startRename(0);
}

void CsvImportDlg::onCloseButtonClicked()
{
  close();
}

void CsvImportDlg::onMapListViewSelectionChanged()
{
  updateCmdUI();
}

void CsvImportDlg::onMapListViewItemRenamed(LegacyListViewItem* item, int column, QString const& text)
{
  // A changed field name (column 0) needs no check, and an emptied mapping simply unmaps the row.
  if (!item || column != 1 || text.isEmpty())
    return;
  // Typed titles must match exactly, unlike automatic mapping: "email" is refused if the file has
  // "Email".
  if (mTitleListView->findItem(text, 0, LegacyListView::ExactMatch | LegacyListView::CaseSensitive))
    return;
  // The window deletes itself when closed and rows can be removed, so both are tracked while the
  // message is up and tested before the editor is reopened.
  LegacyItemRef const row(item);
  QPointer<CsvImportDlg> const guard(this);
  ModalQuestion::Box(QMessageBox::Information, this, tr("No Match"),
                     tr("The name doesn't match any import file column. Specify a different name."));
  if (guard && row)
    row->startRename(1);
}

void CsvImportDlg::updateCmdUI()
{
  if (!mMapListView->hasFocus()) {
    mNewAction->setEnabled(false);
    mDeleteAction->setEnabled(false);
    mUnmapAction->setEnabled(false);
    return;
  }
  QList<LegacyListViewItem*> selected;
  bool allCustomDataSubItems = true;
  unsigned long const count = mMapListView->getSelectedItems(&selected, &allCustomDataSubItems);
  // A new field needs exactly one custom-data parent; deleting needs every selected row to lie
  // within the custom data, while unmapping takes any selection.
  mNewAction->setEnabled(count == 1 && mMapListView->isCustomDataItem(selected.first()));
  mDeleteAction->setEnabled(count >= 1 && allCustomDataSubItems);
  mUnmapAction->setEnabled(count >= 1);
}

void CsvImportDlg::closeEvent(QCloseEvent* event)
{
  if (mRunning) {
    // The run's loop still uses the window: it closes once the run is over.
    mCloseWhenRunEnds = true;
    // An ignored event keeps the window alive despite WA_DeleteOnClose. RunScope clears mRunning
    // before it calls close() again, so that second request gets past this test.
    event->ignore();
    return;
  }
  CsvImportDlgBase::closeEvent(event);
}
