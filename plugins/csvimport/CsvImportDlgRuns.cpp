// The import and undo runs of the CSV import window.
#include "plugins/csvimport/CsvImportDlg.h"

#include "composerdata/Composer.h"
#include "objects/model/SmartHammer.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "plugins/csvimport/MapListView.h"
#include "utility/XException.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <map>
#include <set>
#include <string>

namespace {

// What a run maps: each attribute path onto the column whose field it takes, in plain character
// order of the paths, and which records the paths reach.
struct ImportMapping
{
  std::map<std::string, uint32_t> columns;
  // The mapped paths of branch rows, which hold records or fields rather than a value.
  std::set<std::string> branches;
  bool home = false;
  bool office = false;
  bool customData = false;
};

// Every mapped row counts, also one inside a closed branch: a branch closed on the screen does not
// take back what the member mapped in it. A later row of the same path replaces an earlier one.
void addMappedRows(MapListView const& tree, LegacyListViewItem* first, XStringList const& titles,
                   ImportMapping& mapping)
{
  for (LegacyListViewItem* row = first; row; row = row->nextSibling()) {
    QString const title = row->text(1);
    if (!title.isEmpty()) {
      int32_t const column = titles.getIndex(title.toUtf8().constData());
      std::string const path = tree.getSmartPath(row).toUtf8().constData();
      if (column >= 0)
        mapping.columns[path] = uint32_t(column);
      if (column >= 0 && (row->firstChild() || tree.isCustomDataRootItem(row)))
        mapping.branches.insert(path);
    }
    addMappedRows(tree, row->firstChild(), titles, mapping);
  }
}

ImportMapping mappingOf(MapListView const& tree, XStringList const& titles)
{
  ImportMapping mapping;
  addMappedRows(tree, tree.firstChild(), titles, mapping);
  std::string const customData = std::string(Composer::kCustomData) + "~";
  for (auto const& [key, column] : mapping.columns) {
    mapping.home = mapping.home || key.starts_with(Contact::kHome);
    mapping.office = mapping.office || key.starts_with(Contact::kOffice);
    mapping.customData = mapping.customData || key.starts_with(customData);
  }
  return mapping;
}

// A new contact, stored nowhere, with the records the mapping reaches.
xcptref<Contact> emptyContactFor(ImportMapping const& mapping)
{
  xcptref<Contact> const contact(new Contact());
  xcptref<Contact>::WriteAccess const edit(contact);
  if (!mapping.home)
    edit->clearHome();
  if (!mapping.office)
    edit->clearOffice();
  if (mapping.customData)
    edit->addChild(Composer::kCustomData, xcptref<SmartObject>(new SmartObject()));
  return contact;
}

// Stores the row's fields into the contact by path; a column past the row's end gives the empty
// text. A value the contact cannot take is passed over so that the others still fill the contact
// (and its failure line); the first such trouble is thrown at the end.
void fillContact(xcptref<Contact> const& contact, XStringList const& fields, ImportMapping const& mapping)
{
  xcptref<Contact>::WriteAccess const edit(contact);
  XString trouble;
  for (auto const& [key, column] : mapping.columns) {
    char const* const field = column < fields.getLength() ? fields.getAtIndex(column) : "";
    try {
      // Stored by path, a value would take the branch's place.
      if (mapping.branches.count(key))
        throw XException("\"") << key.c_str() << "\" is a branch of records or fields and takes no value.";
      edit->setValue(key.c_str(), field);
    } catch (XException const& refused) {
      if (trouble.isEmpty())
        trouble = refused.what();
    }
  }
  if (!trouble.isEmpty())
    throw XException(trouble.getConst());
  // A file that names no preference but one address: the list shows that one as the e-mail.
  edit->preferTheOnlyEmail();
}

// Drops the home or office record that no field of the row reached (it exports as the untouched
// copy's does).
void dropUntouchedRecords(xcptref<Contact> const& contact, xcptref<Contact> const& untouched)
{
  xcptref<Contact>::WriteAccess const edit(contact);
  if (edit->hasHome() && edit->getHome()->isDeepClone(xcptref<SmartObject>(untouched->getHome())))
    edit->clearHome();
  if (edit->hasOffice() && edit->getOffice()->isDeepClone(xcptref<SmartObject>(untouched->getOffice())))
    edit->clearOffice();
}

// The failure report's line of a contact: its ClientID, FirstName and LastName as the row filled
// them, and the trouble, separated by tabs.
void addFailureLine(XString& report, xcptref<Contact> const& contact, char const* trouble)
{
  report << contact->getClientID().getConst() << "\t" << contact->getFirstName().getConst() << "\t"
         << contact->getLastName().getConst() << "\t" << trouble << "\n";
}

QString nameOf(xcptref<Contact> const& contact)
{
  Buffer name;
  contact->getName(name);
  return QString::fromUtf8(name.getConst());
}

} // namespace

