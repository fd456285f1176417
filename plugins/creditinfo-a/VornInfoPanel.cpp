/*
 * Shows a person's credit-repair data beside the contact, keeps it in a record fetched from and
 * saved to the service, and makes letters from it. initialize builds the history table and queues
 * the fetch; the answer comes back through event(), which fills the fields and takes the snapshot
 * that startSave compares with. Documents are filled from what the tab shows at that moment,
 * unsaved edits included. Printing into the contact's digital files runs in steps, driven by the
 * file panel's foldersLoaded signal, with the template and title kept in members between them.
 */
#include "plugins/creditinfo-a/VornInfoPanel.h"

#include "composerdata/Composer.h"
#include "contacts/ContactDigitalFileDlg.h"
#include "contacts/ContactInfoDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "controls/QtDateEdit.h"
#include "controls/QtErrorEvent.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/transfer/ItemChangeMessages.h"
#include "documents/window/DigitalFileTreeView.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartComboBox.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartLineEdit.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "plugins/creditinfo-a/VornHistoryListViewItem.h"
#include "plugins/creditinfo-a/VornHistoryPanel.h"
#include "plugins/creditinfo-common/CreditFormDocument.h"
#include "plugins/creditinfo-common/CreditRecordParts.h"
#include "plugins/creditinfo-common/CreditRecordValues.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"
#include "session/MemberProfile.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "workflowdata/client/ResourceCache.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>

namespace Document = CreditFormDocument;
using namespace CreditRecordParts;

namespace
{
constexpr char const* kCreditScore = "CreditScore";
constexpr char const* kCreditItems = "CreditItems";
// These three nest: replaceLetterTokens puts letters made from the second into the first, and the
// table of such a letter is built from rows made from the third.
constexpr char const* kBureauLettersTemplate = "BureauLetters.rtf";
constexpr char const* kBureauLetterTemplate = "BureauLetter.rtf";
constexpr char const* kCreditItemRowTemplate = "CreditItemRow.rtf";
constexpr char const* kDeclinationTemplate = "DeclinationLetter.rtf";
constexpr char const* kTermAgreementTemplate = "ClientTermAgreement.rtf";
char const* const kItemRowTokens[] = {"#AccountNo#", "#AccountType#", "#Action#", "#Balance#", "#CompanyName#"};

XString contactIDOf(xcptref<Contact> const& contact)
{
  return SmartListView::NameOf(xcptref<SmartObject>(contact));
}

XString memberName()
{
  return MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
}

XString shortDateOf(QtDateEdit const* date)
{
  return Document::ShortDate(date->date());
}
} // namespace

VornInfoPanel::VornInfoPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl)
  : VornInfoPanelBase(dlg, name, fl), mContactInfoDlg(dlg)
{
  // The address copy belongs to the co-applicant's tab.
  mCopyAddress->hide();
}

VornInfoPanel::~VornInfoPanel()
{
  // A fetch still under way would answer to this tab, so it is cancelled before the tab goes,
  // provided the outbox exists. Answers to saves, notifications and copies are withdrawn next.
  if (!mPendingRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mPendingRequest.getConst());
  WithdrawAnswers(mAnsweringRequests, this);
  // Only the snapshot is broken up here, as the tab made it purely for comparison; mRecord may
  // have come with an answer or been handed to a save.
  if (!mSnapshot.isNull())
    modify(mSnapshot)->shatter();
}

XString VornInfoPanel::getRootBranchName()
{
  return XString("Applicant");
}

void VornInfoPanel::initialize()
{
  // The table has to exist before either branch below, since both the empty case and the record's
  // answer fill it.
  createHistoryPanel();
  SmartComboBox::LoadStateAbbrevs(mPrevState);
  SmartComboBox::LoadStateAbbrevs(mState);
  initQuickAdd();
  if (xcptref<Contact> const contact = mContactInfoDlg->getContact(); contact.isNull())
    mHistoryPanel->copyFrom(xcptref<SmartObject>());
  else
  {
    // The personal fields come from the window's contact at once; previous address, scores and
    // credit items follow when the queued fetch is answered.
    copyFrom(contact);
    queueGetDataMsg();
  }
  connect(mContactInfoDlg, &ContactInfoDlg::loseFocus, this, &VornInfoPanel::loseFocus);
  connect(mContactInfoDlg, &ContactInfoDlg::gainFocus, this, &VornInfoPanel::gainFocus);
}

