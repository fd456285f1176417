#include "outlook/sync/WexleyPlugin.h"

#include "network/Log.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartWatcher.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "outlook/common/AddInIdentity.h"
#include "outlook/common/OutlookContact.h"
#include "outlook/common/OutlookFolder.h"
#include "outlook/common/WexleyCentre.h"
#include "outlook/sync/OutlookIntegrationSetupDlg.h"
#include "platform/activex/AxObject.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/outlook/Mapi.h"
#include "session/AgentProfile.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QProgressDialog>

#include <memory>

char const* const WexleyPlugin::kDescription = "import plugin for Microsoft Outlook";
char const* const WexleyPlugin::kName = "Outlook Import Plugin";
char const* const WexleyPlugin::kVendor = "VSK";
char const* const WexleyPlugin::kSetupItem = "Outlook Integration &Setup";
char const* const WexleyPlugin::kEmailIndex = "EmailAddress";

namespace {

char const* const kImporting = "Importing contacts from Outlook to Vesk. Please wait...";

// The library's initialisation arguments and answers.
struct MapiInit
{
  ULONG version;
  ULONG flags;
};
ULONG const kMultithreadNotifications = 0x1;
ULONG const kNoCoInit = 0x8;
HRESULT const kUnknownFlags = static_cast<HRESULT>(0x80040106u);

bool initializeMapi()
{
  MapiInit init{0, kMultithreadNotifications | kNoCoInit};
  HRESULT result = MAPIInitialize(&init);
  if (result == kUnknownFlags) {
    init.flags = kMultithreadNotifications;
    result = MAPIInitialize(&init);
  }
  if (FAILED(result))
    result = MAPIInitialize(nullptr);
  return SUCCEEDED(result);
}

// Starts Outlook, or finds it running; false when it is not installed or does not start.
bool startOutlook(XString& path)
{
  if (!WexleyCentre::IsOutlookInstalled(path))
    return false;
  XStringList arguments;
  arguments.addLast(path);
  arguments.addLast("/recycle");
  return XProcess::Start(arguments) >= 0;
}

} // namespace

WexleyPlugin::WexleyPlugin()
{
  mDescription = kDescription;
  mName = kName;
  mVendor = kVendor;
  SmartManager& db = SkillSetManager::GetDB();
  mMemberName = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, mMemberName, true);
  mContactCentre = new ContactCentreAPI(db, mMemberName, password);
  {
    SmartTransaction making(db);
    mCentre = WexleyCentre::Get(db);
  }
  setOptions();
  OutlookContact::BuildVeskcontactFieldList();
  OutlookContact::BuildContactFieldMap();
  WexleyCentre::EnableOutlookType enabled;
  {
    SmartTransaction reading(db);
    enabled = WexleyCentre::GetEnableOutlook(mCentre, mMemberName);
  }
  if (enabled == WexleyCentre::kOutlookEnabled)
    processUpdates(nullptr);
}

WexleyPlugin::~WexleyPlugin()
{
  if (SmartWatcher* const watcher = SmartWatcher::GetWatcher())
    watcher->removeAllEventsForClient(this);
  // A pass of the GUI thread's cannot run here; one of another thread's has ended once the guard is had.
  std::lock_guard const ended(mPassGuard);
  delete mContactCentre;
}

void WexleyPlugin::setOptions()
{
  // Only where Outlook is: elsewhere the value is the member's own start at logon.
  XString outlookPath;
  if (!WexleyCentre::IsOutlookInstalled(outlookPath))
    return;
  PReg::DeleteValue(AgentProfile::kRunPath);
  SmartManager& db = SkillSetManager::GetDB();
  MemberProfile::SetStartMinimized(db, mMemberName, true);
  MemberProfile::SetShowAssistants(db, mMemberName, false);
}

void WexleyPlugin::execute()
{
  importContacts();
}

QAction* WexleyPlugin::hostItem() const
{
  if (!mMenu || mItemID < 0 || mItemID >= mMenu->actions().size())
    return nullptr;
  return mMenu->actions().at(mItemID);
}

