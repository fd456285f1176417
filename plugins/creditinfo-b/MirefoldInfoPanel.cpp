/*
 * Shows and edits one contact's Mirefold credit data and fills printable forms from it. With a
 * contact present, the constructor shows the contact's own fields, queues a fetch and disables the
 * panel; answered() keeps the record in mRecord, fills the remaining widgets and enables the panel
 * again. startSave writes the widgets back into mRecord and queues it, and the saved event lets
 * the dialog try to close. The applicant's fields are shared with the general tab and copied
 * across on focus changes. For a document, loadForm gives FillForm the steps that collect the
 * current input and replace the tokens.
 */
#include "plugins/creditinfo-b/MirefoldInfoPanel.h"

#include "composerdata/Composer.h"
#include "contacts/ContactInfoDlg.h"
#include "contacts/ContactRequestMessages.h"
#include "contacts/GeneralInfoPanel.h"
#include "controls/QtDateEdit.h"
#include "controls/QtErrorEvent.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartComboBox.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "plugins/creditinfo-b/MirefoldHistoryListViewItem.h"
#include "plugins/creditinfo-b/MirefoldHistoryPanel.h"
#include "plugins/creditinfo-common/CreditFormDocument.h"
#include "plugins/creditinfo-common/CreditFormParts.h"
#include "plugins/creditinfo-common/CreditRecordParts.h"
#include "plugins/creditinfo-common/CreditRecordValues.h"
#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStatusBar>

namespace Document = CreditFormDocument;
using namespace CreditRecordParts;

namespace
{
constexpr char const* kHistory = "History";
constexpr char const* kAgreementTemplate = "Customer Term Agreement.rtf";
constexpr char const* kPreviousAddressRowTemplate = "PreviousAddressRow.rtf";
constexpr char const* kMasterDeleteRowTemplate = "Master Delete Form Row.rtf";
char const* const kMasterDeleteRowTokens[] = {"#AccountNo#", "#Comments#", "#CompanyName#", "#Item#"};
// The tilde separates levels, so these values sit under a Spouse child. Reading and writing both
// rely on the order first name, last name, SSN.
char const* const kSpouseKeys[] = {"Spouse~FirstName", "Spouse~LastName", "Spouse~SSNTIN"};
// The tables' tokens, in the bureaus' order.
char const* const kTableTokens[] = {"#MirefoldTable#", "#ExperianTable#", "#TransUnionTable#"};
// Calendar days, added with addDays: a setup date of 30 January gives a cancel date of 2 February.
constexpr int kCancelDays = 3;

QDate today()
{
  return QtDateEdit::GetFromYMD(PTime().getDate());
}

QString textOf(xcptref<SmartObject> const& record, char const* key)
{
  return QString::fromLatin1(CreditRecordValues::Text(record, key).getConst());
}
} // namespace

MirefoldInfoPanel::MirefoldInfoPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl)
  : MirefoldInfoPanelBase(dlg, name, fl), mContactInfoDlg(dlg)
{
  // The form's placeholder only frames the panel now; its note to the form's maker goes.
  mHistoryPlaceholder->setTitle(QString());
  auto* layout = new QHBoxLayout(mHistoryPlaceholder);
  layout->setContentsMargins(0, 0, 0, 0);
  mHistoryPanel = new MirefoldHistoryPanel(this, mHistoryPlaceholder, "History", {});
  layout->addWidget(mHistoryPanel);
  mHistoryPanel->statusBar()->hide();
  // The state lists are filled before copyFrom and the fetched record set a state in them.
  SmartComboBox::LoadStateAbbrevs(mPrevState);
  SmartComboBox::LoadStateAbbrevs(mState);
  if (xcptref<Contact> const contact = mContactInfoDlg->getContact(); !contact.isNull())
  {
    copyFrom(contact);
    XString queued;
    mPendingRequest = QueueFetch(this, kRecordEvent, SmartListView::NameOf(xcptref<SmartObject>(contact)).getConst(),
                                 kRootBranchName, queued);
    // What the user typed before the record arrived would be overwritten by it.
    setEnabled(false);
  }
  else
  {
    // The history panel adds no entry until it has been loaded once, so it is loaded with null
    // when the dialog has no contact.
    mHistoryPanel->copyFrom(xcptref<SmartObject>());
    mCancelDate->setDate(today().addDays(kCancelDays));
  }
  connect(mContactInfoDlg, &ContactInfoDlg::loseFocus, this, &MirefoldInfoPanel::loseFocus);
  connect(mContactInfoDlg, &ContactInfoDlg::gainFocus, this, &MirefoldInfoPanel::gainFocus);
  // The date is worked out from the setup date, not entered. Qt keeps a child that was disabled by
  // its own call disabled when answered() enables the whole panel.
  mCancelDate->setEnabled(false);
}

