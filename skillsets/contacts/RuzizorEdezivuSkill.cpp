#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "skillsets/contacts/ContactOperator.h"
#include "skillsets/contacts/RuzizorEdezivuDlg.h"

#include "contacts/AddNewContact.h"
#include "composerdata/Overseer.h"
#include "contacts/CMimportPlugin.h"
#include "contacts/CMinfoPlugins.h"
#include "contacts/ContactInfoDlg.h"
#include "contacts/DeviceDetector.h"
#include "contacts/EncryptionKeyDlg.h"
#include "officedata/contacts/ContactSummary.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/transfer/PrintDigitalItemMessage.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/ProgramListDlg.h"
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "messengerdata/Outbox.h"
#include "network/HTMLcontent.h"
#include "performance/ReportGeneratorDlg.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/ContactSpecification.h"
#include "officedata/documents/RecentDigitalFiles.h"
#include "skillsdk/OperationRequestMessage.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/OpenFileRecord.h"
#include "messenger/SendDlgsHandler.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/console.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/AccountInfo.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DFileManager.h"
#include "session/Dispatcher.h"
#include "utility/XStringList.h"
#include "workflow/requests/FastFindPanel.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QMainWindow>
#include <QTabWidget>

#include <cstring>

char const* const RuzizorEdezivuSkill::kName = "RuzizorEdezivu";
char const* const RuzizorEdezivuSkill::kOpenDigitalFile = "--openDigitalFile";
char const* const RuzizorEdezivuSkill::kPrintDigitalItem = "--printDigitalItem";
char const* const RuzizorEdezivuSkill::kDigitalItem = "--digitalItem";

RuzizorEdezivuSkill::RuzizorEdezivuSkill()
{
  mName = kName;
  mVendor = "VSK";
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
}

RuzizorEdezivuSkill::~RuzizorEdezivuSkill()
{
  mOperator.reset();
  RuzizorEdezivu::McontactQueriesUpdatedCBs.removeFor(this);
  RuzizorEdezivu::McontactSummariesUpdatedCBs.removeFor(this);
  DeviceDetector::MdeviceArrivedCBs.removeFor(this);
  DeviceDetector::MdeviceRemovedCBs.removeFor(this);
  if (VedureraZeraruvInbox::IsInitialized())
    VedureraZeraruvInbox::Get().removeAccountInfoStoredCB(
      static_cast<XObject*>(this), static_cast<VedureraZeraruvInbox::Method>(&RuzizorEdezivuSkill::onAccountInfoStored));
  // Each does nothing when another skill set ended that part first.
  Dispatcher::Destroy();
  ResourceCache::DestroyPrimary();
  DFileManager::Destroy();
  OpenFileManager::Destroy();
  RuzizorEdezivu::Destroy();
  VedureraZeraruvInbox::Destroy();
  // The flag came from the account information that went with the inbox.
  DigitalFileAPI::AccountHasEncryptionKey(false);
  Overseer::Destroy();
  SendDlgsHandler::Destroy();
  CMinfoPlugins::Destroy();
  CMimportPlugin::Mmanager = nullptr;
}

RuzizorEdezivuDlg* RuzizorEdezivuSkill::getDlg()
{
  return static_cast<RuzizorEdezivuDlg*>(mPage);
}

void RuzizorEdezivuSkill::addTabbedPage(QMainWindow* window, QTabWidget* tabs)
{
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member, true);
  initSubSystems(window);
  RuzizorEdezivu::McontactQueriesUpdatedCBs.add(
    this, static_cast<CallBack::Method>(&RuzizorEdezivuSkill::updateQueryGUI), nullptr);
  RuzizorEdezivu::McontactSummariesUpdatedCBs.add(
    this, static_cast<CallBack::Method>(&RuzizorEdezivuSkill::updateGUI), nullptr);
  VedureraZeraruvInbox::Get().addAccountInfoStoredCB(
    static_cast<XObject*>(this), static_cast<VedureraZeraruvInbox::Method>(&RuzizorEdezivuSkill::onAccountInfoStored), nullptr);
  Overseer::InitializePrimary(db, member.getConst(), password.getConst());
  SendDlgsHandler::InitializePrimary(db);

  mMainWindow = window;
  auto* const page = new RuzizorEdezivuDlg(*this, tabs);
  mPage = page;
  mOperator = std::make_unique<ContactOperator>(page);
  insertBetweenTabs(tabs, page, XStringList("GettingStarted", "PDF Binder", "DodiridoDerarar"),
                    XStringList("VedureraZeraruv", "PerformanceManager", "Messenger", "ResourceManager", "Marketplace",
                                "Composer"));
  page->updateToolbars();
  // The page is known before its search can be answered.
  page->displayQueriesAndContacts();

  XString const moduleFolder = QFileInfo(QString::fromUtf8(getDllFilePath().getConst())).absolutePath().toUtf8().constData();
  XString pluginFolder = moduleFolder;
  pluginFolder << "/" << CMimportPlugin::kImportPluginDir;
  mImportPlugins.loadPlugins(pluginFolder.getConst(), GetProgramFolder().getConst());
  CMimportPlugin::Mmanager = &mImportPlugins;

  VedureraZeraruvInbox::Get().invalidateProjectTemplates(true);
  CMinfoPlugins::Get().loadPlugins(this);

  mDeviceDetector = std::make_unique<DeviceDetector>();
  // The account information may have been stored before this skill set joined.
  if (VedureraZeraruvInbox::Get().getAccountInfo())
    onAccountInfoStored(nullptr);
  else
    lookForEncryptionKey();
  launchPlugins();
  DeviceDetector::MdeviceArrivedCBs.add(
    this, static_cast<CallBack::Method>(&RuzizorEdezivuSkill::deviceArrived), nullptr);
  DeviceDetector::MdeviceRemovedCBs.add(
    this, static_cast<CallBack::Method>(&RuzizorEdezivuSkill::deviceRemoved), nullptr);
}

