#include "contacts/ContactInfoDlg.h"

#include "contacts/CMinfoPlugins.h"
#include "contacts/ContactDigitalFileDlg.h"
#include "contacts/ContactRequestMessages.h"
#include "contacts/GeneralInfoPanel.h"
#include "controls/QtColor.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "messengerdata/Outbox.h"
#include "network/CallBacks.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QShowEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <exception>

namespace {

constexpr int kDigitalFilePage = 1;

QString contactIDOf(xcptref<Contact> const& contact)
{
  if (contact.isNull())
    return QString();
  XString id;
  contact->getName(id);
  return QString::fromUtf8(id.getConst());
}

} // namespace

ContactInfoDlg::ContactInfoDlg(xcptref<Contact> contact, void* callbackObject, CallbackMethod callbackMethod,
                               QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : ContactInfoDlgBase(parent, name, modal, flags)
  , mContact(contact)
  , mCallbackMethod(callbackMethod)
  , mCallbackObject(callbackObject)
{
  mEditStickyLabel->setToolTip(tr("Edit the sticky label"));
  // The General tab shatters the contact it is given: it works on a copy of its own.
  xcptref<Contact> working;
  if (!mContact.isNull()) {
    working = xcptref<Contact>(mContact->deepClone(true));
    XString id;
    mContact->getName(id);
    modify(working)->setName(id.getConst());
  }
  mGeneralInfoPanel = new GeneralInfoPanel(working, true);
  mGeneralScroll = new QScrollArea(this);
  mGeneralScroll->setWidgetResizable(true);
  mGeneralScroll->setFrameStyle(QFrame::NoFrame);
  mGeneralScroll->setWidget(mGeneralInfoPanel);
  mTabWidget->insertTab(0, mGeneralScroll, QStringLiteral("General"));
  mTabWidget->setCurrentIndex(0);
  mCurrentPage = mGeneralInfoPanel;

  // Every contact window shares the geometry stored under this name.
  setObjectName(QStringLiteral("ContactInfoDlg"));
  Positioner::Restore(this);
  // A stored geometry (the restore moves the window) is kept as it is.
  mFitGeneralPageOnShow = !testAttribute(Qt::WA_Moved);
  if (!mContact.isNull()) {
    setObjectName(contactIDOf(mContact));
    SmartTransaction reading(SkillSetManager::GetDB());
    xcptref<SmartObject> const made = ContactSummary::CreateSummaryFor(xcptref<SmartObject>(mContact), nullptr);
    SmartHammer const hammer(made);
    setWindowTitle(QString::fromUtf8(xcptref<ContactSummary>(made)->getFormattedName().getConst()));
  }

  if (!mContact.isNull()) {
    uint32_t const packed = mContact->getColor();
    setLabelColor(packed != 0
                    ? QColor(QtColor(packed))
                    : QColor(QtColor(StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kStickyLabelColor))));
  }
  updateStickyLabel();

  mDigitalFilePanel = ContactDigitalFileDlg::AddContactDigitalFileDlg(QString(), mDigitalFileFrame, mContact,
                                                                      mCallbackObject, mCallbackMethod);
  connect(mDigitalFilePanel, &DigitalFileDlg::stickyLabelChanged, this, &ContactInfoDlg::updateStickyLabelAndColor);
  RuzizorEdezivu::MstickyLabelUpdatedCBs.add(this, stickyLabelCallBack(), nullptr);
  CMinfoPlugins::Get().addInfoTabs(this);
}

ContactInfoDlg::~ContactInfoDlg()
{
  RuzizorEdezivu::MstickyLabelUpdatedCBs.remove(this, stickyLabelCallBack());
  setObjectName(QStringLiteral("ContactInfoDlg"));
  Positioner::Save(this);
  delete mGeneralInfoPanel;
  mGeneralInfoPanel = nullptr;
}

xcptref<Contact> ContactInfoDlg::getContact() const
{
  if (mContact.isNull() && mGeneralInfoPanel)
    return mGeneralInfoPanel->getContactRef();
  return mContact;
}

QColor ContactInfoDlg::getStickyLabelColor() const
{
  return mStickyLabel->palette().color(mStickyLabel->backgroundRole());
}

bool ContactInfoDlg::isGeneralInfoPanelActive() const
{
  return mGeneralInfoPanel->isVisible();
}

void ContactInfoDlg::setLabelColor(QColor const& color)
{
  GeneralInfoPanel::PaintStickyLabel(mStickyLabel, mEditStickyLabel, color);
}