class CsvImportDlg::RunScope
{
public:
  explicit RunScope(CsvImportDlg& dlg) : mDlg(dlg) { mDlg.mRunning = true; }
  ~RunScope()
  {
    mDlg.mRunning = false;
    if (mDlg.mCloseWhenRunEnds) {
      mDlg.mCloseWhenRunEnds = false;
      // Deleted from the event loop, once the run's slot has returned.
      mDlg.close();
    }
  }
  RunScope(RunScope const&) = delete;
  RunScope& operator=(RunScope const&) = delete;

private:
  CsvImportDlg& mDlg;
};

void CsvImportDlg::onImportButtonClicked()
{
  if (mRunning)
    return;
  LegacyListViewItem* const first = mMapListView->itemWithPath(QString::fromLatin1(Contact::kFirstName));
  LegacyListViewItem* const last = mMapListView->itemWithPath(QString::fromLatin1(Contact::kLastName));
  if ((!first || first->text(1).isEmpty()) && (!last || last->text(1).isEmpty())) {
    ModalQuestion::Box(QMessageBox::Information, this, tr("Error"),
                       tr("Either FirstName or LastName has to be mapped before the contact import can process."));
    return;
  }
  RunScope const running(*this);
  mImportButton->setEnabled(false);
  mOpenAction->setEnabled(false);
  mImportedIDs.clear();
  ImportMapping const mapping = mappingOf(*mMapListView, mTitles);

  unsigned int const lines = mParser.getNumberOfLines();
  QProgressDialog progress(tr("Importing the contacts..."), tr("&Cancel"), 0, int(lines > 0 ? lines - 1 : 0), this);
  progress.setWindowModality(Qt::NonModal);
  progress.setMinimumDuration(0);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setValue(0);

  int rowsRead = 0;
  int imported = 0;
  XString failures;
  while (!mParser.atEnd()) {
    QApplication::processEvents();
    if (progress.wasCanceled())
      break;
    xcptref<Contact> const contact = emptyContactFor(mapping);
    xcptref<Contact> const untouched(contact->deepClone(true));
    SmartHammer const removeCopy(untouched);
    bool built = false;
    bool blank = false;
    try {
      XStringList fields;
      mParser.getFields(fields);
      // A blank line (such as the one a spreadsheet leaves at the end) is no contact.
      blank = fields.isEmpty();
      fillContact(contact, fields, mapping);
      dropUntouchedRecords(contact, untouched);
      built = true;
    } catch (XException const& trouble) {
      // A value the contact cannot take: the row is reported and nothing is sent for it.
      addFailureLine(failures, contact, trouble.what());
    }
    if (!blank)
      ++rowsRead;
    if (built && !blank) {
      try {
        mContactCentre->addContact(contact, contact->hasOffice(), contact->hasHome(), false, nullptr);
        ++imported;
        mImportedIDs.addLast(nameOf(contact).toUtf8().constData());
      } catch (XException const& trouble) {
        addFailureLine(failures, contact, trouble.what());
      }
    }
    progress.setValue(rowsRead);
    modify(contact)->shatter();
  }
  progress.hide();
  if (imported > 0)
    refreshContactLists();

  QString const summary = failures.isEmpty()
                            ? tr("Congratulations! ") + QString::number(imported) +
                                tr(" contacts have been imported successfully.")
                            : tr("The following contacts were not imported properly:\n") +
                                QString::fromUtf8(failures.getConst());
  ModalQuestion::Box(QMessageBox::Information, this, tr("Import"), summary);
  if (imported > 0)
    mUndoButton->setEnabled(true);
  mOpenAction->setEnabled(true);
}

void CsvImportDlg::refreshContactLists()
{
  // The contact lists fetch their summaries again, with the contacts added or deleted.
  if (RuzizorEdezivu::IsInitialized())
    RuzizorEdezivu::Get().invalidateContactSummaries(RuzizorEdezivu::kDefaultCollectionID);
}

void CsvImportDlg::onUndoButtonClicked()
{
  if (mRunning)
    return;
  RunScope const running(*this);
  mUndoButton->setEnabled(false);
  mOpenAction->setEnabled(false);

  QProgressDialog progress(tr("Undo the importing..."), tr("&Cancel"), 0, int(mImportedIDs.getLength()), this);
  progress.setWindowModality(Qt::NonModal);
  progress.setMinimumDuration(0);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setValue(0);

  int tried = 0;
  int deleted = 0;
  for (MeatIter it = mImportedIDs.getFirstHook(); !it.isNull();) {
    char const* const id = mImportedIDs.getNext(it);
    QApplication::processEvents();
    if (progress.wasCanceled())
      break;
    try {
      mContactCentre->deleteContact(id, nullptr);
      ++deleted;
    } catch (XException const&) {
      // A contact the centre would not delete stays; the count leaves it out.
    }
    progress.setValue(++tried);
  }
  progress.hide();
  if (deleted > 0)
    refreshContactLists();

  ModalQuestion::Box(QMessageBox::Information, this, tr("Undo"),
                     QString::number(deleted) + tr(" contacts have been deleted successfully."));
  try {
    mParser.getTitles(true);
  } catch (XException const&) {
    // The titles line was read once already; a file changed meanwhile is read from where it stands.
  }
  mImportButton->setEnabled(true);
  mOpenAction->setEnabled(true);
}
