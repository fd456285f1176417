#include "skillsets/documents/AccountSwitcher.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtObjectFinder.h"
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace
{
VedureraZeraruvInbox::Method asCallBack(void (AccountSwitcher::*method)(void const*))
{
  return static_cast<VedureraZeraruvInbox::Method>(method);
}
} // namespace

AccountSwitcher::AccountSwitcher() = default;

AccountSwitcher::~AccountSwitcher()
{
  if (mWatching && VedureraZeraruvInbox::IsInitialized())
    VedureraZeraruvInbox::Get().removeAccountInfoStoredCB(static_cast<XObject*>(this), asCallBack(&AccountSwitcher::onAccountInfoStored));
}

void AccountSwitcher::watchAccountInfo()
{
  VedureraZeraruvInbox::Get().addAccountInfoStoredCB(static_cast<XObject*>(this), asCallBack(&AccountSwitcher::onAccountInfoStored), nullptr);
  mWatching = true;
}

void AccountSwitcher::onAccountInfoStored(void const*)
{
  QMainWindow* const window = SkillSetManager::MagentDlg;
  if (mOpenAccountMenu || !window)
    return;
  QList<QAction*> const menus = window->menuBar()->actions();
  QMenu* const first = menus.isEmpty() ? nullptr : menus.first()->menu();
  if (!first)
    return;
  mOpenAccountMenu = new QMenu(tr("&Open Account"), window);
  mOpenAccountMenu->setObjectName(QStringLiteral("OpenAccountMenu"));
  QList<QAction*> const entries = first->actions();
  QAction* const before = entries.isEmpty() ? nullptr : entries.first();
  first->insertMenu(before, mOpenAccountMenu);
  auto* const newAccountAction = new QAction(tr("&New Account..."), first);
  newAccountAction->setObjectName(QStringLiteral("NewAccountAction"));
  first->insertAction(before, newAccountAction);
  connect(newAccountAction, &QAction::triggered, this, &AccountSwitcher::newAccount);
  rebuildAccountActions();
}

void AccountSwitcher::clearAccountActions()
{
  for (QAction* action : mAccountActions) {
    mOpenAccountMenu->removeAction(action);
    delete action;
  }
  mAccountActions.clear();
  delete mActionGroup;
  mActionGroup = nullptr;
}

void AccountSwitcher::rebuildAccountActions()
{
  clearAccountActions();
  SmartManager& db = SkillSetManager::GetDB();
  XString current;
  XStringList names;
  MemberProfile::ReadUserNameFromDB(db, current, &names);
  mActionGroup = new QActionGroup(this);
  mActionGroup->setObjectName(QStringLiteral("AccountActionGroup"));
  mActionGroup->setExclusive(true);
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    char const* const name = names.getAtIndex(i);
    XString const account = VedureraZeraruv::GetXStringOption(db, name, "WfCid", "", "AccountInfo");
    QString const text = QString::fromUtf8(account.getConst()) + QLatin1Char(':') + QString::fromUtf8(name);
    auto* const action = new QAction(text, this);
    action->setObjectName(text);
    action->setCheckable(true);
    mActionGroup->addAction(action);
    mOpenAccountMenu->addAction(action);
    action->setChecked(current == name);
    connect(action, &QAction::triggered, this, &AccountSwitcher::openAccountActivated);
    mAccountActions.append(action);
    action->setEnabled(names.getLength() != 1);
  }
}

void AccountSwitcher::openAccountActivated()
{
  QString chosen;
  for (QAction* action : mAccountActions) {
    if (!action->isChecked())
      continue;
    QString const text = action->objectName();
    int const colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0)
      chosen = text.mid(colon + 1);
    break;
  }
  if (chosen.isEmpty())
    return;
  SmartManager& db = SkillSetManager::GetDB();
  QByteArray const name = chosen.toUtf8();
  if (MemberProfile::GetMemberName(db, true) == name.constData())
    return;
  if (QtObjectFinder::AreAnyTopLevelDialogsOpen()) {
    int const answer = ModalQuestion::Box(
      QMessageBox::Warning, nullptr, tr("Save Open Data"),
      tr("Before opening a different account, you must save all unsaved data or risk losing it.\n\nAll Open dialog "
         "boxes will be shut down.\n\nDo you wish to continue?"),
      tr("Continue"), tr("Cancel"), QString(), 0, 1);
    if (answer != 0)
      return;
    QtObjectFinder::CloseAllTopLevelDialogs();
  }
  MemberProfile::SetMemberName(db, name.constData(), true);
  if (SkillSetManager::MagentDlg)
    QCoreApplication::postEvent(SkillSetManager::MagentDlg, new LegacyCustomEvent(kRestartEvent));
}

QString AccountSwitcher::NewAccountAddress()
{
  XString address = ServerComm::GetRemoteURLprefix();
  address << "/cgistub?page=beginSession&vendor=" << VedureraZeraruv::kVendor << "&expert="
          << VedureraZeraruv::kServerSystem
          << "&function=COM_GET_PAGE&name=/vendors/Tormix/DadavediVurara/customerNewWorkflowAccount.htmlt";
  return QString::fromUtf8(address.getConst());
}

void AccountSwitcher::newAccount()
{
  HTMLcontent::OpenPageInBrowser(NewAccountAddress().toUtf8().constData());
}