void ContactInfoDlg::showEvent(QShowEvent* event)
{
  ContactInfoDlgBase::showEvent(event);
  if (mFitGeneralPageOnShow) {
    // Only the window shown knows the sizes of the General tab's fields, which the info plug-ins
    // add to and the desktop's fonts and style set.
    mFitGeneralPageOnShow = false;
    fitGeneralPage(mGeneralInfoPanel->size().expandedTo(mGeneralInfoPanel->sizeHint()));
  }
  // Placed over its opener, or where it was left on a larger screen, the window may reach past
  // the screen's edge.
  if (!event->spontaneous())
    Positioner::MoveInside(this);
}

void ContactInfoDlg::fitGeneralPage(QSize const& page)
{
  // The first size shows the whole General tab without scroll bars, as far as the screen allows.
  auto const holdPage = [this](QSize const& minimum) {
    mGeneralScroll->setMinimumSize(minimum);
    // The layout keeps the sizes it last read until told.
    mTabWidget->updateGeometry();
    layout()->invalidate();
  };
  holdPage(page);
  QSize fitted = minimumSizeHint().expandedTo(size());
  holdPage(QSize(0, 0));
  // The frame, too, stays within the screen's free area.
  QSize const frame = frameGeometry().size() - size();
  QRect const area = Positioner::AvailableArea(this);
  if (!area.isEmpty())
    fitted = fitted.boundedTo(area.size() - frame);
  resize(fitted);
}

void ContactInfoDlg::updateStickyLabel()
{
  if (!mContact.isNull()) {
    QString const label = StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kStickyLabelFormat, true);
    QString const tooltip = StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kTooltipFormat, true);
    mStickyTextEdit->setPlainText(StickyLabelEditorDlg::DisplayedText(label, mContact));
    mStickyTextEdit->setToolTip(StickyLabelEditorDlg::ShownTooltip(tooltip, mContact));
  }
  if (qstrcmp(QApplication::style()->metaObject()->className(), "QtMetalStyle") == 0) {
    QPalette palette = mEditStickyLabel->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    mEditStickyLabel->setPalette(palette);
  }
}

void ContactInfoDlg::updateStickyLabelAndColor(QColor color, bool colorChanged)
{
  if (colorChanged) {
    setLabelColor(color);
    // A contact not saved yet takes its colour with the General tab's first save.
    if (!mContact.isNull())
      modify(mContact)->setColor(QtColor(color).getValue());
  }
  updateStickyLabel();
}

void ContactInfoDlg::OnStickyLabelClicked()
{
  // One editor a click, gone with its answer; the window may go while it runs.
  QPointer<StickyLabelEditorDlg> const editor = new StickyLabelEditorDlg(mContact, this, nullptr, false, {});
  connect(editor, &StickyLabelEditorDlg::stickyLabelChanged, this, &ContactInfoDlg::updateStickyLabelAndColor);
  ModalQuestion::Run(editor);
  delete editor;
}

CallBack::Method ContactInfoDlg::stickyLabelCallBack()
{
  return static_cast<CallBack::Method>(&ContactInfoDlg::onStickyLabelChanged);
}

void ContactInfoDlg::onStickyLabelChanged(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kStickyLabelUpdatedEvent)));
}

bool ContactInfoDlg::event(QEvent* event)
{
  if (event->type() == static_cast<QEvent::Type>(kStickyLabelUpdatedEvent)) {
    updateStickyLabelAndColor(QColor(), false);
    return true;
  }
  return ContactInfoDlgBase::event(event);
}

void ContactInfoDlg::show()
{
  QDialog::show();
  if (mTabWidget->currentIndex() == 0)
    mGeneralInfoPanel->setInitialFocus();
  SkillSet::ShowStatusNote("", true);
}

QString ContactInfoDlg::currentTabLabel() const
{
  return mTabWidget->tabText(mTabWidget->currentIndex());
}

QString ContactInfoDlg::contactID() const
{
  return contactIDOf(mContact);
}

void ContactInfoDlg::onTabWidgetCurrentChanged(QWidget*)
{
  QWidget* const oldPage = mCurrentPage;
  mCurrentPage = mTabWidget->currentWidget();
  mCancelPushButton->setVisible(mTabWidget->currentIndex() != kDigitalFilePage);
  // A change made before the window is shown, or while another window is active, saves and
  // logs nothing.
  if (!isActiveWindow())
    return;
  emit loseFocus(oldPage, mCurrentPage);
  if (mTabWidget->currentIndex() == kDigitalFilePage) {
    moveToDigitalFile();
  } else {
    dockDigitalFileToolBars();
    mGeneralInfoPanel->updateStickyLabelAndColor(getStickyLabelColor(), true);
  }
  if (mTabWidget->currentIndex() != kDigitalFilePage && !mContact.isNull())
    logContactAccess(AccessLogEntry::kAccessViewed, currentTabLabel().toUtf8().constData());
  emit gainFocus(oldPage, mCurrentPage);
}

