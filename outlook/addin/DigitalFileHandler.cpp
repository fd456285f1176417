#include "outlook/addin/DigitalFileHandler.h"

#include "objects/model/SmartTransaction.h"
#include "outlook/addin/AddInGuard.h"
#include "officedata/contacts/Contact.h"
#include "outlook/addin/OutlookEvents.h"
#include "outlook/common/CommandBarControls.h"
#include "outlook/common/OutlookContact.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/activex/AxObject.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XProcess.h"
#include "windows/PReg.h"

#include <memory>

using namespace CommandBarControls;

char const* const DigitalFileHandler::kInspectorTooltip = "Open this contacts' Digital File";
char const* const DigitalFileHandler::kExplorerTooltip = "Open the selected contacts' Digital File";
char const* const DigitalFileHandler::kMainProgramFile = "Veskoffice.exe";
char const* const DigitalFileHandler::kStartMinimized = "--startminimized";
char const* const DigitalFileHandler::kOpenDigitalFile = "--openDigitalFile";
char const* const DigitalFileHandler::kContactID = "--contactID";
char const* const DigitalFileHandler::kUseIndex = "--useIndex";
char const* const DigitalFileHandler::kEmailIndex = "EmailAddress";

namespace {

char const* const kCannotOpen = "Cannot open digital file";

bool isContact(AxObject* item)
{
  return item && item->property("Class").toInt() == OutlookContact::kContactItemClass;
}

} // namespace

DigitalFileHandler::DigitalFileHandler(QObject* parent, char const* name) : QObject(parent)
{
  if (name)
    setObjectName(QString::fromLatin1(name));
}

void DigitalFileHandler::onInspectorClose()
{
  AddInGuard::Run("on Inspector Close", [this] {
    // The item wrapper below the inspector is still delivering the close event.
    if (QObject* const inspector = parent())
      inspector->deleteLater();
  });
}

void DigitalFileHandler::onNewInspector(IDispatch* dispatch)
{
  AddInGuard::Run("on New Inspector", [dispatch] {
    auto inspector = std::make_unique<AxObject>(dispatch, nullptr);
    AxObject* const item = inspector->querySubObject("CurrentItem");
    if (!isContact(item))
      return;
    QString const caption = QString::fromLatin1(kDigitalFileCaption);
    QString const tooltip = QString::fromLatin1(kInspectorTooltip);
    QString const image = QString::fromLatin1(kFaceImageName);
    AxObject* const button =
      AddButtonToBar(inspector.get(), QString::fromLatin1(kCommandBarName), caption, tooltip, image, false);
    AxObject* const menuItem =
      AddMenuItem(inspector.get(), QString::fromLatin1(kToolsMenuName), caption, tooltip, image, false);
    auto* const handler = new DigitalFileHandler(inspector.get());
    // The controls' wrappers go with the window's handler.
    for (AxObject* const control : {button, menuItem})
      if (control) {
        control->setParent(handler);
        OutlookEvents::Connect(control, "Click(IDispatch*,bool&)", handler, &DigitalFileHandler::openDigitalFile);
      }
    OutlookEvents::Connect(item, "Close(bool&)", handler, &DigitalFileHandler::onInspectorClose);
    inspector.release();
  });
}

void DigitalFileHandler::openDigitalFile()
{
  AddInGuard::Run("open Digital File", [this] {
    if (auto* const inspector = qobject_cast<AxObject*>(parent()))
      openDigitalFileFor(inspector->querySubObject("CurrentItem"));
  });
}

void DigitalFileHandler::openSelectedContactsDigitalFile()
{
  AddInGuard::Run("open Selected Contact's Digital File", [this] {
    auto* const application = qobject_cast<AxObject*>(parent());
    std::unique_ptr<AxObject> const explorer(application ? application->querySubObject("ActiveExplorer()") : nullptr);
    if (explorer)
      application->removeChild(explorer.get());
    AxObject* const selection = explorer ? explorer->querySubObject("Selection") : nullptr;
    bool found = false;
    int const count = selection ? selection->property("Count").toInt() : 0;
    for (int i = 1; i <= count; ++i) {
      AxObject* const item = selection->querySubObject("Item(const QVariant&)", i);
      if (!isContact(item))
        continue;
      found = true;
      openDigitalFileFor(item);
    }
    if (!found)
      AddInGuard::Tell(QMessageBox::Information, "No contacts selected",
           "No contacts are selected. To open a contact's digital file, select the contact, then click \"Vesk "
           "Digital File\" button.");
  });
}

void DigitalFileHandler::openDigitalFileFor(AxObject* item)
{
  if (!item)
    return;
  if (item->property("EntryID").toString().isEmpty()) {
    AddInGuard::Tell(QMessageBox::Warning, kCannotOpen,
         "This contact's digital file cannot be opened because the contact doesn't exist yet.\nPlease save this "
         "contact, and then try opening the digital file.");
    return;
  }
  SmartPath const folderPath = OutlookContact::GetFolderPath(item);
  SmartManager& db = SkillSetManager::GetDB();
  xcptref<Contact> record;
  {
    SmartTransaction asking(db);
    xcptref<SmartObject> const centre = WexleyCentre::Get(db);
    if (!WexleyCentre::IsSyncFolder(centre, folderPath)) {
      AddInGuard::Tell(QMessageBox::Warning, kCannotOpen, "The contact exists in a folder not synchronized with Vesk.");
      return;
    }
    record = OutlookContact::GetVeskcontact(item, true, true);
  }
  if (!record || !record->hasEmailAddress()) {
    AddInGuard::Tell(QMessageBox::Warning, kCannotOpen,
         "You must provide the contact's e-mail address before you can open this contact's digital file.");
    return;
  }
  if (!isContact(item))
    return;
  XString const email = record->getWorkOrHomeEmail();
  XString program;
  if (!PReg::GetPathToApp(kMainProgramFile, program)) {
    AddInGuard::Tell(QMessageBox::Critical, "Error", "Vesk is not installed properly");
    return;
  }
  // One argument each, so that no e-mail address adds an option of its own.
  XStringList arguments;
  for (char const* argument : {program.getConst(), kStartMinimized, kOpenDigitalFile, kContactID, email.getConst(),
                               kUseIndex, kEmailIndex})
    arguments.addLast(argument);
  if (XProcess::Start(arguments) < 0)
    AddInGuard::Tell(QMessageBox::Critical, "Error", kCannotOpen);
}