void VornInfoPanel::createHistoryPanel()
{
  // The form's placeholder only frames the panel now; its note to the form's maker goes.
  mHistoryPlaceholder->setTitle(QString());
  auto* layout = new QHBoxLayout(mHistoryPlaceholder);
  layout->setContentsMargins(0, 0, 0, 0);
  mHistoryPanel = new VornHistoryPanel(this, mHistoryPlaceholder, "History", {});
  layout->addWidget(mHistoryPanel);
  mHistoryPanel->statusBar()->hide();
}

void VornInfoPanel::copyFrom(xcptref<Contact> contact)
{
  copyGeneralInfoFrom(contact);
  copyHomeInfoFrom(contact);
}

void VornInfoPanel::copyGeneralInfoFrom(xcptref<Contact> contact)
{
  CopyGeneralInfoFrom(applicantFields(), contact);
}

void VornInfoPanel::copyHomeInfoFrom(xcptref<Contact> contact)
{
  CopyHomeInfoFrom(applicantFields(), contact);
}

CreditRecordParts::ApplicantFields VornInfoPanel::applicantFields() const
{
  // The values are matched to the struct's members by position, so this order must follow its
  // declaration. Two swapped fields of the same type would still compile and carry each other's
  // text.
  return ApplicantFields{mFirstName, mMiddleName, mLastName, mBirthDate, mSSN, mAddressLine1, mAddressLine2,
                         mCity,      mState,      mZip,      mHomeNumber, mCellNumber, mWorkNumber};
}

void VornInfoPanel::copyTo(GeneralInfoPanel& panel)
{
  CopyToGeneralTab(applicantFields(), panel);
}

void VornInfoPanel::copyTo(xcptref<Contact> contact)
{
  // The contact is reached through the General tab: its panel takes this tab's fields first and
  // then writes itself into the contact. Filling a form therefore also updates what the General
  // tab shows.
  copyTo(mContactInfoDlg->getGeneralInfoPanel());
  mContactInfoDlg->getGeneralInfoPanel().collectData(contact);
}

void VornInfoPanel::copyFromGeneralInfoPanel()
{
  CopyFromGeneralTab(applicantFields(), mContactInfoDlg->getGeneralInfoPanel());
}

void VornInfoPanel::gainFocus(QWidget* previous, QWidget* current)
{
  // Entering the tab takes the General tab's values and leaving it gives them back, so the tab in
  // front holds the newest. A signal naming this tab on both sides copies nothing.
  if (previous != this && current == this)
    copyFromGeneralInfoPanel();
}

void VornInfoPanel::loseFocus(QWidget* previous, QWidget* current)
{
  if (previous == this && current != this)
    copyTo(mContactInfoDlg->getGeneralInfoPanel());
}

// ---- Quick add ----

void VornInfoPanel::initQuickAdd()
{
  // The list of types ends with a null pointer, which stops the loop.
  for (char const* const* type = VornHistoryListViewItem::kAccountTypes; *type; ++type)
    mQuickAddAccountType->addItem(QString::fromLatin1(*type));
  for (QWidget* field : std::initializer_list<QWidget*>{mQuickAddEquiFax, mQuickAddExperian, mQuickAddTransUnion,
                                                        mQuickAddAccountType, mQuickAddCompanyName,
                                                        mQuickAddAccountNo, mQuickAddBalance})
    field->installEventFilter(this);
}

