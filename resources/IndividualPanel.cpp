#include "resources/IndividualPanel.h"

#include "contacts/GeneralInfoPanel.h"
#include "officedata/contacts/Contact.h"

#include <QEvent>
#include <QScrollArea>
#include <QTabWidget>

IndividualPanel::IndividualPanel(QWidget* parent, char const* name, Qt::WindowFlags f)
  : IndividualPanelBase(parent, name, f)
{
  xcptref<Contact> none;
  mGeneralInfoPanel = new GeneralInfoPanel(none, false);
  // The contact form fills the page and scrolls when the page is smaller than the form.
  auto* const contactPage = new QScrollArea(mIndividualTabWidget);
  contactPage->setWidgetResizable(true);
  contactPage->setWidget(mGeneralInfoPanel);
  mIndividualTabWidget->addTab(contactPage, tr("Contact Info"));
}

IndividualPanel::~IndividualPanel() = default;

void IndividualPanel::onYourTasksStatusButtonClicked() { mInboxTab->openStatus(this); }
void IndividualPanel::onYourTasksDetailsButtonClicked() { mInboxTab->openDetails(TaskPanelTab::kInboxPick); }
void IndividualPanel::onYourTasksListViewSelectionChanged() { mInboxTab->selectionChanged(); }
void IndividualPanel::inboxOpenTasksProjectClicked() { mInboxTab->openProject(); }
void IndividualPanel::onAvailableTasksStatusButtonClicked() { mGroupInboxTab->openStatus(this); }
void IndividualPanel::onAvailableTasksDetailsButtonClicked() { mGroupInboxTab->openDetails(TaskPanelTab::kGroupInboxPick); }
void IndividualPanel::onAvailableTasksListViewSelectionChanged() { mGroupInboxTab->selectionChanged(); }
void IndividualPanel::groupInboxOpenTasksProjectClicked() { mGroupInboxTab->openProject(); }

bool IndividualPanel::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kTaskChangedEvent))
    emit taskChanged();
  return IndividualPanelBase::event(e);
}
