#include "skillsets/documents/ViralLinks.h"

#include "contacts/AddNewResource.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtMetalStyle.h"
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "officedata/contacts/Contact.h"
#include "session/MemberProfile.h"
#include "session/VeskserverComm.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
VedureraZeraruvInbox::Method asCallBack(void (ViralLinks::*method)(void const*))
{
  return static_cast<VedureraZeraruvInbox::Method>(method);
}

// The storage used, in percent; the service's figure is kept to the meter's range.
int percentUsed(xcptref<AccountInfo> const& info)
{
  return info ? std::min<int>(info->getPercentSystemUsage(), 100) : 0;
}
} // namespace

ViralLinks::ViralLinks()
{
  setObjectName(QStringLiteral("ViralLinks"));
  mPoster.open(this);
}

ViralLinks::~ViralLinks()
{
  mPoster.close();
  if (mInboxJoined && VedureraZeraruvInbox::IsInitialized())
    VedureraZeraruvInbox::Get().removeAccountInfoUpdateCB(static_cast<XObject*>(this),
                                                          asCallBack(&ViralLinks::updateAccountInfo));
  if (mResourceCacheJoined && ResourceCache::IsInitialized())
    ResourceCache::Get().removeChangedCallBack(static_cast<XObject*>(this),
                                               asCallBack(&ViralLinks::onResourceCacheChanged));
  ResourceCache::DestroyPrimary();
  VedureraZeraruvInbox::Destroy();
}

void ViralLinks::initialize()
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  inbox.addAccountInfoUpdateCB(static_cast<XObject*>(this), asCallBack(&ViralLinks::updateAccountInfo), nullptr);
  mInboxJoined = true;
  inbox.invalidateAccountInfo();
  // Another skill set may have asked first: the same answer again brings no update of its own.
  if (inbox.getAccountInfo())
    updateAccountInfo(nullptr);
  ResourceCache::Get().addChangedCallBack(static_cast<XObject*>(this),
                                          asCallBack(&ViralLinks::onResourceCacheChanged), nullptr);
  mResourceCacheJoined = true;
}

void ViralLinks::updateAccountInfo(void const*)
{
  mPoster.post(new LegacyCustomEvent(kAccountInfoEvent));
}

void ViralLinks::onResourceCacheChanged(void const*)
{
  mPoster.post(new LegacyCustomEvent(kResourceCacheEvent));
}

bool ViralLinks::event(QEvent* event)
{
  int const type = int(event->type());
  if (type == kAccountInfoEvent) {
    storeAccountInfo();
    updateStatusBar();
    return true;
  }
  if (type == kResourceCacheEvent) {
    updateStatusBar();
    return true;
  }
  return QWidget::event(event);
}

void ViralLinks::storeAccountInfo()
{
  if (!VedureraZeraruvInbox::IsInitialized())
    return;
  xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo();
  if (!info)
    return;
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  MemberProfile::SetOption(db, member.getConst(), nullptr, VeskserverComm::kServerVersion,
                           SmartData(info->getServerVersion()));
  {
    // The inbox shatters its copy at a later refresh: the profile keeps one of its own.
    SmartTransaction storing(db);
    VedureraZeraruv::SetOption(db, member.getConst(), "AccountInfo", info->deepClone(true), nullptr);
  }
  SkillSet::ShowStatusNote("Account information retrieved", true);
  mAccountInfoStored = true;
  VedureraZeraruvInbox::Get().notifyAccountInfoStored();
}

void ViralLinks::updateStatusBar()
{
  if (!mAccountInfoStored || !StatusBar())
    return;
  createStorageMeter();
  createStorageLink();
  createAddUserLink();
  updateStorageLink();
  updateStorageMeter();
}

bool ViralLinks::shouldShowStorageMeter() const
{
  if (!mAccountInfoStored || !VedureraZeraruvInbox::IsInitialized())
    return false;
  xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo();
  return info && info->isResource();
}

QStatusBar* ViralLinks::StatusBar()
{
  return SkillSetManager::MagentDlg ? SkillSetManager::MagentDlg->statusBar() : nullptr;
}

void ViralLinks::createStorageMeter()
{
  if (mStorageMeter || !shouldShowStorageMeter())
    return;
  QStatusBar* const bar = StatusBar();
  mStorageLabel = new QLabel(tr("Storage"), bar);
  mStorageLabel->setObjectName(QStringLiteral("Storage"));
  mStorageMeter = new QProgressBar(bar);
  mStorageMeter->setObjectName(QStringLiteral("StorageMeter"));
  mStorageMeter->setAlignment(Qt::AlignCenter);
  mStorageMeter->setMaximumHeight(16);
  mStorageMeter->setMaximumWidth(200);
  mStorageMeter->setTextVisible(true);
  mStorageMeter->setRange(0, 100);
  mStorageMeter->setValue(0);
  AddToStatusBar(mStorageLabel);
  AddToStatusBar(mStorageMeter);
  QFontMetrics const metrics(mStorageLabel->font());
  mStorageLabel->setMinimumSize(metrics.horizontalAdvance(mStorageLabel->text()), metrics.height());
}