void RuzizorEdezivuSkill::launchPlugins()
{
  SmartPath const branch(ProfilerRoot::GetProfileEntityPath(getMemberName().getConst()), RuzizorEdezivu::kSkillSet,
                         RuzizorEdezivu::kPlugins);
  XStringList names;
  {
    SmartTransaction reading(getDB());
    xcptref<SmartObject> const plugins = getDB().getObject(branch.getConst());
    if (!plugins)
      return;
    plugins->getChildNames(names);
  }
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    CMimportPlugin* const plugin =
      CMimportPlugin::Mmanager ? CMimportPlugin::Mmanager->getPluginWithName(names.getAtIndex(i)) : nullptr;
    // A plug-in taken out of its folder leaves its schedule behind in the profile.
    if (!plugin) {
      console::to_log("No import plug-in \"%s\" is loaded; its scheduled import is skipped\n", names.getAtIndex(i));
      continue;
    }
    plugin->scheduleImport();
  }
}

QMenu* RuzizorEdezivuSkill::createMenu()
{
  if (!mPage || !mAccountInfoAvailable)
    return nullptr;
  if (!mSkillMenu) {
    mSkillMenu = new QMenu(mPage);
    mSkillMenu->setObjectName(QStringLiteral("RuzizorEdezivu Bar Menu"));
    mSkillMenu->setTitle(QStringLiteral("RuzizorEdezivu"));
    refreshMenu();
  }
  return mSkillMenu;
}

void RuzizorEdezivuSkill::refreshMenu()
{
  if (!mSkillMenu)
    return;
  mSkillMenu->clear();
  RuzizorEdezivuDlg* const page = getDlg();
  xcptref<AccountInfo> const info = VedureraZeraruvInbox::IsInitialized() ? VedureraZeraruvInbox::Get().getAccountInfo()
                                                                          : xcptref<AccountInfo>();
  bool const admin = info && info->isAdmin();
  if (admin) {
    if (DigitalFileAPI::DoesAccountHaveEncryptionKey())
      mSkillMenu->addAction(QStringLiteral("&Re-master Vesk Key"), page, &RuzizorEdezivuDlg::onRemasterEncryptionKey);
    else
      mSkillMenu->addAction(QStringLiteral("&Create Vesk Key"), page, &RuzizorEdezivuDlg::onCreateEncryptionKey);
    mSkillMenu->addAction(QStringLiteral("C&opy Vesk Key"), page, &RuzizorEdezivuDlg::onCopyEncryptionKey);
    mSkillMenu->addSeparator();
    mSkillMenu->addAction(QStringLiteral("&Edit Default Digital File"), page, &RuzizorEdezivuDlg::onEditDefaultDigitalFile);
  }
  mSkillMenu->addSeparator();
  mSkillMenu->addAction(QStringLiteral("Set &Account Executive"), page, &RuzizorEdezivuDlg::onSetAccountExecutive);
  mSkillMenu->addSeparator();
  mSkillMenu->addAction(QStringLiteral("&Import Contacts"), page, &RuzizorEdezivuDlg::onImportClicked);
  mOutlookItem =
    mSkillMenu->addAction(QStringLiteral("Enable Outlook Integration"), page, &RuzizorEdezivuDlg::onEnableOutlookIntegration);
  mOutlookItem->setCheckable(true);
  mNowCheckedOutItem = mSkillMenu->addAction(QStringLiteral("Enable \"Now Checked Out\" Dialog"), page,
                                             &RuzizorEdezivuDlg::onNowCheckedOutEnabled);
  mNowCheckedOutItem->setCheckable(true);
  mNowCheckedOutItem->setChecked(RuzizorEdezivu::IsInitialized() && RuzizorEdezivu::Get().isNowCheckedOutOn());
  // The plug-ins know the Outlook item by its place among the menu's actions.
  mImportPlugins.refreshMenu(mSkillMenu, int(mSkillMenu->actions().indexOf(mOutlookItem)), true);
  mSkillMenu->setEnabled(!ResourceCache::Get().isEmpty());
}