bool VornInfoPanel::eventFilter(QObject* object, QEvent* event)
{
  // Returning true swallows the key, so Return on these fields reaches nothing else. Other keys
  // and events go on to the base class.
  if (event->type() != QEvent::KeyPress)
    return VornInfoPanelBase::eventFilter(object, event);
  int const key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter)
    return VornInfoPanelBase::eventFilter(object, event);
  // Return ticks a bureau first and moves on from a ticked one; the other fields pass the focus
  // along the row to the add button.
  for (QCheckBox* bureau : {mQuickAddEquiFax, mQuickAddExperian, mQuickAddTransUnion})
    if (object == bureau && !bureau->isChecked())
    {
      // The form moves on from a box ticked by hand; ticked by Return, the box keeps the focus.
      QSignalBlocker const quiet(bureau);
      bureau->setChecked(true);
      return true;
    }
  // Reached by a ticked bureau or one of the other fields. For example, Return on an unticked
  // Experian box ticks it and stays; a second Return finds it ticked and moves to the next bureau.
  std::pair<QObject*, QWidget*> const nextOf[] = {
      {mQuickAddEquiFax, mQuickAddExperian},         {mQuickAddExperian, mQuickAddTransUnion},
      {mQuickAddTransUnion, mQuickAddAccountType},   {mQuickAddAccountType, mQuickAddCompanyName},
      {mQuickAddCompanyName, mQuickAddAccountNo},    {mQuickAddAccountNo, mQuickAddBalance},
      {mQuickAddBalance, mQuickAddButton}};
  for (auto const& [from, to] : nextOf)
    if (object == from)
    {
      to->setFocus();
      return true;
    }
  return VornInfoPanelBase::eventFilter(object, event);
}

void VornInfoPanel::quickAdd()
{
  // The name is stored in the entry, and makeCreditItemTable later compares it with kBureaus, so
  // the spelling has to agree with that list. The score keys in the record are separate names.
  std::pair<QCheckBox*, char const*> const bureaus[] = {
      {mQuickAddEquiFax, "EquiFax"}, {mQuickAddExperian, "Experian"}, {mQuickAddTransUnion, "Trans Union"}};
  // Makes one entry for each ticked box: two ticked bureaus give two entries that differ only in
  // the bureau. All are made before the clearing below, because quickAdd(bureau) reads the fields
  // again for each.
  for (auto const& [box, bureau] : bureaus)
    if (box->isChecked())
      quickAdd(bureau);
  for (auto const& [box, bureau] : bureaus)
    box->setChecked(false);
  mQuickAddAccountNo->clear();
  mQuickAddAccountType->setCurrentIndex(0);
  mQuickAddBalance->clear();
  mQuickAddCompanyName->clear();
  // Set last, so that the focus ends on the first box whatever the changes above set off, ready
  // for the next item.
  mQuickAddEquiFax->setFocus();
}

void VornInfoPanel::quickAdd(char const* bureau)
{
  xcptref<SmartObject> const entry(new SmartObject());
  {
    // The block ends the write access before the entry is handed to the table.
    xcptref<SmartObject>::WriteAccess const filling(entry);
    filling->setValue(VornHistoryEntry::kAccountNo, TextOf(mQuickAddAccountNo).getConst());
    filling->setValue(VornHistoryEntry::kAccountType, TextOf(mQuickAddAccountType).getConst());
    filling->setValue(VornHistoryEntry::kBalance, TextOf(mQuickAddBalance).getConst());
    filling->setValue(VornHistoryEntry::kBureau, bureau);
    filling->setValue(VornHistoryEntry::kCompanyName, TextOf(mQuickAddCompanyName).getConst());
    filling->setValue(VornHistoryEntry::kReportedDate, PTime().getDate());
  }
  // The entry goes into the table only; it reaches the record when copyVorndataTo next collects
  // the table's entries.
  mHistoryPanel->addEntry(entry);
}

// ---- Notify client ----

void VornInfoPanel::notifyClientClicked()
{
  xcptref<Contact> const contact = mContactInfoDlg->getContact();
  if (contact.isNull())
    return;
  // Both people's tables are reset before the request goes out. The changes are saved later, when
  // the answer makes event() press OK.
  mHistoryPanel->resetActions();
  if (mCoPanel)
    mCoPanel->mHistoryPanel->resetActions();
  SmartTransaction making(SkillSetManager::GetDB());
  // Made from its parts, so that the department's blanks cannot split it into more arguments.
  xcptref<ContactOperation> const operation(new ContactOperation());
  modify(operation)->setName(Operation::kStartProject);
  modify(operation)->setArgument(0, kCreditRepairDepartment);
  xcptref<ContactSpecification> const person(new ContactSpecification());
  modify(person)->setContactID(contactIDOf(contact));
  modify(operation)->setContactSpecification(person);
  xcptref<OperationRequestMessage> const request(new OperationRequestMessage(
      this, kNotifiedEvent, xcptref<SmartObject>(operation), RuzizorEdezivu::kServerSystem, RuzizorEdezivu::kVendor));
  // Success and failure come back as different events, so a refused notification neither presses
  // OK nor closes the window.
  modify(request)->setErrorEvent(kNotifyFailedEvent);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  // Kept so that the destructor can withdraw the answer if the tab goes first.
  mAnsweringRequests.push_back(xcptref<QtRequestMessage>(request));
}

