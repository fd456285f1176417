/*
 * Lets the user choose, change or remove an account executive by means of a searchable contact
 * list. The contact ID decides the mode: while it is empty, OK takes the selected row; once it is
 * set, OK keeps the current executive, and separate buttons change or remove it. Each selection
 * change updates the buttons through enableWidgets(). The handlers that accept leave the result in
 * the ID and name members first, so the caller can read them after the dialog closes.
 */
#include "contacts/AccountExecutiveDlg.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"

#include "controls/LegacyListViewItem.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What a caller may put into the current-executive field before exec() in choose mode.
QString const kSelectBelow = QStringLiteral("Select below");

} // namespace

// A null ID counts as empty and so opens the dialog in choose mode. The object name is set first,
// because the geometry and the search settings read in initialize() are kept under it.
AccountExecutiveDlg::AccountExecutiveDlg(char const* executiveContactID, QWidget* parent, char const* name,
                                         bool modal, Qt::WindowFlags fl)
  : AccountExecutiveDlgBase(parent, name, modal, fl), mExecutiveContactID(executiveContactID ? executiveContactID : "")
{
  setObjectName(QString::fromLatin1(kCollectionID));
  Positioner::Restore(this);
  initialize();
}

AccountExecutiveDlg::~AccountExecutiveDlg()
{
  // A derived dialog may have renamed itself; the geometry stays under the collection's name.
  setObjectName(QString::fromLatin1(kCollectionID));
  Positioner::Save(this);
}

void AccountExecutiveDlg::initialize()
{
  auto* const layout = new QHBoxLayout(mContactListPlaceholder);
  layout->setContentsMargins(0, 0, 0, 0);
  // The form's title only marks the place; the list needs none.
  mContactListPlaceholder->setTitle(QString());
  mContactListPlaceholder->setFlat(true);
  XString query;
  XString searchText;
  // Read before the panel is made, since its constructor takes the last query and search text.
  getQuerySettings(query, searchText);
  mContactsPanel = new ContactsPanel(mContactListPlaceholder, nullptr, {}, kCollectionID, query, searchText);
  layout->addWidget(mContactsPanel);
  mContactsPanel->show();
  ContactListView* const list = mContactsPanel->getContactListView();
  // setExecutive() reads just the first selected row, so more than one selection would be
  // ambiguous.
  list->setSelectionMode(LegacyListView::Single);
  connect(list, qOverload<>(&LegacyListView::selectionChanged), this, &AccountExecutiveDlg::onContactSelectionChanged);
  connect(list, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &AccountExecutiveDlg::onContactDoubleClicked);
  // Sets the buttons for an empty selection, before any signal has arrived.
  enableWidgets();
  // Searches last, when the signals are connected, so the list opens with the results of the
  // previous settings.
  mContactsPanel->onSearchClicked();
}

LegacyListViewItem* AccountExecutiveDlg::selectedContact() const
{
  return mContactsPanel ? mContactsPanel->getContactListView()->getFirstSelectedItem() : nullptr;
}

void AccountExecutiveDlg::enableWidgets()
{
  bool const selected = selectedContact() != nullptr;
  if (mExecutiveContactID.isEmpty()) {
    // The caller's "Select below" is kept; any other text gives way to "none".
    if (mCurrentAccountExecutive->text() != kSelectBelow)
      mCurrentAccountExecutive->setText(tr("none"));
    mChangeExecutiveButton->hide();
    mRemoveExecutiveButton->hide();
    // In choose mode OK has nothing to return until a row is selected.
    mOK->setEnabled(selected);
  } else {
    mChangeExecutiveButton->show();
    mChangeExecutiveButton->setEnabled(selected);
    mRemoveExecutiveButton->show();
    // With an executive already set, OK needs no selection: it confirms the current one.
    mOK->setEnabled(true);
  }
}

// Takes name and ID from the selected row. Without a selection, or if the row holds no contact
// summary, both stay as they were.
void AccountExecutiveDlg::setExecutive()
{
  // The cast also yields null for a null row, so one check covers no selection and a row of
  // another class.
  auto* const row = dynamic_cast<SmartListViewItem*>(selectedContact());
  if (!row)
    return;
  xcptref<SmartObject> const object = row->getObjectRef();
  // The type is checked before the reference is converted to a ContactSummary below.
  if (object.isNull() || !object->isDerivedFrom(ContactSummary::GetType()))
    return;
  xcptref<ContactSummary> const summary(object);
  mExecutiveName = summary->getFormattedName();
  mExecutiveContactID = summary->getContactID();
}

void AccountExecutiveDlg::storeQuerySettings()
{
  if (!mContactsPanel)
    return;
  // The UTF-8 bytes are held in named arrays so that the pointers passed below stay valid during
  // the call.
  QByteArray const query = mContactsPanel->mQueryComboBox->currentText().toUtf8();
  QByteArray const searchText = mContactsPanel->mSearchForLineEdit->text().toUtf8();
  VedureraZeraruv::SetSearchQuerySettings(SkillSetManager::GetDB(), objectName().toUtf8().constData(),
                                          query.constData(), searchText.constData());
}

void AccountExecutiveDlg::getQuerySettings(XString& query, XString& searchText)
{
  VedureraZeraruv::GetSearchQuerySettings(SkillSetManager::GetDB(), objectName().toUtf8().constData(), query,
                                          searchText, nullptr, nullptr);
}

void AccountExecutiveDlg::okClicked()
{
  storeQuerySettings();
  // Tested before the ID can change: setExecutive() fills it in choose mode, while otherwise the
  // ID stays and only the displayed name is handed on.
  if (mExecutiveContactID.isEmpty())
    setExecutive();
  else
    mExecutiveName << mCurrentAccountExecutive->text().toUtf8().constData();
  accept();
}

bool AccountExecutiveDlg::confirm(QString const& caption, QString const& text)
{
  ModalQuestion question;
  question.parent = this;
  question.icon = QMessageBox::Information;
  question.caption = caption;
  question.text = text;
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  question.defaultButton = QMessageBox::Yes;
  // Anything other than Yes counts as a refusal.
  return ModalQuestion::Ask(question).button == QMessageBox::Yes;
}

void AccountExecutiveDlg::changeExecutiveButtonClicked()
{
  // Asked first, so a No leaves the dialog open with nothing stored or changed.
  if (!confirm(tr("Change Confirmation"), tr("Are your sure you want to change the current Account Executive\n to "
                                             "the contact you have selected above?")))
    return;
  storeQuerySettings();
  setExecutive();
  accept();
}

void AccountExecutiveDlg::removeExecutiveButtonClicked()
{
  if (!confirm(tr("Remove Confirmation"),
               tr("Are your sure you want to remove the current Account Executive from this contact?")))
    return;
  // The cleared ID is how the removal reaches the caller. Unlike OK and change, this path does not
  // store the search settings.
  mExecutiveContactID.empty();
  accept();
}

void AccountExecutiveDlg::onContactDoubleClicked(LegacyListViewItem*)
{
  // A double click does what the main button of the mode does, so with an executive set it still
  // asks for confirmation. It works on the selected row, not on the item passed in.
  if (mExecutiveContactID.isEmpty())
    okClicked();
  else
    changeExecutiveButtonClicked();
}

void AccountExecutiveDlg::onContactSelectionChanged()
{
  enableWidgets();
}

void AccountExecutiveDlg::cancelClicked()
{
  // Leaves ID, name and stored search settings alone; the geometry is still saved by the
  // destructor.
  reject();
}

void AccountExecutiveDlg::helpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "accountExecutiveScreen.html");
}