MirefoldInfoPanel::~MirefoldInfoPanel()
{
  // The queued requests name this panel as the receiver of their answers, so they are called off
  // before it is gone.
  if (!mPendingRequest.isNull())
    modify(mPendingRequest)->cancelRequestsFor(this);
  WithdrawAnswers(mSaveRequests, this);
}

void MirefoldInfoPanel::copyFrom(xcptref<Contact> contact)
{
  copyGeneralInfoFrom(contact);
  copyHomeInfoFrom(contact);
}

void MirefoldInfoPanel::copyGeneralInfoFrom(xcptref<Contact> contact)
{
  CopyGeneralInfoFrom(applicantFields(), contact);
}

void MirefoldInfoPanel::copyHomeInfoFrom(xcptref<Contact> contact)
{
  CopyHomeInfoFrom(applicantFields(), contact);
}

CreditRecordParts::ApplicantFields MirefoldInfoPanel::applicantFields() const
{
  // Filled by position, so the order has to match the struct: two swapped line edits would compile
  // and put the city into an address line. The pointers lead to the widgets themselves, so the
  // result serves for reading and for writing.
  return ApplicantFields{mFirstName, mMiddleName, mLastName, mBirthDate, mSSN, mAddressLine1, mAddressLine2,
                         mCity,      mState,      mZip,      mHomeNumber, mCellNumber, mWorkNumber};
}

void MirefoldInfoPanel::copyToGeneralInfoPanel()
{
  CopyToGeneralTab(applicantFields(), mContactInfoDlg->getGeneralInfoPanel());
}

void MirefoldInfoPanel::copyFromGeneralInfoPanel()
{
  CopyFromGeneralTab(applicantFields(), mContactInfoDlg->getGeneralInfoPanel());
}

void MirefoldInfoPanel::gainFocus(QWidget* previous, QWidget* current)
{
  // Lets through just the move into this panel; a move between two other widgets must not
  // overwrite the fields here.
  if (previous != this && current == this)
    copyFromGeneralInfoPanel();
}

void MirefoldInfoPanel::loseFocus(QWidget* previous, QWidget* current)
{
  if (previous == this && current != this)
    copyToGeneralInfoPanel();
}

void MirefoldInfoPanel::setupDateChanged(QDate const& date)
{
  mCancelDate->setDate(date.addDays(kCancelDays));
}

// ---- The record ----

void MirefoldInfoPanel::copyMirefoldDataFrom(xcptref<SmartObject> record)
{
  ReadPreviousAddress(record, PreviousAddressFields{mPrevAddressLine1, mPrevAddressLine2, mPrevCity, mPrevState, mPrevZip});
  mSpouseFirstName->setText(textOf(record, kSpouseKeys[0]));
  mSpouseLastName->setText(textOf(record, kSpouseKeys[1]));
  mSpouseSSN->setText(textOf(record, kSpouseKeys[2]));
  // Two fallbacks lead to today: a missing date takes the default passed here, and a stored number
  // that makes no valid date is caught below.
  QDate setUp = QtDateEdit::GetFromYMD(CreditRecordValues::Date(record, "SetupDate", PTime().getDate()));
  if (!setUp.isValid())
    setUp = today();
  mCancelDate->setDate(setUp.addDays(kCancelDays));
  CreditFormParts::setCurrentText(mPackage, textOf(record, "Package"));
  mRepresentative->setText(textOf(record, "Representative"));
  mSetupDate->setDate(setUp);
  mTitle->setText(textOf(record, "Title"));
  mHistoryPanel->copyFrom(record->getChildWithName(kHistory));
}

void MirefoldInfoPanel::copyMirefoldDataTo(xcptref<SmartObject> record)
{
  WritePreviousAddress(record, PreviousAddressFields{mPrevAddressLine1, mPrevAddressLine2, mPrevCity, mPrevState, mPrevZip});
  QLineEdit const* const spouse[] = {mSpouseFirstName, mSpouseLastName, mSpouseSSN};
  for (size_t i = 0; i < std::size(kSpouseKeys); ++i)
    modify(record)->setValue(kSpouseKeys[i], TextOf(spouse[i]).getConst());
  modify(record)->setValue("Package", TextOf(mPackage).getConst());
  modify(record)->setValue("Representative", TextOf(mRepresentative).getConst());
  modify(record)->setValue("SetupDate", mSetupDate->getYMD());
  modify(record)->setValue("Title", TextOf(mTitle).getConst());
  // The deep copy keeps later edits in the table out of the record until it is written again.
  ReplaceOrDeleteChild(record, kHistory, mHistoryPanel->cloneEntries());
}