// ---- The record ----

void VornInfoPanel::queueGetDataMsg()
{
  xcptref<Contact> const contact = mContactInfoDlg->getContact();
  if (contact.isNull())
    return;
  // While mPendingRequest is not empty, startSave sends nothing, since the service's data has not
  // arrived yet.
  QueueFetch(this, kRecordEvent, contactIDOf(contact).getConst(), getRootBranchName().getConst(), mPendingRequest);
  // Typing now would be lost when the answer overwrites the fields. The record's arrival enables
  // the tab again.
  setEnabled(false);
}

void VornInfoPanel::copyVorndataFrom(xcptref<SmartObject> record)
{
  ReadPreviousAddress(record, PreviousAddressFields{mPrevAddressLine1, mPrevAddressLine2, mPrevCity, mPrevState, mPrevZip});
  xcptref<SmartObject> const scores = record->getChildWithName(kCreditScore);
  if (!scores.isNull())
  {
    // The box's present value is passed as the fallback, so a score missing from the record leaves
    // its box as it was. Without the scores child, the boxes aren't touched.
    mEquiFaxScore->setValue(CreditRecordValues::Uint16(scores, "EquiFax", uint16_t(mEquiFaxScore->value())));
    mExperianScore->setValue(CreditRecordValues::Uint16(scores, "Experian", uint16_t(mExperianScore->value())));
    mTransUnionScore->setValue(CreditRecordValues::Uint16(scores, "TransUnion", uint16_t(mTransUnionScore->value())));
  }
  mHistoryPanel->copyFrom(record->getChildWithName(kCreditItems));
}

void VornInfoPanel::copyVorndataTo(xcptref<SmartObject> record)
{
  // Fills the snapshot, the copy compared with it, the record to save and the record behind a
  // form. It must depend on the widgets alone, so that unchanged fields give equal results. A
  // field added here needs its reading in copyVorndataFrom too, or saving would overwrite the
  // stored value with whatever the widget started with.
  WritePreviousAddress(record, PreviousAddressFields{mPrevAddressLine1, mPrevAddressLine2, mPrevCity, mPrevState, mPrevZip});
  xcptref<SmartObject> const scores = modify(record)->getChildWithNameNoFail(kCreditScore, nullptr);
  modify(scores)->setValue("EquiFax", uint16_t(mEquiFaxScore->value()));
  modify(scores)->setValue("Experian", uint16_t(mExperianScore->value()));
  modify(scores)->setValue("TransUnion", uint16_t(mTransUnionScore->value()));
  // The items are replaced as a whole, not merged, so an entry deleted from the table leaves the
  // record too.
  ReplaceOrDeleteChild(record, kCreditItems, mHistoryPanel->cloneEntries());
}

void VornInfoPanel::startSave()
{
  try
  {
    xcptref<Contact> const contact = mContactInfoDlg->getContact();
    if (mRecord.isNull())
      mRecord = xcptref<SmartObject>(new SmartObject());
    // What the tab shows now against what it showed when the record arrived: the record itself
    // also holds its name and whatever else the service keeps in it.
    xcptref<SmartObject> const shown(new SmartObject());
    copyVorndataTo(shown);
    // Nothing changed, so no request is sent and mReadyToClose stays as it was. Without a snapshot
    // no record has arrived, and the checks below decide.
    if (!mSnapshot.isNull() && mSnapshot->isDeepClone(shown))
      return;
    // After a failed or unfinished fetch, mRecord lacks what the service holds, and saving it
    // could replace good data with a partial record.
    if (mLoadFailed || !mPendingRequest.isEmpty() || contact.isNull())
      return;
    // The fields go into the fetched record rather than sending the comparison copy, which would
    // drop the parts this tab doesn't show.
    copyVorndataTo(mRecord);
    mContactInfoDlg->logContactAccess(AccessLogEntry::kAccessUpdated, mTabName.getConst());
    mAnsweringRequests.push_back(
        QueueSave(this, kSavedEvent, contactIDOf(contact).getConst(), getRootBranchName().getConst(), mRecord));
    // The window has to wait for the answer: kSavedEvent sets this back to true and asks the
    // window to close again.
    mReadyToClose = false;
  }
  catch (XException const& error)
  {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Save failed"), QString::fromUtf8(error.what()));
    // Passed on after the message, so that the caller also learns the save didn't go through.
    throw;
  }
}

