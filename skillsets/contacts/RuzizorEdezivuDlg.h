#pragma once
// The contact manager page: the tab of the contact manager skill set, hosting the contact list
// panel. Its search runs on the collection named after the page; the notifications of the data
// layer, which come on worker threads, reach it as posted events through the skill set's poster,
// which the destructor closes first, and are handled on the GUI thread. The commands work on the
// contacts selected in the list; the account-executive button searches by executive.
//
// Events: 1000 an error to show, 1001 the summary of a document to open, 1002 the account
// executives (AccountExecutivesEvent), 1003 and 1004 a contact window to show on its digital file
// or General tab, 1006 a printed item's answer, 1007 the resource cache changed, 1009 a
// start-project request (its text freed), 1010 the connection changed, 1011 the page's contacts and
// 1012 the contact queries were stored, 1013 the account's storage is used up.
//
// Built, the page offers once to save the checked-out copies that a program changed in an earlier
// run that ended before they were saved back ("UnsavedFileList").
#include "contacts/RuzizorEdezivuDlgBase.h"
// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

#include <QColor>
#include <QList>

#include <memory>
#include <vector>

class Contact;
class ContactCentreAPI;
class ContactInfoDlg;
class ContactListPanel;
class EncryptionKeyDlg;
class FindDlg;
struct OpenFileRecord;
class QMenu;
class QTabWidget;
class QToolButton;
class RuzizorEdezivuSkill;
class SmartObject;

class RuzizorEdezivuDlg : public RuzizorEdezivuDlgBase
{
  Q_OBJECT

public:
  static constexpr int kErrorEvent = 1000;
  static constexpr int kAccountExecutivesEvent = 1002;
  static constexpr int kShowDigitalFileEvent = 1003;
  static constexpr int kShowGeneralTabEvent = 1004;
  static constexpr int kPrintDigitalItemEvent = 1006;
  static constexpr int kResourceCacheEvent = 1007;
  static constexpr int kStartProjectEvent = 1009;
  static constexpr int kConnectionEvent = 1010;
  static constexpr int kContactsUpdatedEvent = 1011;
  static constexpr int kQueriesUpdatedEvent = 1012;
  static constexpr int kUsageExceededEvent = 1013;
  static char const* const kAcctExecButtonName;
  static char const* const kAccountExecutiveQuery;

  RuzizorEdezivuDlg(RuzizorEdezivuSkill& skill, QTabWidget* tabs);
  // Closes the poster and leaves every list first, then ends the outbox, whose worker is the last
  // to post to the page.
  ~RuzizorEdezivuDlg() override;

  // Fetches the contact options and queries again and starts the member's stored search (by
  // default the last names, all of them), storing the default when none is stored.
  void displayQueriesAndContacts();
  void handleFind(FindDlg* dlg);
  void registerSystemCallbacks();
  void unregisterSystemCallbacks();
  void updateToolbars();
  ContactListPanel* getContactListPanel() { return mContactListPanel; }
  QMenu* getAcctExecMenu() { return mAcctExecMenu; }
  // The key dialog of the create and copy commands while it runs, else null.
  EncryptionKeyDlg* getEncryptionKeyDlg() { return mEncryptionKeyDlg; }

public slots:
  void onAcctExecClicked();
  void onAcctExecClicked(int id);
  void onAddClicked() override;
  void onContactListViewDoubleClicked(LegacyListViewItem* item) override;
  void onContactListViewContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void onDeleteClicked() override;
  void onDigitalFileClicked() override;
  void onEditClicked() override;
  void onEmailClicked() override;
  void onHelpClicked() override;
  void onNewContactNoteClicked() override;
  void onPrivateClientSiteClicked() override;
  void onSetAccountExecutive();
  // The commands of the skill set's menu.
  void onCreateEncryptionKey() override;
  void onRemasterEncryptionKey() override;
  void onCopyEncryptionKey() override;
  void onEditDefaultDigitalFile();
  void onImportClicked() override;
  void onNowCheckedOutEnabled();
  void onEnableOutlookIntegration() override;

public:
  // Starting projects (RuzizorEdezivuDlgProjects.cpp). The text of a start request (1009) is a
  // parameter, "=", and a contact's value; both trimmed, a later "=" staying in the value.
  static void SplitStartRequest(QString const& text, QString& parameter, QString& value);
  // Opens the start-project dialog for that one contact, or brings an open one forward.
  void startProjectsFor(QString const& text);

public slots:
  // Projects for the selected contacts; the contact report of the selected contacts; the
  // document search over their digital files (every file without a selection), or over one.
  void onStartProjectClicked() override;
  void onReportClicked() override;
  void onDocSearch();
  void searchDigitalFile(char const* contactID);

public:
  // Arranges for the Outlook modules to be deleted at the next start of the system and
  // unregisters the add-in; true.
  bool removeOutlookPlugin();

protected:
  // Starts the installer helper in the folder above the program's folder; false, after a box,
  // when it cannot be found or started.
  bool spawnOutlookPlugin();

protected:
  bool event(QEvent* e) override;
  void initialize();
  void updateCmdUI() override;
  void updateContactList();

  // Callbacks of the data layer, on the thread that made the change: they only read and post.
  void onConnectAttribsChanged(void const*);
  void onContactChanged(void const* contact);
  void onItemEncryptionFailed(void const* text);
  void resourceCacheChanged(void const*);
  void warnUsageLimitExceeded(void const*);
  void onAcctExecsChanged(void const* text);

  void updateAccountExecutives(QEvent* e);
  void onAcctExecClicked(char const* name);

  // The open contact window of the contact, else a new one from the skill set (not shown); null
  // for a null contact.
  ContactInfoDlg* getContactInfoDlg(xcptref<Contact> contact);
  void showContactInfo(QEvent* e);
  void showContactInfo(xcptref<Contact> contact, int page);
  void showContactInfo(xcptref<Contact> contact, char const* tabLabel);
  void openDigitalFile(QString const& contactID);

  // Asks which of the copies changed in an earlier run to save into their contacts' files, saves
  // those, releases the rest, and leaves in the list only the records whose save or release
  // failed. A failing record shows its box and the next one follows; the page is built whatever
  // happens. Nothing is asked while the "Now Checked Out" window keeps the copies.
  void checkUnsavedFileList();

private:
  // The records still to be tried at the next start.
  QList<OpenFileRecord> recoverUnsavedFiles(QList<OpenFileRecord> const& records);

  struct SelectedContact
  {
    XString id;
    XString name;  // formatted
  };
  // What the commands read of the selected rows' summaries, in list order.
  std::vector<SelectedContact> selectedContacts();
  void postToPage(QEvent* e);
  void firstResourceEvent();
  bool isOnline() const;

  // Runs the key dialog in the state as the open key dialog; true when it was accepted.
  bool runOpenKeyDialog(int state);

  QMenu* mAcctExecMenu = nullptr;
  EncryptionKeyDlg* mEncryptionKeyDlg = nullptr;
  QToolButton* mAcctExecButton = nullptr;
  ContactListPanel* mContactListPanel = nullptr;
  std::unique_ptr<ContactCentreAPI> mContactCentre;
  bool mFirstResourceEvent = true;
  // A member outside the firm's organisation: the page stays dark with the list's note.
  bool mWithoutOrganisation = false;
  QColor mOnlineListColor;
  RuzizorEdezivuSkill& mSkill;
};
