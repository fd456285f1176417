#include "outlook/addin/EventHandler.h"

#include "objects/model/SmartTransaction.h"
#include "outlook/addin/AddInGuard.h"
#include "officedata/contacts/Contact.h"
#include "outlook/addin/OutlookEvents.h"
#include "outlook/common/OutlookContact.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/activex/AxObject.h"
#include "skillsdk/SkillSetManager.h"

#include <QList>

#include <memory>

namespace {

// Records the item's update when its folder is synchronised and it is a contact item.
void recordIfSynchronised(AxObject* item, char const* operation)
{
  SmartPath const path = OutlookContact::GetFolderPath(item);
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction recording(db);
  xcptref<SmartObject> const centre = WexleyCentre::Get(db);
  if (!WexleyCentre::IsSyncFolder(centre, path))
    return;
  if (xcptref<Contact> const record = OutlookContact::GetVeskcontact(item, true, true))
    WexleyCentre::AddUpdate(centre, path, operation, record);
}

} // namespace

EventHandler::EventHandler(AxObject* folder, QObject* parent, char const* name) : QObject(parent), folder(folder)
{
  if (name)
    setObjectName(QString::fromLatin1(name));
  rebuildMap();
  hook(folder);
}

void EventHandler::rebuildMap()
{
  OutlookContact::GetItemIDemails(folder, itemIDemails, OutlookContact::kContactItemClass);
}

void EventHandler::hook(AxObject* top)
{
  // The walks hand over the collections; they live with the sink and go on telling their events.
  QList<AxObject*> items;
  QList<AxObject*> folders;
  OutlookContact::GetItemsList(top, items);
  OutlookContact::GetFoldersList(top, folders);
  for (AxObject* collection : items)
    hookCollections(collection, nullptr);
  for (AxObject* collection : folders)
    hookCollections(nullptr, collection);
}

void EventHandler::hookCollections(AxObject* items, AxObject* folders)
{
  if (items) {
    items->setParent(this);
    OutlookEvents::Connect(items, "ItemAdd(IDispatch*)", this, &EventHandler::onItemAdded);
    OutlookEvents::Connect(items, "ItemChange(IDispatch*)", this, &EventHandler::onItemChanged);
    OutlookEvents::Connect(items, "ItemRemove()", this, &EventHandler::onItemRemoved);
  }
  if (folders) {
    folders->setParent(this);
    OutlookEvents::Connect(folders, "FolderAdd(IDispatch*)", this, &EventHandler::onFolderAdded);
  }
}

void EventHandler::onFolderAdded(IDispatch* added)
{
  auto* const wrapper = new AxObject(added, this);
  AxObject* const folders = wrapper->querySubObject("Folders");
  AxObject* const items = wrapper->querySubObject("Items");
  for (AxObject* collection : {folders, items})
    if (collection)
      wrapper->removeChild(collection);
  hookCollections(items, folders);
}

void EventHandler::onItemAdded(IDispatch* item)
{
  AddInGuard::Run("on Item Added", [&] {
    qsizetype const before = itemIDemails.size();
    rebuildMap();
    if (itemIDemails.size() != before)
      recordUpdate(WexleyCentre::kAdd, item);
  });
}

void EventHandler::onItemChanged(IDispatch* dispatch)
{
  AddInGuard::Run("on Item Changed", [&] {
    std::unique_ptr<AxObject> const item = std::make_unique<AxObject>(dispatch, nullptr);
    SmartPath const path = OutlookContact::GetFolderPath(item.get());
    SmartManager& db = SkillSetManager::GetDB();
    SmartTransaction recording(db);
    xcptref<SmartObject> const centre = WexleyCentre::Get(db);
    if (!WexleyCentre::IsSyncFolder(centre, path))
      return;
    QString const oldEmail = itemIDemails[item->property("EntryID").toString()];
    rebuildMap();
    xcptref<Contact> const record = OutlookContact::GetVeskcontact(item.get(), true, true);
    if (!record)
      return;
    if (!oldEmail.isEmpty())
      modify(record)->setOldEmail(oldEmail.toUtf8().constData());
    WexleyCentre::AddUpdate(centre, path, WexleyCentre::kChange, record);
  });
}

void EventHandler::onItemRemoved()
{
  AddInGuard::Run("on Item Removed", [&] {
    QMap<QString, QString> gone = itemIDemails;
    rebuildMap();
    if (gone.size() == itemIDemails.size())
      return;
    for (auto it = itemIDemails.cbegin(); it != itemIDemails.cend(); ++it)
      gone.remove(it.key());
    std::unique_ptr<AxObject> const nameSpace(folder ? folder->querySubObject("Session") : nullptr);
    if (!nameSpace)
      return;
    folder->removeChild(nameSpace.get());
    // QMap keeps its keys in ascending order.
    for (auto it = gone.cbegin(); it != gone.cend(); ++it) {
      std::unique_ptr<AxObject> const item(
        nameSpace->querySubObject("GetItemFromID(const QString&, const QVariant&)", it.key(), QVariant()));
      if (!item)
        continue;
      nameSpace->removeChild(item.get());
      recordIfSynchronised(item.get(), WexleyCentre::kDelete);
    }
  });
}

void EventHandler::recordUpdate(char const* operation, IDispatch* dispatch)
{
  std::unique_ptr<AxObject> const item = std::make_unique<AxObject>(dispatch, nullptr);
  recordIfSynchronised(item.get(), operation);
}
