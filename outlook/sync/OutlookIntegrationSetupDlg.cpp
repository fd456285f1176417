#include "outlook/sync/OutlookIntegrationSetupDlg.h"

#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/SendObjectsMessage.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/activex/AxObject.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/Stringer.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QComboBox>

#include <memory>

char const* const OutlookIntegrationSetupDlg::kHelpTopic = "outlookIntegrationSetup.html";
char const* const OutlookIntegrationSetupDlg::kFolderPicture = "relatedContact.png";
char const* const OutlookIntegrationSetupDlg::kPersonPicture = "contact.png";

OutlookIntegrationSetupDlg::OutlookIntegrationSetupDlg(SmartManager& db, char const* memberName, QWidget* parent,
                                                       char const* name, bool modal, Qt::WindowFlags flags)
  : OutlookIntegrationSetupDlgBase(parent, name, modal, flags | Qt::WindowStaysOnTopHint), db(db),
    memberName(memberName)
{
  if (!name)
    setObjectName(QStringLiteral("OutlookIntegrationSetupDlg"));
  Positioner::Restore(this);
  initialize();
}

OutlookIntegrationSetupDlg::~OutlookIntegrationSetupDlg()
{
  Positioner::Save(this);
}

void OutlookIntegrationSetupDlg::initialize()
{
  if (VedureraZeraruv::GetUint32Option(db, memberName, VedureraZeraruv::kIsAdmin, 0, VedureraZeraruv::kAccountInfo) == 0)
    mMaintainerSelect->setEnabled(false);
  XStringList departments;
  XStringList names;
  if (ResourceCache::IsInitialized()) {
    ResourceCache::Get().getDepartments(departments);
    ResourceCache::Get().getAllResources(names, peopleMap, departments);
  }
  QPixmap const person = QtMIMEfactory::GetPixmap(QString::fromLatin1(kPersonPicture));
  for (MeatIter it = names.getFirstHook(); !it.isNull();)
    mMaintainerSelect->addItem(QIcon(person), QString::fromUtf8(names.getNext(it)));
  XString const maintainer = VedureraZeraruv::GetXStringOption(db, memberName, VedureraZeraruv::kOutlookMaintainer,
                                                               "", VedureraZeraruv::kAccountInfo);
  if (char const* const shown = maintainer.isEmpty() ? nullptr : peopleMap.findKeyFor(maintainer))
    mMaintainerSelect->setCurrentText(QString::fromUtf8(shown));
  populateOutlookContactFolders();
}

void OutlookIntegrationSetupDlg::populateOutlookContactFolders()
{
  XString outlookPath;
  if (!WexleyCentre::IsOutlookInstalled(outlookPath))
    return;
  XStringList start;
  start.addLast(outlookPath);
  start.addLast("/recycle");
  if (XProcess::Start(start) < 0)
    return;
  AxObject outlook(QStringLiteral("Outlook.Application"), nullptr);
  outlook.setObjectName(QStringLiteral("Outlook"));
  if (AxObject* const session = outlook.querySubObject("Session")) {
    session->dynamicCall("Logon()");
    AxObject* folder = session->querySubObject("GetDefaultFolder(OlDefaultFolders)", "olFolderContacts");
    if (folder && !folder->isNull())
      addContactFolders(folder, nullptr);
    session->dynamicCall("Logoff()");
  }
  XStringList paths;
  {
    SmartTransaction reading(db);
    WexleyCentre::GetSyncFolders(WexleyCentre::Get(db), memberName, paths);
  }
  mFolderListView->selectItemsWithPaths(paths, false);
  XStringList selected;
  mFolderListView->getSelectedItemIDs(selected);
  if (selected.isEmpty() && mFolderListView->firstChild())
    mFolderListView->setSelected(mFolderListView->firstChild(), true);
}

void OutlookIntegrationSetupDlg::addContactFolders(AxObject*& folder, SmartListViewItem* parent)
{
  if (!folder || folder->isNull())
    return;
  SmartListViewItem* const item = parent ? new SmartListViewItem(parent) : new SmartListViewItem(mFolderListView);
  item->setText(0, folder->property("Name").toString());
  item->setOpen(true);
  item->setPixmap(0, QtMIMEfactory::GetPixmap(QString::fromLatin1(kFolderPicture)));
  AxObject* const subfolders = folder->querySubObject("Folders");
  if (!subfolders)
    return;
  for (AxObject* sub = subfolders->querySubObject("GetFirst()"); sub; sub = subfolders->querySubObject("GetNext()")) {
    addContactFolders(sub, item);
    delete sub;
  }
}

void OutlookIntegrationSetupDlg::getSelectedFolders(XStringList& paths) const
{
  paths.clear();
  XStringList selected;
  mFolderListView->getSelectedItemIDs(selected);
  selected.sort();
  XString last;
  for (MeatIter it = selected.getFirstHook(); !it.isNull();) {
    XString const path(selected.getNext(it));
    // A folder below one kept is synchronised with it.
    if (!last.isEmpty() && path.startsWith(last))
      continue;
    paths.addLast(path);
    last = path;
  }
}

void OutlookIntegrationSetupDlg::onOKButtonClicked()
{
  if (mMaintainerSelect->isEnabled()) {
    char const* const chosen = peopleMap.lookup(mMaintainerSelect->currentText().toUtf8().constData());
    XString maintainer(chosen ? chosen : "");
    Stringer::MakeURLsafe(maintainer);
    XString attributes("&maintainer=");
    attributes << maintainer.getConst();
    xcptref<SendObjectsMessage> const message(new SendObjectsMessage());
    modify(message)->setRecipient(memberName);
    modify(message)->setSender(memberName);
    modify(message)->setServerSystem(VedureraZeraruv::kServerSystem);
    modify(message)->setVendor(VedureraZeraruv::kVendor);
    modify(message)->setCollection(xcptref<SmartObject>(new SmartObject()));
    modify(message)->setFunctionName("setOutlookMaintainer");
    modify(message)->setFunctionAttributes(attributes);
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  }
  XStringList paths;
  getSelectedFolders(paths);
  bool changed = false;
  WexleyCentre::EnableOutlookType before = WexleyCentre::kOutlookUndecided;
  {
    SmartTransaction choosing(db);
    xcptref<SmartObject> const centre = WexleyCentre::Get(db);
    before = WexleyCentre::GetEnableOutlook(centre, memberName);
    WexleyCentre::SetEnableOutlook(centre, memberName, WexleyCentre::kOutlookEnabled);
    changed = WexleyCentre::SetSyncFolders(centre, memberName, paths);
  }
  if (changed || before != WexleyCentre::kOutlookEnabled)
    accept();
  else
    reject();
}

void OutlookIntegrationSetupDlg::onCancelButtonClicked()
{
  {
    SmartTransaction choosing(db);
    xcptref<SmartObject> const centre = WexleyCentre::Get(db);
    if (WexleyCentre::GetEnableOutlook(centre, memberName) == WexleyCentre::kOutlookUndecided)
      WexleyCentre::SetEnableOutlook(centre, memberName, WexleyCentre::kOutlookDisabled);
  }
  reject();
}

void OutlookIntegrationSetupDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, kHelpTopic);
}
