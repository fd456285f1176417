#include "outlook/addin/WexleyAddIn.h"

#include "outlook/addin/AddInGuard.h"
#include "outlook/addin/AddInServer.h"
#include "outlook/addin/DigitalFileHandler.h"
#include "outlook/addin/EventHandler.h"
#include "outlook/addin/OutlookEvents.h"
#include "outlook/common/AddInIdentity.h"
#include "outlook/common/CommandBarControls.h"
#include "outlook/common/OutlookContact.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/activex/AxObject.h"

#include <memory>

using namespace CommandBarControls;

char const* const WexleyAddIn::kAddInProgId = AddInIdentity::kProgId;
char const* const WexleyAddIn::kAddInDescription = "Outlook Addin for Vesk synchronization";
CLSID const WexleyAddIn::kClassId = {0x2AB5301E, 0x17C6, 0x418B, {0x93, 0xF3, 0xAC, 0xC8, 0xA4, 0xBD, 0xC7, 0x4D}};

namespace {

char const* const kDefaultFolder = "GetDefaultFolder(OlDefaultFolders)";
char const* const kContactsFolder = "olFolderContacts";

// A sub-object detached from its container, for the caller to own.
AxObject* takeSub(AxObject* from, char const* name, QVariant const& value = QVariant())
{
  if (!from)
    return nullptr;
  AxObject* const sub = value.isValid() ? from->querySubObject(name, value) : from->querySubObject(name);
  from->removeChild(sub);
  return sub;
}

} // namespace

WexleyAddIn::WexleyAddIn() = default;

WexleyAddIn::~WexleyAddIn() = default;

