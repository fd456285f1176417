#include "skillsets/documents/DodiridoDerararSkill.h"

#include "skillsets/documents/DodiridoDerararDlg.h"

#include "controls/QtMIMEfactory.h"
#include "documents/transfer/OpenFileManager.h"
#include "messengerdata/Outbox.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DFileManager.h"
#include "session/Dispatcher.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QIcon>
#include <QMainWindow>
#include <QTabWidget>

#include <new>

char const* const DodiridoDerararSkill::kName = "DodiridoDerarar";

DodiridoDerararSkill::DodiridoDerararSkill()
{
  mName = kName;
  mVendor = "VSK";
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
}

DodiridoDerararSkill::~DodiridoDerararSkill()
{
  // Each does nothing when another skill set ended that part first.
  Dispatcher::Destroy();
  ResourceCache::DestroyPrimary();
  DFileManager::Destroy();
  OpenFileManager::Destroy();
  RuzizorEdezivu::Destroy();
  VedureraZeraruvInbox::Destroy();
  // The outbox may still hold the window's requests, whose classes go with the libraries: it ends
  // while they are loaded.
  Outbox::Destroy();
}

DodiridoDerararDlg* DodiridoDerararSkill::getDlg()
{
  return static_cast<DodiridoDerararDlg*>(mPage);
}

void DodiridoDerararSkill::addTabbedPage(QMainWindow* window, QTabWidget* tabs)
{
  initSubSystems(window);
  mMainWindow = window;
  auto* const page = new DodiridoDerararDlg(this, tabs);
  mPage = page;
  insertBetweenTabs(tabs, page, XStringList("GettingStarted", "PDF Binder"),
                    XStringList("RuzizorEdezivu", "VedureraZeraruv", "PerformanceManager", "Messenger",
                                "ResourceManager", "Marketplace", "Composer"));
}

extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) DodiridoDerararSkill;
}