void WexleyPlugin::refreshMenu(QMenu* menu, int itemID, bool add)
{
  XString outlookPath;
  if (!menu || !WexleyCentre::IsOutlookInstalled(outlookPath))
    return;
  SmartManager& db = SkillSetManager::GetDB();
  if (!add) {
    if (QAction* const item = itemID >= 0 && itemID < menu->actions().size() ? menu->actions().at(itemID) : nullptr)
      item->setChecked(false);
    delete mSetupItem;
    SmartTransaction switching(db);
    WexleyCentre::SetEnableOutlook(mCentre, mMemberName, WexleyCentre::kOutlookDisabled);
    return;
  }
  mMenu = menu;
  mItemID = itemID;
  WexleyCentre::EnableOutlookType enabled;
  {
    SmartTransaction reading(db);
    enabled = WexleyCentre::GetEnableOutlook(mCentre, mMemberName);
  }
  if (QAction* const item = hostItem())
    item->setChecked(enabled == WexleyCentre::kOutlookEnabled);
  // A menu refilled without being cleared keeps one set-up item.
  delete mSetupItem;
  mSetupItem = new QAction(QString::fromLatin1(kSetupItem), menu);
  connect(mSetupItem, &QAction::triggered, this, &WexleyPlugin::onOutlookIntegrationSetup);
  QList<QAction*> const actions = menu->actions();
  menu->insertAction(itemID + 1 < actions.size() ? actions.at(itemID + 1) : nullptr, mSetupItem);
  if (enabled == WexleyCentre::kOutlookUndecided && !mSetupOffered) {
    mSetupOffered = true;
    runSetup(mMemberName);
  }
}

void WexleyPlugin::onOutlookIntegrationSetup()
{
  runSetup(MemberProfile::GetMemberName(SkillSetManager::GetDB(), true));
}

void WexleyPlugin::runSetup(char const* memberName)
{
  int answer = QDialog::Rejected;
  {
    OutlookIntegrationSetupDlg setup(SkillSetManager::GetDB(), memberName, nullptr, nullptr, true);
    answer = ModalQuestion::Run(&setup);
  }
  if (answer != QDialog::Accepted)
    return;
  if (QAction* const item = hostItem())
    item->setChecked(true);
  importContacts();
  processUpdates(nullptr);
}

void WexleyPlugin::processUpdates(void const*)
{
  // A pass asked for while one runs is run by that one once more.
  mPassWanted = true;
  std::unique_lock const running(mPassGuard, std::try_to_lock);
  if (!running.owns_lock())
    return;
  while (mPassWanted.exchange(false))
    onePass();
}

void WexleyPlugin::onePass()
{
  SmartManager& db = SkillSetManager::GetDB();
  QList<xcptref<OutlookFolder>> folders;
  {
    SmartTransaction reading(db);
    xcptref<SmartObject> const list = WexleyCentre::GetOutlookFoldersNoFail(mCentre, mMemberName);
    for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();)
      folders.append(xcptref<OutlookFolder>(it.next(nullptr)));
  }
  for (xcptref<OutlookFolder> const& folder : folders)
    processUpdatesFor(folder);
  watchAgain();
}

void WexleyPlugin::watchAgain()
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartWatcher* const watcher = SmartWatcher::GetWatcher();
  if (!watcher)
    return;
  try {
    xcptref<SmartObject> object;
    {
      SmartTransaction making(db);
      object = WexleyCentre::GetUpdateFlagObject(mCentre);
    }
    // A flag made just now has its identifier once its transaction has ended.
    uint64_t const flag = object ? SmartObject::GetObjectID(object) : 0;
    if (flag)
      watcher->watch(flag, this, static_cast<CallBack::Method>(&WexleyPlugin::processUpdates), nullptr);
  } catch (XException const& e) {
    // Told once; the next pass tries again.
    if (!mWatchFailureTold.exchange(true))
      Log() << "WARNING: the Outlook updates could not be watched: " << e.what();
  }
}

