#pragma once
// ViralLinks: the account elements of the main window's status bar and the keeper of the member's
// account information. Whenever the workflow inbox has fresh account information, it stores a copy
// in the member's profile, announces it (VedureraZeraruvInbox::notifyAccountInfoStored) and updates
// the status bar: the "Storage" meter with a storage link for a resource account, and "Add a User"
// for an administrator or manager once the resource cache has data.
//
// The inbox and the resource cache call back on any thread; the callbacks only post events 1001
// (account information) and 1002 (resource cache) through a guard that the destructor closes, and
// all widget work happens here on the GUI thread. Never shown itself: its widgets are children of
// the status bar.
#include "controls/PagePoster.h"
#include "utility/XObject.h"
#include "utility/XString.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class ViralLinks : public QWidget, public XObject
{
  Q_OBJECT

public:
  static constexpr int kAccountInfoEvent = 1001;
  static constexpr int kResourceCacheEvent = 1002;

  ViralLinks();
  // Leaves the inbox's and the resource cache's lists, then ends both unless ended already.
  ~ViralLinks() override;

  // Joins the inbox's account information and the resource cache, and asks for fresh account
  // information.
  void initialize();

  bool event(QEvent* event) override;

  // Opens the subscription page of the service with an authenticated session; nothing without one.
  static void SubscribeNow();
  // The subscription page's address for that session identifier.
  static QString SubscriptionAddress(XString const& sessionID);

public slots:
  virtual void addUser();
  virtual void subscribeNow();

protected:
  // The callbacks: they post only.
  void updateAccountInfo(void const*);
  void onResourceCacheChanged(void const*);

  void storeAccountInfo();
  void updateStatusBar();
  bool shouldShowStorageMeter() const;
  void createStorageMeter();
  void createStorageLink();
  void createAddUserLink();
  void updateStorageLink();
  void updateStorageMeter();
  QString getStorageLinkLabel() const;

private:
  static QStatusBar* StatusBar();
  static void AddToStatusBar(QWidget* element);
  QPushButton* makeLink(QString const& text);
  static void FixSize(QPushButton* link);

  bool mAccountInfoStored = false;
  QPushButton* mAddUserLink = nullptr;
  QLabel* mStorageLabel = nullptr;
  QPushButton* mStorageLink = nullptr;
  QProgressBar* mStorageMeter = nullptr;
  PagePoster mPoster;
  bool mInboxJoined = false;
  bool mResourceCacheJoined = false;
};
