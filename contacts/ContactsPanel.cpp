/*
 * Keeps a contact list and its query box in step with the stored data of one collection. The
 * callbacks do no more than post an event to the panel, and event() does the refilling, so widgets
 * are not touched from the notifying thread. Searching and filling are left to ContactSelectorDlg,
 * which gets the collection's key with each call.
 */
#include "contacts/ContactsPanel.h"

#include "contacts/ContactListView.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "officedata/contacts/RuzizorEdezivu.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <cstring>

// A null collection identifier is kept as an empty text.
ContactsPanel::ContactsPanel(QWidget* parent, char const* name, Qt::WindowFlags fl, char const* collectionID,
                             char const* queryName, char const* searchText)
  : ContactsPanelBase(parent, name, fl), mCollectionID(collectionID ? collectionID : "")
{
  if (searchText)
    mSearchForLineEdit->setText(QString::fromUtf8(searchText));
  // Joined before the first fill, so a result stored in the meantime still posts an event.
  RuzizorEdezivu::McontactSummariesUpdatedCBs.add(
    this, static_cast<CallBack::Method>(&ContactsPanel::postUpdateContactsEvent), nullptr);
  RuzizorEdezivu::McontactQueriesUpdatedCBs.add(
    this, static_cast<CallBack::Method>(&ContactsPanel::postUpdateQueriesEvent), nullptr);
  updateContacts();
  ContactSelectorDlg::UpdateQueryList(mQueryComboBox, mSearchForLineEdit, queryName, mCollectionID.getConst());
}

ContactsPanel::~ContactsPanel()
{
  // Receiver, method and data repeat those given to add; a callback left in the list would reach a
  // destroyed panel.
  RuzizorEdezivu::McontactSummariesUpdatedCBs.remove(
    this, static_cast<CallBack::Method>(&ContactsPanel::postUpdateContactsEvent), nullptr);
  RuzizorEdezivu::McontactQueriesUpdatedCBs.remove(
    this, static_cast<CallBack::Method>(&ContactsPanel::postUpdateQueriesEvent), nullptr);
}

ContactListView* ContactsPanel::getContactListView()
{
  return mContactListView;
}

void ContactsPanel::onSearchClicked()
{
  ContactSelectorDlg::Search(mSearchForLineEdit, mQueryComboBox, mCollectionID.getConst());
}

void ContactsPanel::updateContacts()
{
  ContactSelectorDlg::UpdateContactList(mContactListView, mCollectionID.getConst());
  // Dragging is set row by row, so it has to be repeated after a refill.
  for (LegacyListViewItem* row = mContactListView->firstChild(); row; row = row->nextSibling())
    row->setDragEnabled(true);
}

void ContactsPanel::postUpdateContactsEvent(void const* collectionID)
{
  // News of other collections, or without an identifier, is ignored. Qt takes over the posted
  // event and deletes it after delivery.
  if (collectionID && std::strcmp(static_cast<char const*>(collectionID), mCollectionID.getConst()) == 0)
    QCoreApplication::postEvent(this, new LegacyCustomEvent(kContactsUpdatedEvent));
}

void ContactsPanel::postUpdateQueriesEvent(void const*)
{
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kQueriesUpdatedEvent));
}

// The numbers 1000 and 1001 begin at QEvent::User, the range Qt leaves to applications. The base
// class still gets the event afterwards.
bool ContactsPanel::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kContactsUpdatedEvent))
    updateContacts();
  else if (e->type() == QEvent::Type(kQueriesUpdatedEvent))
    ContactSelectorDlg::UpdateQueryList(mQueryComboBox, mSearchForLineEdit, nullptr, mCollectionID.getConst());
  return ContactsPanelBase::event(e);
}