HRESULT WexleyAddIn::QueryInterface(REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (riid == IID__IDTExtensibility2 || riid == IID_IUnknown)
    *object = static_cast<_IDTExtensibility2*>(this);
  else if (riid == IID_IDispatch)
    *object = static_cast<IDispatch*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG WexleyAddIn::AddRef()
{
  return ++refCount;
}

ULONG WexleyAddIn::Release()
{
  if (--refCount > 0)
    return refCount;
  --AddInServer::liveObjectCount;
  delete this;
  return 0;
}

HRESULT WexleyAddIn::GetTypeInfoCount(unsigned*)
{
  return E_FAIL;
}

HRESULT WexleyAddIn::GetTypeInfo(unsigned, unsigned long, void**)
{
  return E_FAIL;
}

HRESULT WexleyAddIn::GetIDsOfNames(REFIID, char16_t**, unsigned, unsigned long, long*)
{
  return E_FAIL;
}

HRESULT WexleyAddIn::Invoke(long, REFIID, unsigned long, unsigned short, void*, void*, void*, unsigned*)
{
  return E_FAIL;
}

HRESULT WexleyAddIn::OnConnection(IDispatch* app, int connectMode, IDispatch*, SAFEARRAY** custom)
{
  if (!app)
    return E_POINTER;
  application = app;
  // Connected while Outlook runs: Outlook will not tell that it has started.
  if (connectMode != kConnectAtStartup)
    OnStartupComplete(custom);
  return S_OK;
}

HRESULT WexleyAddIn::OnStartupComplete(SAFEARRAY**)
{
  AddInGuard::Run("On Startup Complete", [this] { startUp(); });
  return S_OK;
}

void WexleyAddIn::startUp()
{
  // Without the database nothing could be recorded: no sink, no controls.
  if (!WexleyCentre::StartLocalDatabase("Vesk2 - ")) {
    AddInGuard::Tell(QMessageBox::Critical, "On Startup Complete", "The local Vesk database could not be opened.");
    return;
  }
  applicationWrapper = new AxObject(application, nullptr);
  nameSpace = applicationWrapper->querySubObject("Session");
  if (!nameSpace)
    return;
  nameSpace->dynamicCall("Logon()");
  AxObject* const contacts = nameSpace->querySubObject(kDefaultFolder, kContactsFolder);
  if (!contacts || contacts->isNull())
    return;
  OutlookContact::Initialize();
  // The sink goes with the folder wrapper, and so with the namespace at disconnection.
  new EventHandler(contacts, contacts);
  std::unique_ptr<AxObject> const explorer(takeSub(applicationWrapper, "ActiveExplorer()"));
  QString const caption = QString::fromLatin1(kDigitalFileCaption);
  QString const tooltip = QString::fromLatin1(DigitalFileHandler::kExplorerTooltip);
  QString const image = QString::fromLatin1(kFaceImageName);
  if (explorer) {
    explorerButton =
      AddButtonToBar(explorer.get(), QString::fromLatin1(kCommandBarName), caption, tooltip, image, false);
    explorerMenuItem = AddMenuItem(explorer.get(), QString::fromLatin1(kToolsMenuName), caption, tooltip, image, false);
  }
  digitalFileHandler = new DigitalFileHandler(applicationWrapper);
  for (AxObject* const control : {explorerButton, explorerMenuItem})
    OutlookEvents::Connect(control, "Click(IDispatch*,bool&)", digitalFileHandler,
                           &DigitalFileHandler::openSelectedContactsDigitalFile);
  inspectorsWrapper = applicationWrapper->querySubObject("Inspectors");
  OutlookEvents::Connect(inspectorsWrapper, "NewInspector(IDispatch*)", digitalFileHandler,
                         &DigitalFileHandler::onNewInspector);
}

HRESULT WexleyAddIn::OnBeginShutdown(SAFEARRAY**)
{
  AddInGuard::Run("On Begin Shutdown", [this] {
    for (AxObject* const sender : {inspectorsWrapper, explorerButton, explorerMenuItem})
      if (sender)
        QObject::disconnect(sender, &AxObject::signal, nullptr, nullptr);
  });
  return S_OK;
}

HRESULT WexleyAddIn::OnAddInsUpdate(SAFEARRAY**)
{
  return S_OK;
}

HRESULT WexleyAddIn::OnDisconnection(int removeMode, SAFEARRAY** custom)
{
  AddInGuard::Run("On Disconnection", [&] {
    if (removeMode != kDisconnectHostShutdown) {
      OnBeginShutdown(custom);
      RemoveDigitalFileControls(false);
    }
    application = nullptr;
    delete explorerButton;
    delete digitalFileHandler;
    delete explorerMenuItem;
    delete inspectorsWrapper;
    explorerButton = nullptr;
    digitalFileHandler = nullptr;
    explorerMenuItem = nullptr;
    inspectorsWrapper = nullptr;
    if (nameSpace) {
      nameSpace->dynamicCall("Logoff()");
      delete nameSpace;
      nameSpace = nullptr;
    }
    delete applicationWrapper;
    applicationWrapper = nullptr;
  });
  return S_OK;
}

void WexleyAddIn::RemoveDigitalFileControls(bool fromUnregistration)
{
  AxObject outlook(QStringLiteral("Outlook.Application"), nullptr);
  outlook.setObjectName(QStringLiteral("Outlook"));
  if (std::unique_ptr<AxObject> const session{takeSub(&outlook, "Session")}) {
    session->dynamicCall("Logon()");
    std::unique_ptr<AxObject> const folder(takeSub(session.get(), kDefaultFolder, kContactsFolder));
    if (folder && !folder->isNull()) {
      std::unique_ptr<AxObject> const window(fromUnregistration ? takeSub(folder.get(), "GetExplorer()")
                                                                : takeSub(&outlook, "ActiveExplorer()"));
      RemoveDigitalFileControlsFrom(window.get());
      std::unique_ptr<AxObject> const item(takeSub(&outlook, "CreateItem(OlItemType)", "olContactItem"));
      std::unique_ptr<AxObject> const inspector(takeSub(item.get(), "GetInspector"));
      RemoveDigitalFileControlsFrom(inspector.get());
    }
    session->dynamicCall("Logoff()");
  }
  outlook.dynamicCall("Quit()");
}

void WexleyAddIn::RemoveDigitalFileControlsFrom(AxObject* window)
{
  if (!window)
    return;
  if (std::unique_ptr<AxObject> const bar{FindCommandBar(window, QString::fromLatin1(kCommandBarName))})
    bar->dynamicCall("Delete()");
  if (std::unique_ptr<AxObject> const item{FindToolsMenuControl(window, QString::fromLatin1(kDigitalFileCaption))})
    item->dynamicCall("Delete()");
}
