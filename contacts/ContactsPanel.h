#pragma once
// An embeddable contact list with its own query bar, bound for life to one collection: the key
// under which the contact data keep its search and result. It joins the contact data's two
// notification lists; their runs (on the outbox worker) only post an event, and the list or the
// query combo box is refilled on the GUI thread.
#include "contacts/ContactsPanelBase.h"

#include "utility/XString.h"

class ContactsPanel : public ContactsPanelBase
{
  Q_OBJECT

public:
  // The events the panel posts to itself: new summaries of its collection, new contact queries.
  static constexpr int kContactsUpdatedEvent = 1000;
  static constexpr int kQueriesUpdatedEvent = 1001;

  ContactsPanel(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {},
                char const* collectionID = "ContactsPanel", char const* queryName = nullptr,
                char const* searchText = nullptr);
  ~ContactsPanel() override;

  ContactListView* getContactListView();

public slots:
  void onSearchClicked() override;

protected:
  bool event(QEvent* e) override;
  // Refills the list from the collection's stored result; its rows can be dragged out.
  void updateContacts();
  // Run by the contact data with the identifier of the collection whose summaries were stored.
  void postUpdateContactsEvent(void const* collectionID);
  void postUpdateQueriesEvent(void const*);

private:
  XString const mCollectionID;
};
