#pragma once
#include "plugins/creditinfo-a/VornInfoPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "plugins/creditinfo-common/CreditRecordParts.h"
#include "utility/XString.h"

#include <vector>
#endif

class Contact;
class ContactInfoDlg;
class GeneralInfoPanel;
class QtRequestMessage;
class SmartObject;
class VornHistoryPanel;

// The Vorn credit-repair tab of one applicant. It keeps the applicant's credit-repair record as a
// branch of the contact's custom data on the service: fetched when the window opens (the tab is
// disabled until it arrives), shown in the tab and its history panel, and saved with the window
// unless nothing changed. It fills the bureau letters, the declination letter and the client term
// agreement from the module's templates and opens or prints them, capturing printed ones as PDF
// items of the contact's digital file. It keeps its identification, phones and current address in
// step with the General tab, adds credit items from its quick-add row, and notifies the client that
// the credit repair has begun.
//
// Custom events: 1000 a request failed, 1002 the record, 1003 the record was saved, 1004 the
// capture's copy of the scan item was made, 1005 the client was notified, 1006 notifying failed.
class VornInfoPanel : public VornInfoPanelBase
{
  Q_OBJECT

public:
  static constexpr int kRequestFailedEvent = 1000;
  static constexpr int kRecordEvent = 1002;
  static constexpr int kSavedEvent = 1003;
  static constexpr int kCopiedEvent = 1004;
  static constexpr int kNotifiedEvent = 1005;
  static constexpr int kNotifyFailedEvent = 1006;
  // The firm's credit-repair department on the contact centre, whose project notify client starts.
  static constexpr char const* kCreditRepairDepartment = "Departments~Vorn~Credit Repair";

  static constexpr char const* kModuleFolder = "Yelvane";
  static constexpr char const* kTodaysDateToken = "#TodaysDate#";
  static constexpr char const* kDOBtoken = "#DOB#";
  static constexpr char const* kMiddleInitialToken = "#MiddleInitial#";
  static constexpr char const* kRepresentativeToken = "#Representative#";
  static constexpr char const* kSSNtoken = "#SSN#";
  static constexpr char const* kCellPhoneToken = "#CellPhone#";
  static constexpr char const* kCoApplicantFirstNameToken = "#CoApplicantFirstName#";
  static constexpr char const* kCoApplicantLastNameToken = "#CoApplicantLastName#";
  static constexpr char const* kCoApplicantSSNtoken = "#CoApplicantSSN#";
  static constexpr char const* kCoApplicantHomePhoneToken = "#CoApplicantHomePhone#";
  static constexpr char const* kCoApplicantWorkPhoneToken = "#CoApplicantWorkPhone#";
  static constexpr char const* kCoApplicantCellPhoneToken = "#CoApplicantCellPhone#";
  static constexpr char const* kCoApplicantMiddleInitialToken = "#CoApplicantMiddleInitial#";
  static constexpr char const* kCoApplicantDOBtoken = "#CoApplicantDOB#";
  static constexpr char const* kLetterAVtoken = "#Letter:";
  static constexpr char const* kTableToken = "#Table#";
  static constexpr char const* kBureauToken = "#Bureau#";
  static constexpr char const* kClientFilesFolder = "Client Files";
  static constexpr char const* kScannedDocument = "Scanned_Document.pdf";
  static constexpr unsigned long kClientFilesPadlock = 105;

  VornInfoPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl);
  ~VornInfoPanel() override;

  // Makes the history panel and, for a stored contact, shows it and fetches its record.
  virtual void initialize();
  void setCoPanel(VornInfoPanel* panel) { mCoPanel = panel; }
  void setTabName(char const* label) { mTabName = label; }
  virtual XString getRootBranchName();
  bool isReadyToClose() const { return mReadyToClose; }
  VornHistoryPanel* historyPanel() const { return mHistoryPanel; }

  // The contact's identification, phones and home into the tab.
  void copyFrom(xcptref<Contact> contact);
  // The tab's fields into the General tab's.
  void copyTo(GeneralInfoPanel& panel);
  // The tab's fields, through the General tab, into the contact.
  virtual void copyTo(xcptref<Contact> contact);
  virtual void copyVorndataFrom(xcptref<SmartObject> record);
  virtual void copyVorndataTo(xcptref<SmartObject> record);
  // Sends the record when it changed since it was shown; the window closes once it is saved.
  virtual void startSave();

  // Fills the template and hands it to the desktop: "open", "print" or "printto" (the service's
  // virtual printer).
  void generateForm(char const* templateFile, char const* verb);
  virtual void replaceTermAgreementTokens(XString& text);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;

public slots:
  virtual void captureLetterStep2();
  virtual void captureLetterStep3();
  // The General tab's fields into the tab's.
  virtual void copyFromGeneralInfoPanel();
  virtual void gainFocus(QWidget* previous, QWidget* current);
  virtual void loseFocus(QWidget* previous, QWidget* current);
  void notifyClientClicked() override;
  // One item per ticked bureau, dated today; the row is emptied for the next.
  void quickAdd() override;
  void previewClientTermAgreement() override;
  void previewDeclination() override;
  void previewLetters() override;
  void printClientTermAgreement() override;
  void printDeclination() override;
  void printLetters() override;

protected:
  void queueGetDataMsg();
  void copyGeneralInfoFrom(xcptref<Contact> contact);
  void copyHomeInfoFrom(xcptref<Contact> contact);
  void createHistoryPanel();
  void initQuickAdd();
  void quickAdd(char const* bureau);

  void loadForm(char const* templateFile, XString& out);
  void loadTemplate(char const* templateFile, XString& out);
  void replaceFormTokens(xcptref<Contact> contact, XString& text);
  void replaceLetterTokens(xcptref<Contact> contact, XString& text);
  void makeCreditItemTable(xcptref<Contact> contact, char const* bureau, XString& out);
  XString makeCreditItemRow(xcptref<SmartObject> item);
  void captureAndPrintLetterStep(unsigned char step);
  // A command's document, or the reason it could not be made in a box.
  void runCommand(char const* templateFile, char const* verb);
  void startCapture(char const* templateFile, char const* title);

  xcptref<SmartObject> mRecord;
  XString mPendingRequest;
  xcptref<SmartObject> mSnapshot;
  bool mLoadFailed = false;
  bool mReadyToClose = true;
  VornInfoPanel* mCoPanel = nullptr;
  VornHistoryPanel* mHistoryPanel = nullptr;
  ContactInfoDlg* mContactInfoDlg;
  XString mTabName;
  XString mLetterTemplate;
  XString mLetterTitle;
  // The save, copy and notify requests queued, whose answers are withdrawn when the panel goes.
  std::vector<xcptref<QtRequestMessage>> mAnsweringRequests;

private:
  CreditRecordParts::ApplicantFields applicantFields() const;
  void dataLoadingFailed();
};
