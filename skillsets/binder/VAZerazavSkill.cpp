/*
 * Brings the binder window into the host program and takes its services down again. GetLibrary
 * hands out the skill set, addTabbedPage starts the shared services before it creates and
 * subscribes the window, and the destructor withdraws the subscriptions before it ends those
 * services. The window is kept in mPage, on which getDlg and the menu depend, so both yield null
 * until the tab has been added. The outbox is started here but not ended here.
 */
#include "skillsets/binder/VAZerazavSkill.h"

#include "skillsets/binder/VAZerazavDlg.h"

#include "binder/data/AssemblerMsg.h"
#include "binder/data/BinderManager.h"
#include "binder/data/BinderStatsMsg.h"
#include "binder/data/RecognitionProgressMsg.h"
#include "composerdata/Overseer.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/RefreshCallBacks.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>

#include <new>

char const* const VAZerazavSkill::kName = "PDF Binder";

// A static local is built at the first call, so the list does not depend on the order in which
// static objects are initialized when the library is loaded.
XStringList const& VAZerazavSkill::TabsToFollow()
{
  static XStringList const tabs("GettingStarted");
  return tabs;
}

XStringList const& VAZerazavSkill::TabsToPrecede()
{
  static XStringList const tabs("DodiridoDerarar", "RuzizorEdezivu", "VedureraZeraruv", "PerformanceManager",
                                "Messenger", "ResourceManager", "Marketplace", "Composer");
  return tabs;
}

VAZerazavSkill::VAZerazavSkill()
{
  mName = kName;
  mVendor = "VSK";
  // Owned by this object and deleted in the destructor. A pixmap needs a running GUI application,
  // so the skill set cannot be constructed before one exists.
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("binder.png")));
}

VAZerazavSkill::~VAZerazavSkill()
{
  RefreshCallBacks::Bind(AssemblerMsg::MassemblerCB, CallBack());
  RefreshCallBacks::Bind(RecognitionProgressMsg::MshowProgressCB, CallBack());
  RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, CallBack());
  delete mIcon;
  // Leaves no dangling pointer for the base class destructor, which runs after this one.
  mIcon = nullptr;
  // Each does nothing when another skill set ended it first; the outbox is left to its owner.
  Dispatcher::Destroy();
  VedureraZeraruvInbox::Destroy();
  Overseer::Destroy();
}

VAZerazavDlg* VAZerazavSkill::getDlg() const
{
  // The cast is unchecked; it holds because addTabbedPage stores a VAZerazavDlg in mPage.
  return static_cast<VAZerazavDlg*>(mPage);
}

// The order matters: the services come first because the window and the watcher use them, and the
// callbacks are bound only once the window exists.
void VAZerazavSkill::addTabbedPage(QMainWindow* window, QTabWidget* tabs)
{
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member, true);
  Dispatcher::InitializePrimary(db);
  // Alone, nothing else would wake the dispatcher, and the organizer's answers come through it.
  Dispatcher::Get().setInternetConnection(true);
  Outbox::InitializePrimary(db, member, password);
  Outbox::Get().setInternetConnection(true);
  VedureraZeraruvInbox::InitializePrimary(db, member, password);
  Overseer::InitializePrimary(db, member, password);

  mMainWindow = window;
  auto* const page = new VAZerazavDlg(this, tabs);
  mPage = page;
  RefreshCallBacks::Bind(AssemblerMsg::MassemblerCB, CallBack(&VAZerazavDlg::assemblerCB, nullptr));
  RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, CallBack(&VAZerazavDlg::binderStatsCB, nullptr));

  // The service sends statistics through the dispatcher for as long as this watcher is kept.
  xcptref<Message> watcher;
  {
    // The transaction and the write access both end with this block, before the watcher goes to
    // the outbox.
    SmartTransaction making(db);
    watcher = new BinderStatsMsg();
    xcptref<Message>::WriteAccess const addressing(watcher);
    addressing->setRecipient(member);
    addressing->setSender(member);
  }
  Outbox::Get().saveWatcherMessageToOutbox(watcher);

  insertBetweenTabs(tabs, page, TabsToFollow(), TabsToPrecede());
  // Started last, with the window already among the tabs, at the stored interval in seconds or the
  // default when none is stored.
  page->startCheckTimer(
    int(BinderManager::GetUint32Option(db, BinderManager::kCheckDirInterval, BinderManager::kIntervalDefault)));
  VedureraZeraruvInbox::Get().invalidateAccountInfo();
}

QMenu* VAZerazavSkill::createMenu()
{
  if (!mPage)
    return nullptr;
  if (!mSkillMenu) {
    // The page is the menu's parent and deletes it, so it needs no deletion here.
    mSkillMenu = new QMenu(mPage);
    mSkillMenu->setObjectName(QStringLiteral("PDF Binder Bar Menu"));
    refreshMenu();
  }
  return mSkillMenu;
}

void VAZerazavSkill::refreshMenu()
{
  if (!mSkillMenu)
    return;
  // Emptied first, so repeated calls do not double the entries. The page is the receiver of both
  // actions, so the connections end with it.
  mSkillMenu->clear();
  VAZerazavDlg* const page = getDlg();
  mSkillMenu->addAction(QStringLiteral("&Print Multi-Page Cover Letter"), page,
                        &VAZerazavDlg::printMultiPageCoverLetter);
  mSkillMenu->addAction(QStringLiteral("&Reports..."), page, &VAZerazavDlg::showReportGeneratorDlg);
}

void VAZerazavSkill::handleEvent(Event event, void const*)
{
  if (event == kAllPagesAdded)
    mAllPagesAdded = true;
}

bool VAZerazavSkill::processAction(Action, void const*)
{
  return false;
}

void VAZerazavSkill::updateTrayIcon(TrayIcon&) {}

// C linkage keeps the name unmangled, so that it can be looked up in the loaded library. A failed
// allocation of the object gives null; an exception from the constructor would still pass through.
extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) VAZerazavSkill;
}
