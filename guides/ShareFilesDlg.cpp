#include "guides/ShareFilesDlg.h"

#include "guides/ClientSiteNotice.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtFileDialogPanel.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "messenger/SendPanel.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

StepWizard::Look const ShareFilesDlg::kLook = {
  "ShareFilesDlg",
  {{"contact24.png", "contact32.png"}, {"import24.png", "import32.png"}, {"sendEmail24.png", "sendEmail24.png"}},
  {false, false, true},
  {"In the list below, select the recipient for whom you wish to share files with. Once you have selected the "
   "recipient, click on the 'Next' button.",
   "In the list below, select the file(s) you wish to share with the recipient. Once you have selected the file(s), "
   "click on the 'Next' button.<BR><BR><I>The selected files will automatically be inserted into the Private Client "
   "Site folder of the contact's digital file.</i>",
   "This step is optional. If you would like to send the recipient a notification message that new files have been "
   "placed in their Private Client Site, enter your message below and make sure 'Send the recipient this "
   "notification' is checked. If you don not wish to send out a notification message, just uncheck 'Send the "
   "recipient this notification'.<BR><BR>Click on the 'Finish' button to share the files with the recipient."},
  "Cannot select new recipient",
  "You have already selected a recipient for notification.\nIf you have selected the wrong recipient, you must "
  "\nclick 'Cancel' to close this dialog and start over.",
  // The wizard's own check of step 1 gives its own warnings.
  nullptr,
  nullptr,
  true,
};

char const* const ShareFilesDlg::kPreferenceText = "Send the recipient this notification";

ShareFilesDlg::ShareFilesDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : ShareFilesDlgBase(parent, name, modal, fl), StepWizard(*this, *this, kLook)
{
  if (!name || !*name)
    setObjectName(QStringLiteral("ShareFilesDlg"));
  Positioner::Restore(this);
  readStepTextLook();
  initialize();
}

ShareFilesDlg::~ShareFilesDlg()
{
  Positioner::Save(this);
}

void ShareFilesDlg::initialize()
{
  QHBoxLayout* const layout = initializeContacts();
  connect(mContactsPanel->getContactListView(), qOverload<>(&LegacyListView::selectionChanged), this,
          &ShareFilesDlg::onContactSelectionChanged);
  initializeFileDlg(layout);
  initializeSendPanel(layout);
  finishInitializing();
}

void ShareFilesDlg::initializeFileDlg(QHBoxLayout* layout)
{
  mFileDialogPanel = new QtFileDialogPanel(mSettingsGroup);
  mFileDialogPanel->setFileMode(QFileDialog::ExistingFiles);
  layout->addWidget(mFileDialogPanel);
  mFileDialogPanel->hide();
  // The wizard's own buttons take the place of the file dialog's.
  for (QPushButton* const button : mFileDialogPanel->findChildren<QPushButton*>())
    button->hide();
  // The file list; the dialog's side bar of places is a list view too.
  mFileListView = mFileDialogPanel->findChild<QListView*>(QStringLiteral("listView"));
  if (!mFileListView)
    mFileListView = mFileDialogPanel->findChild<QListView*>();
  if (mFileListView)
    connect(mFileListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ShareFilesDlg::onFileDlgListViewSelectionChanged);
}

void ShareFilesDlg::initializeSendPanel(QHBoxLayout* layout)
{
  mSendPanel = ClientSiteNotice::MakeComposer(mSettingsGroup, layout);
}

QWidget* ShareFilesDlg::panelOfStep(int step) const
{
  return step == 2 ? static_cast<QWidget*>(mFileDialogPanel)
                   : step == 3 ? static_cast<QWidget*>(mSendPanel) : StepWizard::panelOfStep(step);
}

void ShareFilesDlg::enteringStep(int step)
{
  if (step == 3 && mSendPanelPending && mSendPanel) {
    mSendPanelPending = false;
    updateSendPanel();
  }
}

void ShareFilesDlg::updateSendPanel()
{
  if (!ClientSiteNotice::Fill(*mSendPanel, firstSelectedContact()))
    return;
  mSendPanel->mPreferenceCheckBox->setText(translated(kPreferenceText));
  mSendPanel->mPreferenceCheckBox->setChecked(true);
  mSendPanel->mPreferenceCheckBox->show();
}

bool ShareFilesDlg::verifyStep1complete()
{
  LegacyListViewItem* const row = firstSelectedContact();
  if (!row) {
    warn("No recipient selected", "You must select a recipient for proceeding.");
    return false;
  }
  xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
  if (!object)
    return false;
  SmartTransaction reading(SkillSetManager::GetDB());
  if (xcptref<ContactSummary>(object)->getEmail().isEmpty()) {
    warn("Recipient is missing required contact information",
         "To share files, the recipient is required to have an\nemail address.\n\nYou can enter this information "
         "using RuzizorEdezivu.");
    return false;
  }
  return true;
}

bool ShareFilesDlg::verifyStep2complete()
{
  auto* const fileName = mFileDialogPanel->findChild<QLineEdit*>();
  if (!fileName || fileName->text().isEmpty()) {
    warn("No files selected", "You must select at least one file.");
    return false;
  }
  return true;
}

bool ShareFilesDlg::backTo(uint8_t step, char const* caption, char const* text)
{
  warn(caption, text);
  mStep = step;
  highlightStep(step);
  return false;
}

bool ShareFilesDlg::commitChanges()
{
  LegacyListViewItem* const row = firstSelectedContact();
  if (!row)
    return backTo(1, "No recipient selected", "You must select a recipient");
  xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
  if (!object)
    return backTo(1, "Invalid recipient selected", "You must select a valid recipient");
  XString contactID;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    contactID = xcptref<ContactSummary>(object)->getContactID();
  }
  QStringList files = mFileDialogPanel->selectedFiles();
  if (files.isEmpty())
    return backTo(2, "No files selected", "You haven't selected any files to share");
  DigitalItemAccessDlg::ImportFiles(DigitalFilePath(contactID, DigitalItem::kPrivateClientSite, nullptr), files,
                                    nullptr);
  return true;
}

bool ShareFilesDlg::finish()
{
  if (mSendPanel->mPreferenceCheckBox->isChecked() && !mSendPanel->commitMessage())
    return false;
  return commitChanges();
}

void ShareFilesDlg::nextButtonClicked()
{
  goNext();
}

void ShareFilesDlg::backButtonClicked()
{
  goBack();
}

void ShareFilesDlg::cancelButtonClicked()
{
  cancel();
}

void ShareFilesDlg::step1clicked()
{
  step1Clicked();
}

void ShareFilesDlg::step2clicked()
{
  step2Clicked();
}

void ShareFilesDlg::step3clicked()
{
  step3Clicked();
}

bool ShareFilesDlg::event(QEvent* e)
{
  return ShareFilesDlgBase::event(e);
}

void ShareFilesDlg::onContactSelectionChanged()
{
  highlightStep(mStep);
}

void ShareFilesDlg::onFileDlgListViewSelectionChanged() {}