bool VornInfoPanel::event(QEvent* event)
{
  // Answers to this tab's requests arrive as events with these type numbers. The number alone
  // doesn't prove the class, so those that carry data are cast with a check.
  switch (int(event->type()))
  {
  case kRecordEvent:
    if (auto* answer = dynamic_cast<SmartEvent*>(event))
    {
      setEnabled(true);
      mPendingRequest = XString();
      // A null answer means there is no record to show; an empty one takes its place, so the code
      // below and a later save have something to work on.
      mRecord = answer->getObjectRef();
      if (mRecord.isNull())
        mRecord = xcptref<SmartObject>(new SmartObject());
      copyVorndataFrom(mRecord);
      if (mSnapshot.isNull())
        mSnapshot = xcptref<SmartObject>(new SmartObject());
      // Taken from the fields after they were filled, not from the record itself. A score missing
      // from the record, for instance, is written with its box's value both here and in startSave,
      // so it doesn't count as a change.
      copyVorndataTo(mSnapshot);
    }
    break;
  case kSavedEvent:
    mReadyToClose = true;
    mContactInfoDlg->tryToClose();
    break;
  case kRequestFailedEvent:
    if (dynamic_cast<QtErrorEvent*>(event))
      dataLoadingFailed();
    break;
  case kNotifiedEvent:
    // OK pressed for the user: the window saves and closes once every tab is ready.
    mContactInfoDlg->onOKButtonClicked();
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Client Notification Sent"),
                       tr("The client notification has been sent."));
    return true;
  case kNotifyFailedEvent:
    if (auto* failure = dynamic_cast<QtErrorEvent*>(event))
      ModalQuestion::Box(QMessageBox::Warning, this, tr("Notification failed"), failure->getErrorMsg());
    break;
  default:
    break;
  }
  return VornInfoPanelBase::event(event);
}

void VornInfoPanel::dataLoadingFailed()
{
  // Blocks saving in startSave as well as the OK button below, so that fields which never received
  // their data can't be written over the stored record.
  mLoadFailed = true;
  mContactInfoDlg->mOKPushButton->setEnabled(false);
  ModalQuestion::Box(
      QMessageBox::Warning, nullptr, tr("Data Loading Failed"),
      tr("Vesk Office failed to load the client data for this contact\ninto the ") +
          QString::fromUtf8(mTabName.getConst()) +
          tr(" tab. After closing this message box,\nYou should immediately click on the 'X' button in the "
             "upper-right\ncorner of the Contact window to close it.\n\nPlease contact Brantomere Systems and "
             "notify them that\nyou received this message, along with the name of the contact you\nwere "
             "accessing."));
}

// ---- Documents ----

void VornInfoPanel::loadTemplate(char const* templateFile, XString& out)
{
  out = Document::LoadTemplate(kModuleFolder, templateFile);
}

void VornInfoPanel::loadForm(char const* templateFile, XString& out)
{
  XString text;
  loadTemplate(templateFile, text);
  // The steps write the tab's current fields into the copy and its record, so the document shows
  // unsaved edits while the window's contact object isn't the one filled. Both copy methods are
  // virtual, so the co-applicant's tab supplies its own person.
  out = Document::FillForm(
      mContactInfoDlg->getContact(), getRootBranchName().getConst(), text,
      Document::FormSteps{[this](xcptref<Contact> copy) { copyTo(copy); },
                          [this](xcptref<SmartObject> record) { copyVorndataTo(record); }, {},
                          [this](xcptref<Contact> copy, XString& filled) { replaceFormTokens(copy, filled); }});
}

