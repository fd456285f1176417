#pragma once
// ContactInfoDlg: the window in which a member sees and edits one contact: page 0 the General
// tab, page 1 the contact's digital file, then the pages of the info plug-ins. It saves the General
// tab on the way to the digital file and on OK, asks the info plug-ins whether they are ready
// before it closes, keeps its sticky label in step with the contact's colour and the member's
// label formats, and logs viewed and updated tabs in the contact's access log when the account
// has access logging on.
//
// Custom event: 1002 the member's label formats changed (posted from any thread).
#include "contacts/ContactInfoDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/AccessLogEntry.h"
#endif

#include <QColor>

class ContactDigitalFileDlg;
class QScrollArea;
class QShowEvent;
class GeneralInfoPanel;

class ContactInfoDlg : public ContactInfoDlgBase
{
  Q_OBJECT

public:
  static constexpr int kStickyLabelUpdatedEvent = 1002;

  using CallbackMethod = void (XObject::*)(void const*);

  // A null contact opens the window for a contact that the General tab creates on its first save.
  // The callback (object and method) starts a workflow project for the contact; see
  // ContactDigitalFileDlg.
  explicit ContactInfoDlg(xcptref<Contact> contact = xcptref<Contact>(), void* callbackObject = nullptr,
                          CallbackMethod callbackMethod = nullptr, QWidget* parent = nullptr,
                          char const* name = nullptr, bool modal = false, Qt::WindowFlags flags = {});
  ~ContactInfoDlg() override;

  // The window's contact; while it holds none, the General tab's (null for one not yet made).
  xcptref<Contact> getContact() const;
  GeneralInfoPanel& getGeneralInfoPanel() { return *mGeneralInfoPanel; }
  ContactDigitalFileDlg* getDigitalFilePanel() const { return mDigitalFilePanel; }
  QColor getStickyLabelColor() const;
  bool isGeneralInfoPanelActive() const;
  void setReadyToClose(bool ready) { mReadyToClose = ready; }
  // Closes the window when OK was the member's last step and every info plug-in is ready.
  void tryToClose();
  // Queues an entry of the contact's access log; nothing without a contact or without access
  // logging on the member's account.
  void logContactAccess(AccessLogEntry::AccessType type, char const* tabName);

  bool event(QEvent* event) override;
  void show();

signals:
  void gainFocus(QWidget* oldPage, QWidget* newPage);
  void loseFocus(QWidget* oldPage, QWidget* newPage);
  void searchDigitalFile(char const* contactID);

public slots:
  void OnStickyLabelClicked() override;
  void onHelpButtonClicked() override;
  void onOKButtonClicked() override;
  void onTabWidgetCurrentChanged(QWidget* page) override;
  void onCancelButtonClicked() override;
  void onDocSearch() override;
  virtual void updateStickyLabel();
  virtual void updateStickyLabelAndColor(QColor color, bool colorChanged);

protected:
  // Runs on the thread that fetched the member's contact options: only posts the event.
  void onStickyLabelChanged(void const* argument);
  void showEvent(QShowEvent* event) override;

private:
  static CallbackMethod stickyLabelCallBack();
  void setLabelColor(QColor const& color);
  void fitGeneralPage(QSize const& page);
  void moveToDigitalFile();
  void dockDigitalFileToolBars();
  QString currentTabLabel() const;
  // The contact's identifier (its object's name); empty without a contact.
  QString contactID() const;

  QWidget* mCurrentPage = nullptr;
  ContactDigitalFileDlg* mDigitalFilePanel = nullptr;
  xcptref<Contact> mContact;
  GeneralInfoPanel* mGeneralInfoPanel = nullptr;
  // The General tab's page, which holds the panel.
  QScrollArea* mGeneralScroll = nullptr;
  bool mFitGeneralPageOnShow = true;
  CallbackMethod mCallbackMethod;
  void* mCallbackObject;
  bool mReadyToClose = true;
};