void WexleyPlugin::processUpdatesFor(xcptref<OutlookFolder> folder)
{
  if (!folder)
    return;
  SmartManager& db = SkillSetManager::GetDB();
  XString entities;
  QList<std::pair<XString, xcptref<SmartObject>>> updates;
  xcptref<SmartObject> updatesParent;
  QList<xcptref<OutlookFolder>> subfolders;
  {
    SmartTransaction reading(db);
    entities = folder->getXString(OutlookFolder::kEntities, "");
    updatesParent = folder->getChildWithName(OutlookFolder::kUpdates);
    if (updatesParent)
      for (SmartIterator it = updatesParent->getIterToFirstAbstractChild(); !it.isNull();) {
        XString name;
        xcptref<SmartObject> const update = it.next(&name);
        updates.append({name, update});
      }
    if (xcptref<SmartObject> const below = folder->getChildWithName(OutlookFolder::kFolders))
      for (SmartIterator it = below->getIterToFirstAbstractChild(); !it.isNull();)
        subfolders.append(xcptref<OutlookFolder>(it.next(nullptr)));
  }
  for (auto const& [name, update] : updates) {
    XString const operation = WexleyCentre::GetOperationFrom(name);
    bool decided = false;
    try {
      // One transaction an update: a refused request leaves nothing of it behind. Nothing stored
      // refers to the copy the request takes, so it goes with its reference whatever happens.
      SmartTransaction applying(db);
      XString processed = update->getXString("", "");
      WexleyCentre::ProcessType const type = WexleyCentre::HowToProcess(mMemberName, processed, entities);
      decided = true;
      xcptref<Contact> const record =
        type == WexleyCentre::kSkipUpdate ? xcptref<Contact>() : xcptref<Contact>(update->getFirstAbstractChild(nullptr));
      if (record && operation == WexleyCentre::kDelete) {
        XString const email = record->getWorkOrHomeEmail();
        if (!email.isEmpty())
          mContactCentre->deleteContact(email, kEmailIndex);
      } else if (record) {
        xcptref<Contact> const copy(record->deepClone(true));
        if (operation == WexleyCentre::kAdd && copy->hasEmailAddress())
          mContactCentre->addContact(copy, true, true, true, nullptr);
        else if (operation == WexleyCentre::kChange && (!copy->getOldEmail().isEmpty() || copy->hasEmailAddress()))
          mContactCentre->changeContact(copy, true, true, true);
      }
      if (type == WexleyCentre::kProcessAndRemoveUpdate)
        modify(updatesParent)->deleteChild(name);
      else
        modify(update)->setValue("", SmartData(processed.getConst()));
    } catch (XException const&) {
      // Deciding ends the pass; otherwise the update is tried again at the next pass, neither
      // extended nor removed.
      if (!decided)
        throw;
      continue;
    }
    if (RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::Get().invalidateContactSummaries(RuzizorEdezivu::kDefaultCollectionID);
  }
  for (xcptref<OutlookFolder> const& subfolder : subfolders)
    processUpdatesFor(subfolder);
}

void WexleyPlugin::importContacts() const
{
  XString outlookPath;
  if (!WexleyCentre::IsOutlookInstalled(outlookPath)) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Outlook Not Installed"),
                       QStringLiteral("This operation cannot be performed because a supported version of Outlook is "
                                      "not installed on your computer"));
    return;
  }
  if (!startOutlook(outlookPath))
    return;
  bool const mapiAvailable = initializeMapi();
  {
    AxObject outlook(QStringLiteral("Outlook.Application"), nullptr);
    outlook.setObjectName(QStringLiteral("Outlook"));
    if (AxObject* const session = outlook.querySubObject("Session")) {
      OutlookContact::Initialize();
      session->dynamicCall("Logon()");
      SmartManager& db = SkillSetManager::GetDB();
      XStringList paths;
      {
        SmartTransaction reading(db);
        WexleyCentre::GetSyncFolders(mCentre, mMemberName, paths);
      }
      QList<AxObject*> items;
      OutlookContact::GetItemList(session, paths, items, OutlookContact::kContactItemClass);
      QString const first = QString::fromLatin1(kImporting);
      QProgressDialog progress(first, QStringLiteral("&Cancel"), 0, int(items.size()));
      progress.setWindowModality(Qt::ApplicationModal);
      int i = 0;
      for (AxObject* const item : std::as_const(items)) {
        QApplication::processEvents();
        if (progress.wasCanceled())
          break;
        ++i;
        QString label = first + QLatin1Char('\n');
        {
          SmartTransaction converting(db);
          if (xcptref<Contact> const record = OutlookContact::GetVeskcontact(item, false, mapiAvailable)) {
            try {
              if (record->hasEmailAddress())
                mContactCentre->addContact(record, true, true, true, nullptr);
            } catch (XException const&) {
              // A refused contact is left out.
            }
            label += QString::fromUtf8(record->getFirstName().getConst()) + QLatin1Char(' ') +
                     QString::fromUtf8(record->getLastName().getConst()) + QStringLiteral(": ");
            modify(record)->shatter();
          }
        }
        progress.setValue(i);
        progress.setLabelText(label + QStringLiteral("%1/%2").arg(i).arg(items.size()));
      }
      qDeleteAll(items);
      {
        SmartTransaction keeping(db);
        WexleyCentre::SetLastImportTime(mCentre, mMemberName);
      }
      if (RuzizorEdezivu::IsInitialized())
        RuzizorEdezivu::Get().invalidateContactSummaries(RuzizorEdezivu::kDefaultCollectionID);
      session->dynamicCall("Logoff()");
      // The add-in records the changes from now on.
      AxObject* const addIns = outlook.querySubObject("COMAddIns");
      int const count = addIns ? addIns->property("Count").toInt() : 0;
      for (int k = 1; k <= count; ++k) {
        AxObject* const addIn = addIns->querySubObject("Item(const QVariant&)", k);
        if (!addIn || addIn->property("ProgId").toString() != QLatin1String(AddInIdentity::kProgId))
          continue;
        if (!addIn->property("Connect").toBool())
          addIn->setProperty("Connect", true);
        break;
      }
    }
  }
  if (mapiAvailable)
    MAPIUninitialize();
}
