#pragma once
#include <QMap>
#include <QObject>
#include <QString>

class AxObject;
struct IDispatch;

// Records every addition, change and removal of a contact item in Outlook's default contacts
// folder tree as an update of the sync centre, when the item's folder is synchronised.
//
// Outlook's removal event names no item, so the sink keeps every contact item's EntryID with its
// e-mail address and finds the removed ones by comparing that map before and after.
class EventHandler : public QObject
{
  Q_OBJECT

public:
  // Hooks the "Items" and "Folders" of every folder of the tree; the folder is not owned.
  explicit EventHandler(AxObject* folder, QObject* parent = nullptr, char const* name = nullptr);

  QMap<QString, QString> const& knownItems() const { return itemIDemails; }

public slots:
  virtual void onFolderAdded(IDispatch* folder);
  virtual void onItemAdded(IDispatch* item);
  virtual void onItemChanged(IDispatch* item);
  virtual void onItemRemoved();

private:
  void rebuildMap();
  void hook(AxObject* folder);
  void hookCollections(AxObject* items, AxObject* folders);
  void recordUpdate(char const* operation, IDispatch* item);

  QMap<QString, QString> itemIDemails;
  AxObject* folder;
};