void RuzizorEdezivuSkill::onNowCheckedOutEnabled()
{
  RuzizorEdezivu& contacts = RuzizorEdezivu::Get();
  if (!contacts.isNowCheckedOutOn()) {
    if (mNowCheckedOutItem)
      mNowCheckedOutItem->setChecked(true);
    contacts.setNowCheckedOutOn(true);
    NowCheckedOutDlg::Initialize(mPage);
  } else if (!NowCheckedOutDlg::IsInitialized() || NowCheckedOutDlg::Get()->getNumItems() == 0) {
    if (mNowCheckedOutItem)
      mNowCheckedOutItem->setChecked(false);
    contacts.setNowCheckedOutOn(false);
    NowCheckedOutDlg::Destroy();
  } else {
    if (mNowCheckedOutItem)
      mNowCheckedOutItem->setChecked(true);
    ModalQuestion::RichBox(QMessageBox::Information, mPage, QStringLiteral("Items still checked out"),
                       QStringLiteral("<html><body>You cannot disable the <b>Now Checked Out</b> dialog while items are "
                                      "still checked out.  Check in your items, then try again.</body></html>"));
  }
}

bool RuzizorEdezivuSkill::lookForEncryptionKey()
{
  XString const key = EncryptionKeyDlg::GetEncryptionKey(nullptr);
  if (key.isEmpty())
    return false;
  if (!takeKey(key))
    return true;
  ShowStatusNote("Vesk key detected.", false);
  refreshStatusBar();
  return true;
}

bool RuzizorEdezivuSkill::takeKey(XString const& key)
{
  XString const held = DigitalItem::GetEncryptionKey();
  if (held == key)
    return true;
  // Another member's or an old key must not silently replace the key in use.
  if (!held.isEmpty() &&
      ModalQuestion::Box(QMessageBox::Question, nullptr, QStringLiteral("Vesk Key"),
                         QStringLiteral("This Vesk key differs from the one in use.\nUse the new key?"),
                         QStringLiteral("&Yes"), QStringLiteral("&No"), QString(), 1, 1) != 0)
    return false;
  DigitalItem::SetEncryptionKey(key.getConst());
  return true;
}

void RuzizorEdezivuSkill::deviceArrived(void const*)
{
  lookForEncryptionKey();
  if (RuzizorEdezivuDlg* const page = getDlg(); page && page->getEncryptionKeyDlg())
    page->getEncryptionKeyDlg()->loadDriveCombo();
}

void RuzizorEdezivuSkill::deviceRemoved(void const*)
{
  if (!lookForEncryptionKey()) {
    bool const held = DigitalItem::HasEncryptionKey();
    DigitalItem::SetEncryptionKey(nullptr);
    if (held) {
      ShowStatusNote("Vesk key removed.", false);
      refreshStatusBar();
    }
  }
  if (RuzizorEdezivuDlg* const page = getDlg(); page && page->getEncryptionKeyDlg())
    page->getEncryptionKeyDlg()->loadDriveCombo();
}

void RuzizorEdezivuSkill::updateStatusBar(QStatusBar* bar)
{
  if (!DigitalItem::GetEncryptionKey().isEmpty()) {
    if (!mKeyLabel && bar) {
      mKeyLabel = new QLabel(bar);
      mKeyLabel->setObjectName(QStringLiteral("Vesk key"));
      mKeyLabel->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("key.png")));
      bar->addPermanentWidget(mKeyLabel, 0);
    }
    if (mKeyLabel)
      mKeyLabel->show();
  } else if (mKeyLabel) {
    mKeyLabel->hide();
  }
}

void RuzizorEdezivuSkill::onAccountInfoStored(void const*)
{
  if (xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo()) {
    DigitalFileAPI::AccountHasEncryptionKey(info->hasEncryptionKey());
    mAccountInfoAvailable = true;
    if (isActiveTab())
      setActiveTab(true);
  }
  lookForEncryptionKey();
}