void MirefoldInfoPanel::startSave()
{
  try
  {
    // While the fetch is unanswered, or after it failed, the tab does not show the record.
    if (mLoadFailed || !mPendingRequest.isNull())
      return;
    xcptref<Contact> const contact = mContactInfoDlg->getContact();
    if (contact.isNull())
      return;
    // There is no record yet if the panel opened without a contact and the dialog has one by now;
    // the first save then starts an empty one.
    if (mRecord.isNull())
      mRecord = xcptref<SmartObject>(new SmartObject());
    copyMirefoldDataTo(mRecord);
    mSaveRequests.push_back(QueueSave(this, kSavedEvent, SmartListView::NameOf(xcptref<SmartObject>(contact)).getConst(),
                                      kRootBranchName, mRecord));
    // Stays false until the saved event arrives. The early returns above queue nothing and so
    // leave the flag as it was.
    mReadyToClose = false;
  }
  catch (XException const& error)
  {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Save failed"), QString::fromUtf8(error.what()));
    // Rethrown after the message, so that the caller also learns of the failure.
    throw;
  }
}

bool MirefoldInfoPanel::event(QEvent* event)
{
  if (int(event->type()) == kRecordEvent)
    answered(event);
  else if (int(event->type()) == kSavedEvent)
  {
    mReadyToClose = true;
    mContactInfoDlg->tryToClose();
  }
  return MirefoldInfoPanelBase::event(event);
}

void MirefoldInfoPanel::answered(QEvent* event)
{
  if (auto* failure = dynamic_cast<QtErrorEvent*>(event))
  {
    // A failure while the fetch is outstanding is the fetch's; any later one a save's.
    if (!mPendingRequest.isNull())
    {
      // Cleared before the message box, whose event loop may deliver further events here; they
      // must not find the fetch still outstanding. The panel stays disabled, and mLoadFailed keeps
      // startSave from writing unfilled widgets over the stored record.
      mPendingRequest = xcptref<GetCustomDataMessage>();
      mLoadFailed = true;
      ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Data Loading Failed"),
                         tr("Vesk Office failed to load the Mirefold data of this contact:\n") + failure->getErrorMsg());
    }
    else
      ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Save failed"), failure->getErrorMsg());
    return;
  }
  auto* answer = dynamic_cast<SmartEvent*>(event);
  // An answer with no fetch outstanding is dropped, so it cannot overwrite what the user has typed
  // since.
  if (!answer || mPendingRequest.isNull())
    return;
  mPendingRequest = xcptref<GetCustomDataMessage>();
  mRecord = answer->getObjectRef();
  // copyMirefoldDataFrom calls into the record directly, so a null answer is replaced by an empty
  // record, which the next save then fills.
  if (mRecord.isNull())
    mRecord = xcptref<SmartObject>(new SmartObject());
  copyMirefoldDataFrom(mRecord);
  setEnabled(true);
}

// ---- Documents ----

void MirefoldInfoPanel::loadTemplate(char const* templateFile, XString& out)
{
  out = Document::LoadTemplate(kModuleFolder, templateFile);
}

void MirefoldInfoPanel::loadForm(char const* templateFile, XString& out)
{
  XString text;
  loadTemplate(templateFile, text);
  // The first step sends this panel's fields to the general tab before that tab is collected into
  // the copy. The other way round, the form would miss what was typed here. Making a document
  // therefore also changes the general tab.
  out = Document::FillForm(
      mContactInfoDlg->getContact(), kRootBranchName, text,
      Document::FormSteps{[this](xcptref<Contact> copy) {
                            copyToGeneralInfoPanel();
                            mContactInfoDlg->getGeneralInfoPanel().collectData(copy);
                          },
                          [this](xcptref<SmartObject> record) { copyMirefoldDataTo(record); },
                          [this](XString& raw) { replacePreviousAddressRowToken(raw); },
                          [this](xcptref<Contact> copy, XString& filled) { replaceFormTokens(copy, filled); }});
}

