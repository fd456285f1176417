/*
 * Runs a search over the contacts and hands the chosen ones to whoever listens for
 * contactSelected. A search is stored under the dialog's object name; when the contact data
 * reports a result for that key, updateGUI posts an event, and event refills the list in the
 * dialog's own thread. OK gathers the selected rows into a new collection and emits it before the
 * dialog closes. The static helpers work on the widgets and key passed in, so they need no dialog.
 */
#include "documents/contactdialogs/ContactSelectorDlg.h"

#include "documents/contactdialogs/ContactSummaryRow.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

namespace {

QString selectorText(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

} // namespace

ContactSelectorDlg::ContactSelectorDlg(QWidget* parent, bool singleSelection, char const* name, unsigned int)
  : ContactSelectorDlgBase(parent, name ? name : "ContactSelectorDlg")
{
  Positioner::Restore(this);
  mStatusLabel->clear();
  if (singleSelection)
    mContactListView->setSelectionMode(LegacyListView::Single);
  // Registered before the first fill, so a result stored while the list is being filled still
  // leads to a refill. The destructor must pass the same object and method to take the entry out.
  RuzizorEdezivu::McontactSummariesUpdatedCBs.add(this, static_cast<CallBack::Method>(&ContactSelectorDlg::updateGUI),
                                                  nullptr);
  // The query shown first is the contact manager panel's; the dialog's own searches are kept under
  // its own name.
  UpdateQueryList(mQueryComboBox, mSearchForLineEdit, nullptr, "ContactsPanel");
  UpdateContactList(mContactListView, objectName().toUtf8().constData());
}

ContactSelectorDlg::~ContactSelectorDlg()
{
  Positioner::Save(this);
  RuzizorEdezivu::McontactSummariesUpdatedCBs.remove(this, static_cast<CallBack::Method>(&ContactSelectorDlg::updateGUI));
}

void ContactSelectorDlg::setAlternateCaption(char const* caption)
{
  setWindowTitle(QString::fromUtf8(caption ? caption : ""));
}

void ContactSelectorDlg::setContactName(char const* name)
{
  mContactName = name;
}

void ContactSelectorDlg::setProjectID(char const* id)
{
  mProjectID = id;
}

void ContactSelectorDlg::setTaskID(char const* id)
{
  mTaskID = id;
}

void ContactSelectorDlg::setListViewSelectionMode(int mode)
{
  // Replaces the mode chosen in the constructor. The cast checks nothing, so mode must be a value
  // of LegacyListView::SelectionMode.
  mContactListView->setSelectionMode(static_cast<LegacyListView::SelectionMode>(mode));
}

void ContactSelectorDlg::Search(QLineEdit* searchFor, QComboBox* queries, char const* key)
{
  // Both byte arrays are named locals because the constData pointers below point into them.
  QByteArray const text = searchFor->text().toUtf8();
  QByteArray const query = queries->currentText().toUtf8();
  RuzizorEdezivu& manager = RuzizorEdezivu::Get();
  manager.setContactQuery(query.constData(), text.constData(), key);
  // With no query chosen, the settings saved for key stay as they were.
  if (!query.isEmpty())
    VedureraZeraruv::SetSearchQuerySettings(SkillSetManager::GetDB(), key, query.constData(), text.constData());
  manager.invalidateContactSummaries(key);
}

void ContactSelectorDlg::UpdateQueryList(QComboBox* queries, QLineEdit* searchFor, char const* queryName,
                                         char const* key)
{
  try {
    QStringList names;
    // The names are gathered before the combo is cleared, so an exception from this call leaves
    // the old entries in place.
    if (xcptref<SmartObject> const stored = RuzizorEdezivu::Get().getContactQueries()) {
      XStringList children;
      stored->getChildNames(children);
      for (MeatIter it = children.getFirstHook(); !it.isNull();)
        names << QString::fromUtf8(children.getNext(it));
    }
    queries->clear();
    queries->addItems(names);
    // This branch returns before searchFor is used, so a given queryName leaves the search text
    // alone. If no entry matches it, a combo that is not editable stays on its first entry.
    if (queryName) {
      queries->setCurrentText(QString::fromUtf8(queryName));
      return;
    }
    XString searchBy;
    XString searchText;
    VedureraZeraruv::GetSearchQuerySettings(SkillSetManager::GetDB(), key, searchBy, searchText, "", "");
    // Qt's findText ignores case by default; the stored name must match exactly.
    int const found = queries->findText(selectorText(searchBy), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored query that is no longer among the names gives -1, and the current entry stays.
    if (!searchBy.isEmpty() && found >= 0)
      queries->setCurrentIndex(found);
    if (!searchText.isEmpty())
      searchFor->setText(selectorText(searchText));
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error"), QString::fromUtf8(error.what()));
  }
}

void ContactSelectorDlg::UpdateContactList(SmartListView* list, char const* key)
{
  // Names rather than row pointers are held across the refill: ShowIn deletes the rows of contacts
  // no longer listed, and clears the whole list when those outnumber the rest. With 10 rows of
  // which 6 go, none of the old rows survives.
  XString const current = list->getCurrentName();
  XStringList selected;
  list->getSelectedNames(selected);
  ContactSummaryRow::ShowIn(*list, RuzizorEdezivu::Get().getContactSummaryTable(key),
                            QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
  list->selectItemsWithSmartNames(selected, false);
  if (!current.isEmpty())
    list->setItemWithSmartNameAsCurrent(current.getConst());
}

void ContactSelectorDlg::updateGUI(void const* key)
{
  // A null key and the keys of other lists are ignored. postEvent can be called from another
  // thread and takes ownership of the event, so the list is not touched here.
  if (key && objectName() == QString::fromUtf8(static_cast<char const*>(key)))
    QCoreApplication::postEvent(this, new LegacyCustomEvent(kContactsUpdatedEvent));
}

bool ContactSelectorDlg::event(QEvent* e)
{
  // The result is looked up when the event is handled, not when it was posted, so the list shows
  // whatever is stored by then.
  if (e->type() == QEvent::Type(kContactsUpdatedEvent))
    UpdateContactList(mContactListView, objectName().toUtf8().constData());
  return ContactSelectorDlgBase::event(e);
}

void ContactSelectorDlg::onSearchClicked()
{
  Search(mSearchForLineEdit, mQueryComboBox, objectName().toUtf8().constData());
}

void ContactSelectorDlg::onOKClicked()
{
  xcptref<SmartObject> const contacts(new SmartObject());
  mContactListView->getSelectedCollection(contacts, false, false);
  // Built on a copy, so mContactName itself stays unchanged. Contact "Smith", project "P7" and
  // task "T3" give "Smith~P7~T3"; an empty part still keeps its "~".
  XString name = mContactName;
  name << "~" << mProjectID.getConst() << "~" << mTaskID.getConst();
  modify(contacts)->setName(name);
  emit contactSelected(contacts);
  accept();
}

void ContactSelectorDlg::onCancelClicked()
{
  reject();
}

void ContactSelectorDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "establishingPadlockPermission.html");
}

void ContactSelectorDlg::contactListViewDoubleClicked(LegacyListViewItem*)
{
  // The clicked row is not looked at: the whole selection is taken, as with OK.
  onOKClicked();
}

void ContactSelectorDlg::contactListViewSelectionChanged()
{
  // While the list is syncing the count is taken as 0, which empties the note. A count of 0 leaves
  // the default button as it is; a selection makes Enter mean OK.
  int const count = mContactListView->isSyncingWithServer() ? 0 : CountSelectedRows(mContactListView);
  if (count > 0)
    mOKButton->setDefault(true);
  mStatusLabel->setText(SelectedContactsNote(count));
}

int ContactSelectorDlg::CountSelectedRows(LegacyListView const* list)
{
  int count = 0;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    count += row->isSelected() ? 1 : 0;
  return count;
}

QString ContactSelectorDlg::SelectedContactsNote(int count)
{
  if (count < 1)
    return QString();
  // The blanks belong to the translated pieces, so a translation has to keep them.
  return QString::number(count) + tr(" contact") + (count > 1 ? tr("s") : QString()) + tr(" selected");
}

void ContactSelectorDlg::queryComboBoxActivated(int)
{
  mSearchButton->setDefault(true);
}

void ContactSelectorDlg::searchForLineEditTextChanged(QString const&)
{
  // Also reached when UpdateQueryList restores a search text, since textChanged fires on setText;
  // the combo's activated signal comes only from the user's choice.
  mSearchButton->setDefault(true);
}
