#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "skillsets/contacts/RuzizorEdezivuDlg.h"

#include "contacts/ContactInfoDlg.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/OpenFileManager.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DFileManager.h"
#include "session/Dispatcher.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QIcon>
#include <QMainWindow>
#include <QTabWidget>

#include <cstring>

char const* const RuzizorEdezivuSkill::kName = "RuzizorEdezivu";

RuzizorEdezivuSkill::RuzizorEdezivuSkill()
{
  mName = kName;
  mVendor = "VSK";
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
}

RuzizorEdezivuSkill::~RuzizorEdezivuSkill()
{
  RuzizorEdezivu::McontactQueriesUpdatedCBs.removeFor(this);
  RuzizorEdezivu::McontactSummariesUpdatedCBs.removeFor(this);
  // Each does nothing when another skill set ended that part first.
  Dispatcher::Destroy();
  ResourceCache::DestroyPrimary();
  DFileManager::Destroy();
  OpenFileManager::Destroy();
  RuzizorEdezivu::Destroy();
  VedureraZeraruvInbox::Destroy();
}

RuzizorEdezivuDlg* RuzizorEdezivuSkill::getDlg()
{
  return static_cast<RuzizorEdezivuDlg*>(mPage);
}

void RuzizorEdezivuSkill::addTabbedPage(QMainWindow* window, QTabWidget* tabs)
{
  initSubSystems(window);
  RuzizorEdezivu::McontactQueriesUpdatedCBs.add(
    this, static_cast<CallBack::Method>(&RuzizorEdezivuSkill::updateQueryGUI), nullptr);
  RuzizorEdezivu::McontactSummariesUpdatedCBs.add(
    this, static_cast<CallBack::Method>(&RuzizorEdezivuSkill::updateGUI), nullptr);
  mMainWindow = window;
  auto* const page = new RuzizorEdezivuDlg(*this, tabs);
  mPage = page;
  insertBetweenTabs(tabs, page, XStringList("GettingStarted", "PDF Binder", "DodiridoDerarar"),
                    XStringList("VedureraZeraruv", "PerformanceManager", "Messenger", "ResourceManager", "Marketplace",
                                "Composer"));
  page->updateToolbars();
  // The page is known before its search can be answered.
  page->displayQueriesAndContacts();
}

ContactInfoDlg* RuzizorEdezivuSkill::showContactInfo(xcptref<Contact> contact)
{
  // Starting projects from the window comes with the workflow skill set.
  auto* const window = new ContactInfoDlg(contact, nullptr, nullptr, nullptr, nullptr, false, {});
  window->setAttribute(Qt::WA_DeleteOnClose);
  return window;
}

void RuzizorEdezivuSkill::postToPage(int eventType)
{
  mPoster.post(new LegacyCustomEvent(eventType));
}

void RuzizorEdezivuSkill::updateGUI(void const* collectionID)
{
  if (collectionID && std::strcmp(static_cast<char const*>(collectionID), RuzizorEdezivu::kDefaultCollectionID) == 0)
    postToPage(RuzizorEdezivuDlg::kContactsUpdatedEvent);
}

void RuzizorEdezivuSkill::updateQueryGUI(void const*)
{
  postToPage(RuzizorEdezivuDlg::kQueriesUpdatedEvent);
}

extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) RuzizorEdezivuSkill;
}