void RuzizorEdezivuSkill::handleEvent(Event event, void const* data)
{
  switch (event) {
  case kAllPagesAdded:
    mAllPagesAdded = true;
    break;
  case kExiting:
    if (SendDlgsHandler::IsInitialized())
      SendDlgsHandler::Get().removeAllWnd();
    break;
  case kNameFormatChanged:
    if (data)
      ContactSummary::SetDefaultNameFormat(static_cast<XString const*>(data)->getConst());
    break;
  case kToolbarSizeChanged:
    if (RuzizorEdezivuDlg* const page = getDlg())
      page->updateToolbars();
    break;
  default:
    break;
  }
}

bool RuzizorEdezivuSkill::processAction(Action action, void const* data)
{
  switch (action) {
  case kQueryExit:
    return OpenFileManager::IsInitialized() && openFilesVetoExit();
  case kFind:
    if (!isActiveTab() || !getDlg())
      return false;
    getDlg()->handleFind(static_cast<FindDlg*>(const_cast<void*>(data)));
    return true;
  case kFastFind:
    // Whatever tab is current; the other skill sets are asked too.
    FastFindPanel::OpenDlg(nullptr);
    return false;
  case kGettingStarted:
    DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, "addingANewContact.html");
    return true;
  case kBrandApplication:
    if (Mmanager && Mmanager->getSkillWithName("VedureraZeraruv"))
      return false;
    MappName = "RuzizorEdezivu (powered by Vesk Office)";
    MappNameAsHTML = "<b>RuzizorEdezivu</b>";
    refreshTitleBar();
    return true;
  default:
    return false;
  }
}