QPushButton* ViralLinks::makeLink(QString const& text)
{
  QStatusBar* const bar = StatusBar();
  auto* const link = new QPushButton(text, bar);
  link->setObjectName(text);
  link->setFlat(true);
  QPalette palette = link->palette();
  palette.setColor(QPalette::ButtonText, QColor(85, 0, 255));
  if (std::strcmp(QApplication::style()->metaObject()->className(), "QtMetalStyle") == 0)
    palette.setColor(QPalette::Button, QColor(QString::fromUtf8(QtMetalStyle::kMetalStyleBackground)));
  link->setPalette(palette);
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  link->setFocusPolicy(Qt::NoFocus);
  AddToStatusBar(link);
  return link;
}

void ViralLinks::AddToStatusBar(QWidget* element)
{
  QStatusBar* const bar = StatusBar();
  bar->addWidget(element, 0);
  if (bar->currentMessage().isEmpty())
    return;
  // Added while a note shows: the layout would show it over the note's text, and the bar, which
  // brings back only what the note hid, would leave it hidden for good. It comes when the note goes.
  element->hide();
  auto const waiting = std::make_shared<QMetaObject::Connection>();
  *waiting = QObject::connect(bar, &QStatusBar::messageChanged, element, [element, waiting](QString const& message) {
    if (!message.isEmpty())
      return;
    element->show();
    QObject::disconnect(*waiting);
  });
}

void ViralLinks::FixSize(QPushButton* link)
{
  QFontMetrics const metrics(link->font());
  link->setFixedSize(metrics.horizontalAdvance(link->text()) + 4, metrics.height() + 4);
}

void ViralLinks::createStorageLink()
{
  if (mStorageLink || !shouldShowStorageMeter())
    return;
  xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo();
  if (info && info->isEnterprise())
    return;
  mStorageLink = makeLink(getStorageLinkLabel());
  connect(mStorageLink, &QPushButton::clicked, this, &ViralLinks::subscribeNow);
}

QString ViralLinks::getStorageLinkLabel() const
{
  bool const known = VedureraZeraruvInbox::IsInitialized() && VedureraZeraruvInbox::Get().getAccountInfo();
  return known ? tr("Get more storage") : tr("Subscribe Now");
}

void ViralLinks::createAddUserLink()
{
  if (mAddUserLink || !mAccountInfoStored || !ResourceCache::IsInitialized() || !ResourceCache::Get().hasData())
    return;
  xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo();
  bool const admin = info && info->isAdmin();
  if (!admin && !ResourceCache::Get().isManager())
    return;
  mAddUserLink = makeLink(tr("Add a User"));
  mAddUserLink->setObjectName(QStringLiteral("Add a User"));
  FixSize(mAddUserLink);
  connect(mAddUserLink, &QPushButton::clicked, this, &ViralLinks::addUser);
}

void ViralLinks::updateStorageLink()
{
  if (!mStorageLink)
    return;
  mStorageLink->setText(getStorageLinkLabel());
  FixSize(mStorageLink);
}

void ViralLinks::updateStorageMeter()
{
  if (!mStorageMeter)
    return;
  xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo();
  int const percent = percentUsed(info);
  mStorageMeter->setValue(percent);
  QColor const colour = percent >= 90 ? QColor(Qt::red) : percent >= 80 ? QColor(Qt::yellow) : QColor(Qt::green);
  QPalette palette = mStorageMeter->palette();
  // The bar's fill shows the colour; the background goes with it for styles that paint that.
  palette.setColor(QPalette::Highlight, colour);
  palette.setColor(QPalette::Window, colour);
  mStorageMeter->setPalette(palette);
}

void ViralLinks::addUser()
{
  xcptref<Contact> contact;
  AddNewResource adding(contact, true);
  ModalQuestion::Run(&adding);
}

void ViralLinks::subscribeNow()
{
  SubscribeNow();
}

QString ViralLinks::SubscriptionAddress(XString const& sessionID)
{
  XString query("&function=showSubscriptionPage1&sessionID=");
  query << sessionID.getConst();
  return QString::fromUtf8(
    ServerComm::BuildURL(query.getConst(), VedureraZeraruv::kServerSystem, VedureraZeraruv::kVendor, ServerComm::kSession)
      .getConst());
}

void ViralLinks::SubscribeNow()
{
  XString sessionID;
  XString error;
  if (!Authenticator::GetAuthenticatedSessionID(SkillSetManager::GetDB(), sessionID, error))
    return;
  HTMLcontent::OpenPageInBrowser(SubscriptionAddress(sessionID).toUtf8().constData());
}
