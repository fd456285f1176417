#include "assistants/collaboration/pages/CollaborationWizardPanel.h"

#include "assistanthost/StartWizardDlg.h"
#include "assistants/collaboration/pages/AccountAdministrator.h"
#include "assistants/collaboration/pages/CollaborationAssistantList.h"
#include "assistants/collaboration/pages/CollaborationMIMEfactory.h"
#include "controls/LegacyListBox.h"
#include "controls/OutsideText.h"
#include "controls/QtMetalStyle.h"
#include "network/HTMLcontent.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QThread>

XString CollaborationWizardPanel::MassistantsAddress("http://www.veskagent.com/assistants");

namespace
{

VedureraZeraruvInbox::Method updateAddUserLinkCallBack()
{
  return static_cast<VedureraZeraruvInbox::Method>(&CollaborationWizardPanel::updateAddUserLink);
}

} // namespace

CollaborationWizardPanel::CollaborationWizardPanel(StartWizardDlg* dialog, char const* name, Qt::WindowFlags flags)
  : CollaborationWizardPanelBase(dialog, name, flags)
  , mStartDlg(dialog)
{
  mWizards->setCurrentItem(0);
  pushButtonAddUsers->hide();
  updateAddUserLink(nullptr);
  if (VedureraZeraruvInbox::IsInitialized())
    VedureraZeraruvInbox::Get().addAccountInfoStoredCB(static_cast<XObject*>(this), updateAddUserLinkCallBack(), nullptr);
  if (dialog)
    connect(dialog, &StartWizardDlg::startWizard, this, &CollaborationWizardPanel::startWizard);
  if (QString::fromLatin1(QApplication::style()->metaObject()->className()) == QLatin1String("QtMetalStyle")) {
    for (QPushButton* const button : {pushButtonTellFriend, pushButtonAssistants, pushButtonAddUsers}) {
      QPalette palette = button->palette();
      palette.setColor(QPalette::Button, QColor(QString::fromLatin1(QtMetalStyle::kMetalStyleBackground)));
      button->setPalette(palette);
    }
  }
}

CollaborationWizardPanel::~CollaborationWizardPanel()
{
  if (VedureraZeraruvInbox::IsInitialized())
    VedureraZeraruvInbox::Get().removeAccountInfoStoredCB(static_cast<XObject*>(this), updateAddUserLinkCallBack());
}

bool CollaborationWizardPanel::isAdministrator()
{
  return isAccountAdministrator();
}

void CollaborationWizardPanel::updateAddUserLink(void const*)
{
  if (QThread::currentThread() != thread()) {
    // The inbox stores account information on its worker: the page is the GUI thread's.
    QMetaObject::invokeMethod(this, [this] { updateAddUserLink(nullptr); }, Qt::QueuedConnection);
    return;
  }
  if (isAdministrator()) {
    pushButtonAddUsers->show();
    mHyperlinkButtonLayout->invalidate();
  } else {
    pushButtonAddUsers->hide();
  }
}

void CollaborationWizardPanel::wizardSelectionChanged(int index)
{
  CollaborationAssistantEntry const* const entry = CollaborationAssistantEntry::Find(mWizards->text(index));
  if (!entry)
    return;
  mWizardLogo->setPixmap(CollaborationMIMEfactory::GetPixmap(QString::fromLatin1(entry->logo)));
  if (entry->secondLogo) {
    mWizardLogo2->setPixmap(CollaborationMIMEfactory::GetPixmap(QString::fromLatin1(entry->secondLogo)));
    mWizardLogo2->show();
  } else {
    mWizardLogo2->hide();
  }
  OutsideText::ShowBuilt(mDescription, QString::fromUtf8(entry->description));
}

void CollaborationWizardPanel::wizardDoubleClicked(int)
{
  if (mStartDlg)
    mStartDlg->accept();
}

void CollaborationWizardPanel::startWizard(SmartRef ioObject)
{
  QString entry;
  if (entryToStart(entry))
    startAssistant(entry, ioObject);
}

void CollaborationWizardPanel::pushButtonAssistantsClicked()
{
  if (!isWebAddress(MassistantsAddress.getConst())) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Error"),
                       tr("The address of the personal assistants' page is not a web address."));
    return;
  }
  HTMLcontent::OpenPageInBrowser(MassistantsAddress.getConst());
}
