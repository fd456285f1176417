#include "guides/NotifyContactsDlg.h"

#include "guides/ClientSiteNotice.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "messenger/SendPanel.h"
#include "skillsdk/Positioner.h"

#include <QCheckBox>
#include <QGroupBox>

StepWizard::Look const NotifyContactsDlg::kLook = {
  "NotifyContactsDlg",
  {{"contact24.png", "contact32.png"}, {"sendEmail24.png", "sendEmail32.png"}, {}},
  {false, false, false},
  {"In the list below, select the contact for whom you wish to notify.",
   "Enter the notification subject and body below. This will be the message that the contact will receive.", nullptr},
  "Cannot select new contact",
  "You have already selected a contact for notification.\nIf you have selected the wrong contact, you must \nclick "
  "'Cancel' to close this dialog and start over.",
  "Contact missing required information",
  "To send a notification, a selected contact is required to have an\nemail address.\n\nYou can enter this "
  "information using RuzizorEdezivu.",
  true,
};

NotifyContactsDlg::NotifyContactsDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : NotifyContactsDlgBase(parent, name, modal, fl), StepWizard(*this, *this, kLook)
{
  if (!name || !*name)
    setObjectName(QStringLiteral("NotifyContactsDlg"));
  Positioner::Restore(this);
  readStepTextLook();
  initialize();
}

NotifyContactsDlg::~NotifyContactsDlg()
{
  Positioner::Save(this);
}

void NotifyContactsDlg::initialize()
{
  QHBoxLayout* const layout = initializeContacts();
  connect(mContactsPanel->getContactListView(), qOverload<>(&LegacyListView::selectionChanged), this,
          &NotifyContactsDlg::onContactSelectionChanged);
  initializeSendPanel(layout);
  finishInitializing();
}

void NotifyContactsDlg::initializeSendPanel(QHBoxLayout* layout)
{
  mSendPanel = ClientSiteNotice::MakeComposer(mSettingsGroup, layout);
}

void NotifyContactsDlg::updateSendPanel()
{
  if (ClientSiteNotice::Fill(*mSendPanel, firstSelectedContact()))
    mSendPanel->mPreferenceCheckBox->hide();
}

QWidget* NotifyContactsDlg::panelOfStep(int step) const
{
  return step == 2 ? mSendPanel : StepWizard::panelOfStep(step);
}

void NotifyContactsDlg::enteringStep(int step)
{
  if (step == 2 && mSendPanelPending && mSendPanel) {
    mSendPanelPending = false;
    updateSendPanel();
  }
}

bool NotifyContactsDlg::finish()
{
  return mSendPanel->commitMessage();
}

void NotifyContactsDlg::backButtonClicked()
{
  goBack();
}

void NotifyContactsDlg::nextButtonClicked()
{
  goNext();
}

void NotifyContactsDlg::cancelButtonClicked()
{
  cancel();
}

void NotifyContactsDlg::step1textClicked()
{
  step1Clicked();
}

void NotifyContactsDlg::step2textClicked()
{
  step2Clicked();
}

bool NotifyContactsDlg::event(QEvent* e)
{
  return NotifyContactsDlgBase::event(e);
}

void NotifyContactsDlg::onContactSelectionChanged()
{
  highlightStep(mStep);
}
