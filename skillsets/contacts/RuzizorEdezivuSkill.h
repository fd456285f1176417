#pragma once
// The contact manager skill set, the module Callowin: it starts the office data when it adds its
// tab, the contact manager page, and turns the contact data's notifications into events for the
// page. Loaded from "skillsets/VSK/RuzizorEdezivu/libskillsetRuzizorEdezivu.so" beside the
// program, whose dependency file asks for a member account.
#include "contacts/CMimportPlugins.h"
#include "controls/PagePoster.h"
#include "documents/transfer/VeskofficeSkillSet.h"
#include "objects/model/xcptref.h"
#include "utility/XObject.h"

#include <memory>

class Contact;
class ContactInfoDlg;
class DeviceDetector;
class ContactOperator;
class XStringList;
class QAction;
class QLabel;
class RuzizorEdezivuDlg;

// An XObject, so that the contact data's callback lists can call it.
class RuzizorEdezivuSkill : public VeskofficeSkillSet, public XObject
{
public:
  // The name by which other skill sets find this one.
  static char const* const kName;
  static char const* const kOpenDigitalFile;
  static char const* const kPrintDigitalItem;
  static char const* const kDigitalItem;

  RuzizorEdezivuSkill();

  // Starts the office data, the report overseer and the send windows' registry, makes the page and
  // its operator, puts it among the tabs (after the getting-started, binder and document tabs,
  // before the workflow, performance, messenger, resource, marketplace and composer tabs), starts
  // its search, loads the import and info plug-ins, asks for the project templates, takes a key
  // drive's key and starts the plug-ins' scheduled imports.
  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override;
  // Null before addTabbedPage.
  RuzizorEdezivuDlg* getDlg();
  // A new contact window for the contact (a null one for a new contact), not shown, deleted when
  // it closes; its document search goes to the page.
  ContactInfoDlg* showContactInfo(xcptref<Contact> contact);
  // Every notice for the page goes through it; the page opens and closes it.
  PagePoster& poster() { return mPoster; }

  // Null until the account information is stored; made once, refilled by refreshMenu.
  QMenu* createMenu() override;
  QMenu* getSkillMenu() { return mSkillMenu; }
  void refreshMenu();
  QAction* getOutlookItem() { return mOutlookItem; }
  void setAccountInfoAvailable(bool available) { mAccountInfoAvailable = available; }
  // Takes the key of a plugged-in key drive; a key other than the one held only when the member
  // agrees. False when no drive holds a key.
  bool lookForEncryptionKey();
  void onNowCheckedOutEnabled();
  // Asks each import plug-in named in the member's "RuzizorEdezivu~Plugins" profile branch to
  // schedule its imports; a name that no loaded plug-in has is logged and skipped.
  void launchPlugins();
  // The key drives' callbacks: the drive's mount point as UTF-8 text.
  void deviceArrived(void const* mountPoint);
  void deviceRemoved(void const* mountPoint);

  void handleEvent(Event event, void const* data) override;
  // A second copy's command line: contact prompts, the private client site, the key file, then
  // opening or printing a digital item, or the operator's operation.
  bool handleMessage(char const* message) override;
  bool processAction(Action action, void const* data) override;
  void updateStatusBar(QStatusBar* bar) override;
  void updateTrayIcon(TrayIcon&) override {}
  bool allPagesAdded() const { return mAllPagesAdded; }

  // The workflow windows (RuzizorEdezivuSkillWorkflow.cpp). The contact windows' project callback;
  // the data is an XString2XStringMap. Without a "ViewProject" value it maps contact identifiers to
  // names and opens the start-project dialog for them, which takes the map over (freed here when
  // there is no workflow inbox). With one, a project identifier, ":" and the member's rights (0 to
  // 255), it opens that project's details and the map stays the caller's; a value of another form
  // opens nothing.
  void viewProject(void const* contacts);
  // A project identifier and rights from a "ViewProject" value; false for a value of another form.
  static bool SplitViewProject(QString const& value, QString& projectID, unsigned char& rights);

protected:
  // Leaves the contact data's lists and ends the office data that the tab started.
  ~RuzizorEdezivuSkill() override;

  // Run by the contact data on the thread that stored the update: they only post to the page.
  void updateGUI(void const* collectionID);
  void updateQueryGUI(void const*);
  // Run on the GUI thread once the account links stored the member's account information.
  void onAccountInfoStored(void const*);
  void previewPCS(XStringList& parameters);
  // May rewrite the message and the parameters: "--promptForContact" becomes "--contactID <id>".
  void promptForContact(XStringList& parameters, XString& message);
  void promptForNewContact(XStringList& parameters, XString& message);
  // "--encryptionKey <file>": the key of a key file, held only when the member agrees to a change.
  void takeKeyFromFile(XString const& path);
  // Holds the key; one that differs from the key held only when the member agrees. False when
  // the member keeps the old key.
  bool takeKey(XString const& key);
  // The exit check: lists the files still open in outside programs; true (the exit is vetoed)
  // when the member cancels.
  bool openFilesVetoExit();
  // "--showContactReport": the report that the line names, without the report dialog; before the
  // tab is added (no office data to ask) only a log line.
  void showContactReport(XStringList& parameters);

private:
  void postToPage(int eventType);

  PagePoster mPoster;
  bool mAccountInfoAvailable = false;
  QMenu* mSkillMenu = nullptr;
  std::unique_ptr<DeviceDetector> mDeviceDetector;
  QAction* mNowCheckedOutItem = nullptr;
  bool mAllPagesAdded = false;
  QLabel* mKeyLabel = nullptr;
  QAction* mOutlookItem = nullptr;
  CMimportPlugins mImportPlugins;
  std::unique_ptr<ContactOperator> mOperator;
};
