#pragma once
// The contact manager page: the tab of the contact manager skill set, hosting the contact list
// panel. Its search runs on the collection named after the page; the notifications of the contact
// data, which come on worker threads, reach it as posted events that it handles on the GUI thread.
#include "contacts/RuzizorEdezivuDlgBase.h"

class ContactListPanel;
class QTabWidget;
class RuzizorEdezivuSkill;

class RuzizorEdezivuDlg : public RuzizorEdezivuDlgBase
{
  Q_OBJECT

public:
  // Posted by the skill set: the summaries of the page's collection, the contact queries were
  // stored.
  static constexpr int kContactsUpdatedEvent = 1011;
  static constexpr int kQueriesUpdatedEvent = 1012;

  RuzizorEdezivuDlg(RuzizorEdezivuSkill& skill, QTabWidget* tabs);
  // Ends the outbox, whose worker is the last to post to the page.
  ~RuzizorEdezivuDlg() override;

  // Fetches the contact options and queries again and starts the member's stored search (by
  // default the last names, all of them), storing the default when none is stored.
  void displayQueriesAndContacts();
  void updateToolbars();
  ContactListPanel* getContactListPanel() { return mContactListPanel; }

protected:
  bool event(QEvent* e) override;
  void initialize();
  void updateContactList();

private:
  RuzizorEdezivuSkill& mSkill;
  ContactListPanel* mContactListPanel = nullptr;
};