void VornInfoPanel::replaceFormTokens(xcptref<Contact> contact, XString& text)
{
  xcptref<SmartObject> const values(contact);
  Document::ReplaceToken(text, kTodaysDateToken, Document::TodaysDate().getConst());
  Document::ReplaceToken(
      text, kDOBtoken,
      Document::ShortDate(QtDateEdit::GetFromYMD(CreditRecordValues::Date(values, Contact::kBirthDate))).getConst());
  Document::ReplaceToken(text, kMiddleInitialToken,
                         Document::Initial(CreditRecordValues::Text(values, Contact::kMiddleName).getConst()).getConst());
  replaceTermAgreementTokens(text);
  // The member's own contact comes from the resource cache of the workflow centre; without it the
  // letters are signed by nobody rather than not made.
  XString representative;
  if (ResourceCache::IsInitialized())
  {
    XString const contactID = ResourceCache::Get().getContactIDfor(memberName().getConst());
    if (xcptref<Contact> const member = ResourceCache::Get().getContactFor(contactID.getConst()); !member.isNull())
      representative << member->getFirstName() << " " << member->getLastName();
  }
  Document::ReplaceToken(text, kRepresentativeToken, representative.getConst());
  // Letters are made through loadForm, which comes back to this method for each one. The
  // single-letter template must therefore not hold this token: with items to dispute, the two
  // methods would call each other without end.
  if (Stringer::Count(text.getConst(), kLetterAVtoken) > 0)
    replaceLetterTokens(contact, text);
}

void VornInfoPanel::replaceTermAgreementTokens(XString& text)
{
  // Until the co-applicant's tab is linked, this tab stands for both.
  VornInfoPanel const* const other = mCoPanel ? mCoPanel : this;
  auto const field = [](QLineEdit const* edit) { return XString(edit->text().toUtf8().constData()); };
  // Plain tokens take this tab's fields and co-applicant tokens the linked tab's, both read from
  // the widgets, so edits on either tab show before they are saved.
  Document::ReplaceToken(text, kSSNtoken, field(mSSN).getConst());
  Document::ReplaceToken(text, kCoApplicantSSNtoken, field(other->mSSN).getConst());
  Document::ReplaceToken(text, kCellPhoneToken, field(mCellNumber).getConst());
  Document::ReplaceToken(text, kCoApplicantCellPhoneToken, field(other->mCellNumber).getConst());
  Document::ReplaceToken(text, kCoApplicantFirstNameToken, field(other->mFirstName).getConst());
  Document::ReplaceToken(text, kCoApplicantMiddleInitialToken,
                         Document::Initial(field(other->mMiddleName).getConst()).getConst());
  Document::ReplaceToken(text, kCoApplicantLastNameToken, field(other->mLastName).getConst());
  Document::ReplaceToken(text, kCoApplicantHomePhoneToken, field(other->mHomeNumber).getConst());
  Document::ReplaceToken(text, kCoApplicantWorkPhoneToken, field(other->mWorkNumber).getConst());
  Document::ReplaceToken(text, kCoApplicantDOBtoken, shortDateOf(other->mBirthDate).getConst());
}

void VornInfoPanel::replaceLetterTokens(xcptref<Contact> contact, XString& text)
{
  bool first = true;
  for (char const* const* bureau = VornHistoryListViewItem::kBureaus; *bureau; ++bureau)
  {
    XString table;
    makeCreditItemTable(contact, *bureau, table);
    XString letters;
    // A bureau without open items gets no letter, yet its token is still replaced below, by
    // nothing, so no token stays in the document.
    if (!table.isEmpty())
    {
      XString letter;
      loadForm(kBureauLetterTemplate, letter);
      // The table is ready-made RTF and has to go in as markup; the bureau's name is plain text.
      Document::ReplaceTokenWithRtf(letter, kTableToken, table.getConst());
      Document::ReplaceToken(letter, kBureauToken, *bureau);
      // Page breaks stand between letters, not before the first. If only the first and third
      // bureaus have items, the third's letter alone gets one. The space after the control word
      // ends it, so the letter's text can't run into it.
      if (!first)
        letters << " \\page ";
      letters << letter;
      first = false;
    }
    // The full token is the common prefix, the bureau's name and a closing #, so the template has
    // to spell the names as kBureaus does.
    XString token(kLetterAVtoken);
    token << *bureau << "#";
    Document::ReplaceTokenWithRtf(text, token.getConst(), letters.getConst());
  }
}

