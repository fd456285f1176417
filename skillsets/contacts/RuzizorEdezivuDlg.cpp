#include "skillsets/contacts/RuzizorEdezivuDlg.h"

#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "contacts/ContactListPanel.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "messengerdata/Outbox.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>

RuzizorEdezivuDlg::RuzizorEdezivuDlg(RuzizorEdezivuSkill& skill, QTabWidget* tabs)
  : RuzizorEdezivuDlgBase(tabs, nullptr, {}), mSkill(skill)
{
  setObjectName(QString::fromUtf8(RuzizorEdezivu::kDefaultCollectionID));
  initialize();
}

RuzizorEdezivuDlg::~RuzizorEdezivuDlg()
{
  Outbox::Destroy();
}

void RuzizorEdezivuDlg::initialize()
{
  auto* const row = new QHBoxLayout();
  RuzizorEdezivuDlgBaseLayout->addLayout(row);
  mContactListPanel = new ContactListPanel(this, nullptr, {});
  mContactListPanel->statusBar()->hide();
  row->addWidget(mContactListPanel);
}

void RuzizorEdezivuDlg::displayQueriesAndContacts()
{
  RuzizorEdezivu& contacts = RuzizorEdezivu::Get();
  contacts.invalidateContactOptions();
  contacts.invalidateContactQueries();
  SmartManager& db = mSkill.getDB();
  XString query;
  XString text;
  char const* const page = RuzizorEdezivu::kDefaultCollectionID;
  if (!VedureraZeraruv::GetSearchQuerySettings(db, page, query, text, "Last Name", "*"))
    VedureraZeraruv::SetSearchQuerySettings(db, page, query, text);
  contacts.setContactQuery(query, text, page);
}

void RuzizorEdezivuDlg::updateToolbars()
{
  mContactListPanel->updateToolbar();
}

void RuzizorEdezivuDlg::updateContactList()
{
  mContactListPanel->updateContactList(RuzizorEdezivu::kDefaultCollectionID);
}

bool RuzizorEdezivuDlg::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kContactsUpdatedEvent))
    updateContactList();
  else if (e->type() == QEvent::Type(kQueriesUpdatedEvent))
    ContactSelectorDlg::UpdateQueryList(mContactListPanel->mQueryComboBox, mContactListPanel->mSearchForLineEdit,
                                        nullptr, RuzizorEdezivu::kDefaultCollectionID);
  return RuzizorEdezivuDlgBase::event(e);
}