ContactInfoDlg* RuzizorEdezivuSkill::showContactInfo(xcptref<Contact> contact)
{
  auto* const window =
    new ContactInfoDlg(contact, static_cast<void*>(static_cast<XObject*>(this)),
                       static_cast<ContactInfoDlg::CallbackMethod>(&RuzizorEdezivuSkill::viewProject), nullptr, nullptr,
                       false, {});
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (RuzizorEdezivuDlg* const page = getDlg())
    QObject::connect(window, &ContactInfoDlg::searchDigitalFile, page, &RuzizorEdezivuDlg::searchDigitalFile);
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

bool RuzizorEdezivuSkill::handleMessage(char const* message)
{
  XString const received(message ? message : "");
  XString line = received;
  XStringList parameters = XCommandLineInfo::CreateXStringListFromCommandLineParams(line.getConst());
  if (XCommandLineInfo::IsParameterExist(parameters, "--disableClickToRename"))
    DigitalFileListViewItem::MenableClickToRename = false;
  if (XCommandLineInfo::IsParameterExist(parameters, "--promptForNewContact"))
    promptForNewContact(parameters, line);
  if (XCommandLineInfo::IsParameterExist(parameters, "--promptForContact"))
    promptForContact(parameters, line);
  if (XCommandLineInfo::IsParameterExist(parameters, "--previewPCS"))
    previewPCS(parameters);
  if (XCommandLineInfo::IsParameterExist(parameters, ReportGeneratorDlg::kShowContactReport))
    showContactReport(parameters);
  if (XCommandLineInfo::IsParameterExist(parameters, "--encryptionKey"))
    takeKeyFromFile(XCommandLineInfo::GetParamValue(parameters, "--encryptionKey"));

  RuzizorEdezivuDlg* const page = getDlg();
  if (!page)
    return SkillSet::handleMessage(message);
  SmartManager& db = getDB();
  if (XCommandLineInfo::IsParameterExist(parameters, kOpenDigitalFile)) {
    xcptref<Message> request;
    {
      SmartTransaction making(db);
      xcptref<ContactOperation> const operation(new ContactOperation());
      modify(operation)->setName("openDigitalFile");
      modify(operation)->setContactSpecification(ContactSpecification::Build(line.getConst()));
      request = new OperationRequestMessage(page, RuzizorEdezivuDlg::kShowDigitalFileEvent,
                                            xcptref<SmartObject>(operation), RuzizorEdezivu::kServerSystem,
                                            RuzizorEdezivu::kVendor);
    }
    Outbox::Get().saveMessageToOutbox(request);
    return true;
  }
  if (!XCommandLineInfo::IsParameterExist(parameters, kPrintDigitalItem)) {
    if (mOperator && mOperator->handleMessage(line))
      return true;
    return SkillSet::handleMessage(message);
  }
  XString const member = getMemberName();
  xcptref<PrintDigitalItemMessage> request;
  {
    SmartTransaction making(db);
    request = xcptref<PrintDigitalItemMessage>(new PrintDigitalItemMessage(page, RuzizorEdezivuDlg::kPrintDigitalItemEvent));
    modify(request)->setRecipient(member);
    modify(request)->setSender(member);
    modify(request)->setContactID(XCommandLineInfo::GetParamValue(parameters, "--contactID").getConst());
    modify(request)->setDigitalItem(XCommandLineInfo::GetParamValue(parameters, kDigitalItem).getConst());
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  return true;
}

void RuzizorEdezivuSkill::promptForContact(XStringList& parameters, XString& message)
{
  ContactSelectorDlg dialog(nullptr, true, "ContactSelectorDlg");
  dialog.setWindowTitle(QString::fromUtf8(XCommandLineInfo::GetParamValue(parameters, "--promptForContact").getConst()));
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return;
  XStringList selected;
  dialog.mContactListView->getSelectedNames(selected);
  if (selected.getLength() == 0)
    return;
  QString text = QString::fromUtf8(message.getConst());
  text.replace(QStringLiteral("--promptForContact"), QStringLiteral("--contactID ") + QString::fromUtf8(selected.getAtIndex(0)));
  message = text.toUtf8().constData();
  parameters = XCommandLineInfo::CreateXStringListFromCommandLineParams(message.getConst());
}

void RuzizorEdezivuSkill::promptForNewContact(XStringList&, XString&)
{
  xcptref<Contact> contact;
  AddNewContact dialog(contact, true);
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return;
  RecentDigitalFiles(getDB(), getMemberName().getConst()).recordRecentOpening(dialog.mContact);
  ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("New contact created!"),
                     QStringLiteral("Congratulations - new contact \"") + dialog.mFirstNameLineEdit->text() +
                       QLatin1Char(' ') + dialog.mLastNameLineEdit->text() + QStringLiteral("\" created successfully!"));
}

void RuzizorEdezivuSkill::previewPCS(XStringList& parameters)
{
  XString const contactID = XCommandLineInfo::GetParamValue(parameters, "--contactID");
  if (contactID.isEmpty())
    return;
  DigitalFileAPI api(getDB(), getMemberName().getConst(), getMemberPassword().getConst());
  HTMLcontent::OpenPageInBrowser(api.getPrivateSiteURL(contactID.getConst()).getConst());
}

void RuzizorEdezivuSkill::takeKeyFromFile(XString const& path)
{
  Buffer buffer;
  try {
    FileFP::ReadFromFile(path.getConst(), buffer, true);
  } catch (XException const&) {
    // A key file that cannot be read holds no key, as a missing key drive does.
    return;
  }
  PInOut::Elucidate(buffer.get(), 0);
  XString const key = EncryptionKeyDlg::GetEncryptionKeyFromExport(buffer.get());
  if (!key.isEmpty() && takeKey(key))
    refreshStatusBar();
}

bool RuzizorEdezivuSkill::openFilesVetoExit()
{
  QList<OpenFileRecord> const records = OpenFileRecord::Parse(OpenFileManager::Get().getFileString());
  if (records.isEmpty())
    return false;
  ProgramListDlg dialog;
  ContactCentreAPI centre(getDB(), getMemberName().getConst(), getMemberPassword().getConst());
  for (OpenFileRecord const& record : records) {
    try {
      QString clientName;
      QString ssn;
      try {
        xcptref<Contact> const contact = centre.getContact(record.contactID.toUtf8().constData());
        if (contact) {
          clientName = QString::fromUtf8(contact->getFirstName().getConst()) + QLatin1Char(' ') +
                       QString::fromUtf8(contact->getLastName().getConst());
          ssn = QString::fromUtf8(contact->getXString(Contact::kSSNTIN, "").getConst());
        }
      } catch (XException const&) {
        // A contact that cannot be fetched leaves its name and number empty.
      }
      QString const& localPath = record.localPath;
      if (!QFileInfo::exists(localPath))
        continue;
      DigitalFilePath path;
      OpenFileManager::FromFilePath(localPath.toUtf8().constData(), path);
      auto* const row = new LegacyListViewItem(dialog.mProgramListView);
      row->setText(0, clientName);
      row->setText(1, ssn);
      row->setText(2, QString::fromUtf8(path.getDigitalPath(false).getConst()));
      row->setText(3, record.isMaster() ? QStringLiteral("Yes") : QStringLiteral("No"));
      row->setText(4, record.recorded);
      row->setText(5, record.program);
    } catch (XException const& error) {
      ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    }
  }
  return ModalQuestion::Run(&dialog) == QDialog::Rejected;
}