void MirefoldInfoPanel::replaceFormTokens(xcptref<Contact> contact, XString& text)
{
  xcptref<SmartObject> const values(contact);
  Document::ReplaceToken(text, "#TodaysDate#", Document::TodaysDate().getConst());
  Document::ReplaceToken(
      text, "#DOB#",
      Document::ShortDate(QtDateEdit::GetFromYMD(CreditRecordValues::Date(values, Contact::kBirthDate))).getConst());
  Document::ReplaceToken(text, "#CancelDate#", Document::ShortDate(mCancelDate->date()).getConst());
  Document::ReplaceToken(text, "#MiddleInitial#",
                         Document::Initial(CreditRecordValues::Text(values, Contact::kMiddleName).getConst()).getConst());
  Document::ReplaceToken(text, "#Package#", mPackage->currentText().toUtf8().constData());
  Document::ReplaceToken(text, "#Representative#", mRepresentative->text().toUtf8().constData());
  Document::ReplaceToken(text, "#Title#", mTitle->text().toUtf8().constData());
  // The first token stands for all three: a form without it skips the walk through the history.
  if (Stringer::Count(text.getConst(), kTableTokens[0]) == 0)
    return;
  for (int bureau = 0; MirefoldHistoryListViewItem::kBureaus[bureau]; ++bureau)
  {
    XString table;
    makeMasterDeleteTable(contact, MirefoldHistoryListViewItem::kBureaus[bureau], table);
    // The index pairs service and token: 0 is EquiFax with #MirefoldTable#, 1 Experian with
    // #ExperianTable#, 2 Trans Union with #TransUnionTable#. A service without open items gives an
    // empty table, so its token is replaced by nothing.
    Document::ReplaceTokenWithRtf(text, kTableTokens[bureau], table.getConst());
  }
}

void MirefoldInfoPanel::replacePreviousAddressRowToken(XString& text)
{
  XString row;
  // One filled field is enough, for instance a zip alone. With none, the row stays empty and the
  // token is replaced by nothing.
  bool const entered = !mPrevAddressLine1->text().isEmpty() || !mPrevAddressLine2->text().isEmpty() ||
                       !mPrevCity->text().isEmpty() || !mPrevState->currentText().isEmpty() ||
                       !mPrevZip->text().isEmpty();
  if (entered)
    loadTemplate(kPreviousAddressRowTemplate, row);
  Document::ReplaceTokenWithRtf(text, "#PreviousAddressRow#", row.getConst());
}

void MirefoldInfoPanel::makeMasterDeleteTable(xcptref<Contact> contact, char const* bureau, XString& out)
{
  // The entries come from the contact passed in and not from the table widget, so they must have
  // been written to it beforehand.
  XString path(Composer::kCustomData);
  path << "~" << kRootBranchName << "~" << kHistory;
  xcptref<SmartObject> const items = contact->getChildWithName(path.getConst());
  if (items.isNull())
    return;
  for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();)
  {
    xcptref<SmartObject> const item = it.next(nullptr);
    // An item is listed under its own service and only while its resolved date is 0. An Experian
    // item with a resolved date appears in no table.
    if (CreditRecordValues::Text(item, MirefoldHistoryEntry::kService) == bureau &&
        CreditRecordValues::Date(item, MirefoldHistoryEntry::kResolvedDate) == 0)
      out << makeMasterDeleteRow(item);
  }
}

XString MirefoldInfoPanel::makeMasterDeleteRow(xcptref<SmartObject> item)
{
  xcptref<SmartObject> const copy = item->deepClone(true);
  // Escaping comes before the bold markup is added; afterwards it would turn the markup's own
  // braces and backslashes into plain text. It works on a copy, so the contact's item keeps its
  // text.
  Document::EscapeValues(copy);
  // "REMOVE, no WRITTEN permission!" comes out with both capital words bold and in lower case and
  // the rest unchanged.
  XString comments = CreditRecordValues::Text(copy, MirefoldHistoryEntry::kComments);
  if (!comments.isEmpty())
  {
    // Bold, not underlined, in lower case.
    Stringer::Replace(comments, "REMOVE", "{\\b\\ulnone remove}");
    Stringer::Replace(comments, "WRITTEN", "{\\b\\ulnone written}");
    modify(copy)->setValue(MirefoldHistoryEntry::kComments, comments.getConst());
  }
  XString row;
  loadTemplate(kMasterDeleteRowTemplate, row);
  copy->replaceTokens(row);
  modify(copy)->shatter();
  // A value the item lacks can leave its token behind, which would otherwise show as text in the
  // document.
  for (char const* token : kMasterDeleteRowTokens)
    Document::ReplaceTokenWithRtf(row, token, "");
  return row;
}

// The verb, "open" or "print", is passed on with the finished document. Exceptions are not caught
// here; the callers run this inside RunCommand.
void MirefoldInfoPanel::generateForm(char const* templateFile, char const* verb)
{
  XString text;
  loadForm(templateFile, text);
  Document::Hand(Document::WriteDocument(text).getConst(), verb, nullptr);
}

void MirefoldInfoPanel::previewAgreement()
{
  Document::RunCommand(this, [this] { generateForm(kAgreementTemplate, "open"); });
}

void MirefoldInfoPanel::printAgreement()
{
  Document::RunCommand(this, [this] { generateForm(kAgreementTemplate, "print"); });
}
