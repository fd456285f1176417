/*
 * Connects the resource manager page to the host window and shuts down the shared services it
 * draws on. GetLibrary hands the host a skill object; addTabbedPage then starts the services,
 * builds the page and keeps it in mPage. Events and actions reach the page through getDlg, so they
 * have nothing to act on until that step has run. The services are reached through static calls
 * rather than owned as members, which is why the destructor ends them one by one in a fixed order.
 */
#include "skillsets/resources/ResourceManagerSkill.h"

#include "skillsets/resources/ResourceManagerDlg.h"

#include "resources/ResourceManagerHelp.h"

#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QIcon>
#include <QTabWidget>

#include <new>

char const* const ResourceManagerSkill::kName = "ResourceManager";
char const* const ResourceManagerSkill::kAppName = "ResourceManager (powered by Vesk Office)";
char const* const ResourceManagerSkill::kAppNameAsHTML = "<b>ResourceManager</b>";

ResourceManagerSkill::ResourceManagerSkill()
{
  mName = kName;
  mVendor = "VSK";
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("group.png")));
}

ResourceManagerSkill::~ResourceManagerSkill()
{
  delete mIcon;
  mIcon = nullptr;
  // The dispatcher's task reaches the cache and the inbox: it stops first. Each does nothing when
  // another skill set ended that part first.
  Dispatcher::Destroy();
  RuzizorEdezivu::Destroy();
  ResourceCache::DestroyPrimary();
  DFileManager::Destroy();
  // The outbox's worker may be carrying out a workflow request on the inbox: it ends first.
  Outbox::Destroy();
  VedureraZeraruvInbox::Destroy();
}

ResourceManagerDlg* ResourceManagerSkill::getDlg()
{
  return static_cast<ResourceManagerDlg*>(mPage);
}

void ResourceManagerSkill::addTabbedPage(QMainWindow* mainWindow, QTabWidget* tabs)
{
  // The subsystems start before the database is asked for the member, whose name then keys both
  // the contact manager and the cache. Both are started before the page is constructed.
  initSubSystems(mainWindow);
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  RuzizorEdezivu::InitializePrimary(db, member.getConst());
  ResourceCache::InitializePrimary(db, member.getConst());
  mMainWindow = mainWindow;
  auto* const page = new ResourceManagerDlg(this, tabs);
  mPage = page;
  // IsInitialized is tested first, so Get is reached only when a dispatcher exists; without one
  // the page is told false.
  page->disenableGUI(Dispatcher::IsInitialized() && Dispatcher::Get().getConnectedStatus() == 2);
  placeTab(tabs, page);
  page->updateToolbar();
}

void ResourceManagerSkill::placeTab(QTabWidget* tabs, QWidget* page)
{
  insertBetweenTabs(tabs, page,
                    XStringList("GettingStarted", "PDF Binder", "DodiridoDerarar", "RuzizorEdezivu", "VedureraZeraruv",
                                "PerformanceManager", "Messenger"),
                    XStringList("Marketplace", "Composer"));
  // The index is looked up after the insertion because the tab's position depends on which
  // neighbours are present.
  if (mIcon && !mIcon->isNull())
    tabs->setTabIcon(tabs->indexOf(page), *mIcon);
}

void ResourceManagerSkill::handleEvent(Event event, void const*)
{
  if (event == kToolbarSizeChanged && getDlg())
    getDlg()->updateToolbar();
}

bool ResourceManagerSkill::processAction(Action action, void const* data)
{
  switch (action) {
  case kFind:
    if (!isActiveTab() || !getDlg())
      return false;
    getDlg()->handleFind(static_cast<FindDlg*>(const_cast<void*>(data)));
    return true;
  case kGettingStarted:
    DisplayHelpTopic(ResourceManagerHelp::kSkillSetVendor, ResourceManagerHelp::kSkillSetName, "gettingStarted.html");
    return true;
  case kBrandApplication:
    // With a skill named Composer loaded, both names stay untouched and the action is reported as
    // not handled.
    if (Mmanager && Mmanager->getSkillWithName("Composer"))
      return false;
    MappName = kAppName;
    MappNameAsHTML = kAppNameAsHTML;
    refreshTitleBar();
    return true;
  default:
    return false;
  }
}

extern "C" PLibrary* GetLibrary(char const*)
{
  // A failed allocation gives the caller a null pointer instead of an exception crossing the C
  // interface.
  return new (std::nothrow) ResourceManagerSkill;
}