void VornInfoPanel::makeCreditItemTable(xcptref<Contact> contact, char const* bureau, XString& out)
{
  // The path names the branch inside the contact's custom data, ending for example in
  // "~CoApplicant~CreditItems" on the co-applicant's tab. Without that child, out stays empty,
  // which the caller takes as no letter for this bureau.
  XString path(Composer::kCustomData);
  path << "~" << getRootBranchName() << "~" << kCreditItems;
  xcptref<SmartObject> const items = contact->getChildWithName(path.getConst());
  if (items.isNull())
    return;
  for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();)
  {
    // Taking the item also moves the iterator on, so the continue below can't stay on the same
    // item.
    xcptref<SmartObject> const item = it.next(nullptr);
    // A row needs this bureau, no resolved date and an action other than "No Action" in any letter
    // case. An item with resolved date 0 and action "Other" is listed; the same item with a date
    // is left out.
    if (CreditRecordValues::Text(item, VornHistoryEntry::kBureau) != bureau ||
        CreditRecordValues::Date(item, VornHistoryEntry::kResolvedDate) != 0 ||
        qstricmp(CreditRecordValues::Text(item, VornHistoryEntry::kAction).getConst(), "No Action") == 0)
      continue;
    out << makeCreditItemRow(item);
  }
}

XString VornInfoPanel::makeCreditItemRow(xcptref<SmartObject> item)
{
  // The values are escaped for RTF in a copy, so the item itself keeps its plain text.
  xcptref<SmartObject> const copy = item->deepClone(true);
  Document::EscapeValues(copy);
  XString row;
  loadTemplate(kCreditItemRowTemplate, row);
  // For "Other", the comments say what is asked. This must come before replaceTokens, which would
  // fill the token with the word "Other". The comments were escaped with the rest of the copy, so
  // they go in as RTF.
  if (CreditRecordValues::Text(copy, VornHistoryEntry::kAction) == "Other")
    Document::ReplaceTokenWithRtf(row, "#Action#", CreditRecordValues::Text(copy, VornHistoryEntry::kComments).getConst());
  copy->replaceTokens(row);
  modify(copy)->shatter();
  // Clears the tokens whose values the item lacks: without a balance, "#Balance#" would otherwise
  // be printed as it stands.
  for (char const* token : kItemRowTokens)
    Document::ReplaceTokenWithRtf(row, token, "");
  return row;
}

void VornInfoPanel::generateForm(char const* templateFile, char const* verb)
{
  XString text;
  loadForm(templateFile, text);
  XString const path = Document::WriteDocument(text);
  // Only "printto" names a printer, the virtual one whose output goes into the digital files;
  // "open" and "print" pass none.
  bool const virtualPrinter = qstrcmp(verb, "printto") == 0;
  Document::Hand(path.getConst(), verb, virtualPrinter ? DigitalFilePrinter::kPrinterName : nullptr);
}

void VornInfoPanel::runCommand(char const* templateFile, char const* verb)
{
  Document::RunCommand(this, [&] { generateForm(templateFile, verb); });
}

void VornInfoPanel::previewLetters()
{
  runCommand(kBureauLettersTemplate, "open");
}

void VornInfoPanel::previewDeclination()
{
  runCommand(kDeclinationTemplate, "open");
}

void VornInfoPanel::previewClientTermAgreement()
{
  runCommand(kTermAgreementTemplate, "open");
}

void VornInfoPanel::startCapture(char const* templateFile, char const* title)
{
  // Kept in members because the later steps run from signals, long after this call has returned.
  mLetterTemplate = templateFile;
  mLetterTitle = title;
  Document::RunCommand(this, [this] {
    captureAndPrintLetterStep(1);
    // The agreement goes into another folder, which step 1 doesn't prepare; step 1 returns at once
    // for it, and step 2 is started here instead of by the signal.
    if (mLetterTemplate == kTermAgreementTemplate)
      captureAndPrintLetterStep(2);
  });
}

void VornInfoPanel::printLetters()
{
  startCapture(kBureauLettersTemplate, "");
}

void VornInfoPanel::printDeclination()
{
  startCapture(kDeclinationTemplate, " Declination");
}

void VornInfoPanel::printClientTermAgreement()
{
  startCapture(kTermAgreementTemplate, " Client Term Agreement");
}

void VornInfoPanel::captureLetterStep2()
{
  Document::RunCommand(this, [this] { captureAndPrintLetterStep(2); });
}

void VornInfoPanel::captureLetterStep3()
{
  Document::RunCommand(this, [this] { captureAndPrintLetterStep(3); });
}

