#pragma once
#include "plugins/creditinfo-b/MirefoldInfoPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "plugins/creditinfo-common/CreditRecordParts.h"
#include "utility/XString.h"

#include <vector>
#endif

class Contact;
class ContactInfoDlg;
class GetCustomDataMessage;
class MirefoldHistoryPanel;
class QtRequestMessage;
class SmartObject;

// The Mirefold credit-repair tab of a customer. It keeps the customer's record ("Mirefold" in the
// contact's custom data on the service): fetched when the window opens (the tab is disabled until
// it arrives), shown with its master-delete history, and saved with the window. It fills the
// customer term agreement and the master delete form from the module's templates and opens or
// prints them. A failed fetch or save is reported with the service's reason.
//
// Custom events: 1000 the record, or a failed request; 1001 the record was saved.
class MirefoldInfoPanel : public MirefoldInfoPanelBase
{
  Q_OBJECT

public:
  static constexpr int kRecordEvent = 1000;
  static constexpr int kSavedEvent = 1001;
  static constexpr char const* kRootBranchName = "Mirefold";
  static constexpr char const* kModuleFolder = "Dunmere";

  MirefoldInfoPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl);
  ~MirefoldInfoPanel() override;

  bool isReadyToClose() const { return mReadyToClose; }
  MirefoldHistoryPanel* historyPanel() const { return mHistoryPanel; }

  void copyFrom(xcptref<Contact> contact);
  void copyMirefoldDataFrom(xcptref<SmartObject> record);
  void copyMirefoldDataTo(xcptref<SmartObject> record);
  // Sends the record once it was loaded (or for a contact new to the window); the window closes
  // once it is saved.
  void startSave();
  // Fills the template and hands it to the desktop: "open" or "print".
  void generateForm(char const* templateFile, char const* verb);

  bool event(QEvent* event) override;

public slots:
  virtual void copyFromGeneralInfoPanel();
  virtual void copyToGeneralInfoPanel();
  // Entering the tab takes the General tab's fields, leaving it gives them back.
  virtual void gainFocus(QWidget* previous, QWidget* current);
  virtual void loseFocus(QWidget* previous, QWidget* current);
  void printAgreement() override;
  void previewAgreement() override;
  void setupDateChanged(QDate const& date) override;

protected:
  void copyGeneralInfoFrom(xcptref<Contact> contact);
  void copyHomeInfoFrom(xcptref<Contact> contact);
  void loadForm(char const* templateFile, XString& out);
  void loadTemplate(char const* templateFile, XString& out);
  void replaceFormTokens(xcptref<Contact> contact, XString& text);
  void replacePreviousAddressRowToken(XString& text);
  void makeMasterDeleteTable(xcptref<Contact> contact, char const* bureau, XString& out);
  XString makeMasterDeleteRow(xcptref<SmartObject> item);

  xcptref<SmartObject> mRecord;
  xcptref<GetCustomDataMessage> mPendingRequest;
  bool mLoadFailed = false;
  bool mReadyToClose = true;
  MirefoldHistoryPanel* mHistoryPanel = nullptr;
  ContactInfoDlg* mContactInfoDlg;
  // The saves queued, whose answers are withdrawn when the panel goes.
  std::vector<xcptref<QtRequestMessage>> mSaveRequests;

private:
  CreditRecordParts::ApplicantFields applicantFields() const;
  void answered(QEvent* event);
};
