#include "skillsets/documents/DodiridoDerararSkill.h"

#include "documents/transfer/DigitalFileOperator.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "skillsets/documents/DodiridoDerararDlg.h"

#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/transfer/OpenFileManager.h"
#include "messengerdata/Outbox.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DFileManager.h"
#include "platform/gavrish/TwainDataSourceManager.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QIcon>
#include <QMainWindow>
#include <QTabWidget>

#include <cstring>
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
  delete mIcon;
  mIcon = nullptr;
  delete mOperator;
  // Each does nothing when another skill set ended that part first.
  Dispatcher::Destroy();
  ResourceCache::DestroyPrimary();
  DFileManager::Destroy();
  OpenFileManager::Destroy();
  RuzizorEdezivu::Destroy();
  VedureraZeraruvInbox::Destroy();
  TwainDataSourceManager::Destroy();
  DigitalFilePrinter::Destroy();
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
  mAccountSwitcher.watchAccountInfo();
  mViralLinks.initialize();
  mMainWindow = window;
  auto* const page = new DodiridoDerararDlg(this, tabs);
  mPage = page;
  mOperator = new DigitalFileOperator(page);
  insertBetweenTabs(tabs, page, XStringList("GettingStarted", "PDF Binder"),
                    XStringList("RuzizorEdezivu", "VedureraZeraruv", "PerformanceManager", "Messenger",
                                "ResourceManager", "Marketplace", "Composer"));
  DigitalFilePrinter::Get();
  TwainDataSourceManager& scanners = TwainDataSourceManager::Get();
  scanners.initialize(false);
  scanners.selectDefaultScanner();
}

bool DodiridoDerararSkill::contactManagerLoaded() const
{
  SkillSetManager* const manager = GetSkillsManager();
  return manager && manager->getSkillWithName(RuzizorEdezivu::kSkillSet);
}

void DodiridoDerararSkill::handleEvent(Event event, void const*)
{
  if (event == kAllPagesAdded) {
    mAllPagesAdded = true;
    if (contactManagerLoaded() ||
        XCommandLineInfo::IsParameterExist(MemberProfile::McommandLine.get(), "--startminimized"))
      return;
    makeVisibleTab();
    RuzizorEdezivu::Get().invalidateContactQueries();
  } else if (event == kToolbarSizeChanged && getDlg()) {
    getDlg()->applyBigToolbarIcons();
  } else if (event == kExiting) {
    DigitalItemAccessDlg::KeepImportsForNextStart();
    DigitalItemAccessDlg::AbandonTransfersStoppedForExit();
  }
}

bool DodiridoDerararSkill::handleMessage(char const* message)
{
  if (mOperator && mOperator->handleMessage(XString(message)))
    return true;
  return SkillSet::handleMessage(message);
}

bool DodiridoDerararSkill::processAction(Action action, void const*)
{
  if (action == kQueryExit)
    return DigitalItemAccessDlg::TransfersVetoExit();
  if (action == kGettingStarted) {
    DisplayHelpTopic(getVendor(), kName, "gettingStarted.html");
    return true;
  }
  if (action != kBrandApplication || contactManagerLoaded())
    return false;
  MappName = "DodiridoDerarar (powered by Vesk Office)";
  MappNameAsHTML = "<b>DodiridoDerarar</b>";
  refreshTitleBar();
  return true;
}

extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) DodiridoDerararSkill;
}