void VornInfoPanel::captureAndPrintLetterStep(unsigned char step)
{
  xcptref<Contact> const contact = mContactInfoDlg->getContact();
  if (contact.isNull())
    return;
  XString const contactID = contactIDOf(contact);
  XString const member = memberName();
  ContactDigitalFileDlg* const files = mContactInfoDlg->getDigitalFilePanel();
  if (!files)
    return;
  // An applicant's declination might be named "Applicant Declination, 01-31-05.pdf"; the bureau
  // letters have an empty title and go without the middle part. Step 3 finds the item copied in
  // step 2 by this name, so the steps have to build it alike.
  XString itemName = getRootBranchName();
  itemName << mLetterTitle << ", " << PTime().toString("%m-%d-%y", PTime::kDefaultMaxDateStringLen);
  FileFP::SetExtension(itemName, "pdf");
  bool const agreement = mLetterTemplate == kTermAgreementTemplate;
  char const* const folder = agreement ? DigitalItem::kPrivateClientSite : kClientFilesFolder;
  DigitalFilePath const target(contactID.getConst(), folder, itemName.getConst());

  if (step == 1)
  {
    if (agreement)
      return;
    // Connected before the selections below, so that a load they cause isn't missed. The unique
    // connection keeps a repeated print command from running step 2 twice for one signal.
    connect(files, &DigitalFileDlg::foldersLoaded, this, &VornInfoPanel::captureLetterStep2, Qt::UniqueConnection);
    files->mDigitalFileTreeView->selectItemWithText(DigitalItem::kDigitalFileRoot, 0, nullptr);
    // Not finding the folder under the root means it has to be made; the padlock comes after, as
    // it needs the folder. Step 2 follows when the panel reports its folders loaded.
    if (!files->mDigitalFileTreeView->selectItemWithText(kClientFilesFolder, 0, nullptr))
    {
      SmartManager& db = SkillSetManager::GetDB();
      DigitalFileAPI api(db, member.getConst(), MemberProfile::GetMemberPassword(db, member.getConst(), true).getConst());
      api.createDigitalFileFolder(contactID.getConst(), kClientFilesFolder, 0);
      api.applyPadlockTo(contactID.getConst(), kClientFilesFolder, kClientFilesPadlock);
    }
    return;
  }
  if (step == 2)
  {
    // If the folder isn't in the tree yet, the connection stays, and the next foldersLoaded tries
    // again.
    if (!files->mDigitalFileTreeView->selectItemWithText(folder, 0, nullptr))
      return;
    // Drops the file panel's connections to this tab, so that the next load runs step 3 and not
    // step 2 again.
    disconnect(files, nullptr, this, nullptr);
    connect(files, &DigitalFileDlg::foldersLoaded, this, &VornInfoPanel::captureLetterStep3, Qt::UniqueConnection);
    XString templates(DefaultContact::kTemplates);
    templates << "~" << DigitalFolder::kNewDigitalItems;
    DigitalFilePath const source(Contact::kDefaultContact, templates.getConst(), kScannedDocument);
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<ChangeItemMessage> const copy(new ChangeItemMessage(this, kCopiedEvent));
    modify(copy)->addressToSelf();
    // Copies a template item of the default contact under the new name, giving the printed pages
    // an item to go into.
    modify(copy)->copyItem(source, target);
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(copy));
    // Kept for withdrawal by the destructor. event() has no case for the copy's answer; step 3
    // waits for foldersLoaded instead.
    mAnsweringRequests.push_back(xcptref<QtRequestMessage>(copy));
    return;
  }
  // The copy may not be listed yet; the connection then stays and a later load tries again.
  if (!files->mDigitalFileListView->selectItemWithText(itemName.getConst(), 0, nullptr))
    return;
  disconnect(files, nullptr, this, nullptr);
  // The target has to be set before the document goes to the virtual printer, so that its pages
  // land in the item selected above.
  DigitalFilePrinter::Get().overrideScanTarget(files);
  generateForm(mLetterTemplate.getConst(), "printto");
  // The bureau letters are also printed on paper, from a document filled anew; the declination and
  // the agreement are only captured.
  if (mLetterTemplate == kBureauLettersTemplate)
    generateForm(mLetterTemplate.getConst(), "print");
}
