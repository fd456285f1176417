#pragma once
// WexleyPlugin: the contact manager's import plug-in for Outlook. It adds "Outlook Integration
// &Setup" to the contact manager's menu, runs a full import of the synchronised Outlook folders'
// contacts, and applies the updates that the Outlook add-in records in the shared sync records:
// each becomes an add, change or delete request to the contact centre, once per account. The
// database watcher wakes it when the add-in toggles the records' change flag.
//
// One pass of update processing runs at a time: a pass asked for while one runs (from the
// watcher's task or from the GUI thread) runs once more after it.
// Qt first: moc reads the library headers that the others bring otherwise.
#include <QObject>
#include <QAction>
#include <QPointer>

#include "contacts/CMimportPlugin.h"

#include "objects/model/xcptref.h"
#include "utility/XObject.h"
#include "utility/XString.h"

#include <atomic>
#include <mutex>

class ContactCentreAPI;
class OutlookFolder;
class SmartManager;
class SmartObject;

class WexleyPlugin : public QObject, public XObject, public CMimportPlugin
{
  Q_OBJECT

public:
  static char const* const kDescription;
  static char const* const kName;
  static char const* const kVendor;
  static char const* const kSetupItem;
  static char const* const kEmailIndex;

  WexleyPlugin();
  // Withdraws the watch and waits for a pass of the watcher's to end.
  ~WexleyPlugin() override;
  WexleyPlugin(WexleyPlugin const&) = delete;
  WexleyPlugin& operator=(WexleyPlugin const&) = delete;

  void execute() override;
  // itemID is the place of the host's "Enable Outlook Integration" among the menu's actions.
  void refreshMenu(QMenu* menu, int itemID, bool add) override;

  QAction* getSetupItem() const { return mSetupItem; }
  char const* getMemberName() const { return mMemberName.getConst(); }

  // One pass over the member's folders; the watcher's callback too.
  void processUpdates(void const* unused);

public slots:
  void onOutlookIntegrationSetup();

protected:
  void processUpdatesFor(xcptref<OutlookFolder> folder);
  void importContacts() const;
  void setOptions();

private:
  void onePass();
  void watchAgain();
  // Runs the set-up dialog; when accepted, checks the host's item, imports and processes.
  void runSetup(char const* memberName);
  QAction* hostItem() const;

  XString mMemberName;
  QMenu* mMenu = nullptr;
  int mItemID = 0;
  ContactCentreAPI* mContactCentre = nullptr;
  // The host's menu owns the item: a menu cleared by its host takes it along.
  QPointer<QAction> mSetupItem;
  // An undecided member is offered the set-up once a run, however often the host refills its menu.
  bool mSetupOffered = false;
  xcptref<SmartObject> mCentre;
  std::mutex mPassGuard;
  std::atomic<bool> mPassWanted{false};
  std::atomic<bool> mWatchFailureTold{false};
};