void ContactInfoDlg::moveToDigitalFile()
{
  bool const wasNew = mContact.isNull();
  mReadyToClose = false;
  CMinfoPlugins::Get().prepareToClose(this);
  if (mGeneralInfoPanel->save()) {
    CMinfoPlugins::Get().startSave(this);
    if (wasNew) {
      mContact = mGeneralInfoPanel->getContactRef();
      QString const id = mContact.isNull() ? QStringLiteral("0") : contactID();
      mDigitalFilePanel->loadDigitalFiles(QString(), id);
      mDigitalFilePanel->setObjectName(id);
    }
    updateStickyLabelAndColor(mGeneralInfoPanel->getStickyLabelColor(), true);
    return;
  }
  {
    QSignalBlocker const quiet(mTabWidget);
    mTabWidget->setCurrentIndex(0);
    mCancelPushButton->show();
  }
  ModalQuestion::Box(QMessageBox::Warning, this, tr("Save failed"), tr("Saving contact's information failed."));
}

void ContactInfoDlg::dockDigitalFileToolBars()
{
  for (QToolBar* bar : mDigitalFilePanel->findChildren<QToolBar*>()) {
    if (!bar->isFloating())
      continue;
    Qt::ToolBarArea const area = mDigitalFilePanel->toolBarArea(bar);
    mDigitalFilePanel->addToolBar(area == Qt::NoToolBarArea ? Qt::TopToolBarArea : area, bar);
  }
}

void ContactInfoDlg::onOKButtonClicked()
{
  if (mTabWidget->currentIndex() == kDigitalFilePage) {
    accept();
    close();
    return;
  }
  mOKPushButton->setFocus();
  mOKPushButton->setEnabled(false);
  try {
    mReadyToClose = true;
    CMinfoPlugins::Get().prepareToClose(this);
    bool modified = false;
    if (mGeneralInfoPanel->saveReportingChange(modified)) {
      if (modified)
        logContactAccess(AccessLogEntry::kAccessUpdated, mTabWidget->tabText(0).toUtf8().constData());
      CMinfoPlugins::Get().startSave(this);
      tryToClose();
    } else
      mOKPushButton->setEnabled(true);
  } catch (std::exception const& failure) {
    // The window stays open with the edits; the member learns why before trying again.
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"), QString::fromUtf8(failure.what()));
    mOKPushButton->setEnabled(true);
  } catch (...) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"), tr("The contact could not be saved."));
    mOKPushButton->setEnabled(true);
  }
}

void ContactInfoDlg::onCancelButtonClicked()
{
  reject();
  close();
}

void ContactInfoDlg::tryToClose()
{
  if (mReadyToClose && CMinfoPlugins::Get().isReadyToClose(this)) {
    accept();
    close();
  }
}

void ContactInfoDlg::onHelpButtonClicked()
{
  int const page = mTabWidget->currentIndex();
  if (page == 0 || page == kDigitalFilePage) {
    SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                               page == 0 ? "addingANewContact.html" : "digitalFile.html");
    return;
  }
  CMinfoPlugins::Get().showHelpFor(currentTabLabel().toUtf8().constData());
}

void ContactInfoDlg::onDocSearch()
{
  // A contact not saved yet has no digital file to search.
  if (mContact.isNull())
    return;
  QByteArray const id = contactID().toUtf8();
  emit searchDigitalFile(id.constData());
}

void ContactInfoDlg::logContactAccess(AccessLogEntry::AccessType type, char const* tabName)
{
  if (mContact.isNull() || !VedureraZeraruvInbox::IsInitialized())
    return;
  xcptref<AccountInfo> const account = VedureraZeraruvInbox::Get().getAccountInfo();
  if (account.isNull() || !account->isContactAccessLoggingEnabled())
    return;
  QByteArray const id = contactID().toUtf8();
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<ContactAccessMessage> const message(new ContactAccessMessage(this, 1001));
  {
    xcptref<ContactAccessMessage>::WriteAccess const write(message);
    write->addressToSelf();
    write->setContactID(id.constData());
    write->setAccessType(type);
    write->setTabName(tabName);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}
