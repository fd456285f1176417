#include "agent/VeskofficeDlg.h"

#include "agent/AboutDlg.h"
#include "agent/AgentDlgEvent.h"
#include "agent/MainWindowPlace.h"
#include "agent/OptionsDlg.h"
#include "agent/VeskofficeStartup.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"
#include "controls/StatusNoteGuard.h"
#include "messengerdata/Outbox.h"
#include "network/Log.h"
#include "network/SSLswitch.h"
#include "network/ServerActivity.h"
#include "network/ServerComm.h"
#include "objects/services/SmartWatcher.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/Finder.h"
#include "session/MemberProfile.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/AutoCorrectDlg.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/ProxyDlg.h"
#include "skillsdk/ProxySetter.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/BitFlipper.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "windows/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimerEvent>

#include <memory>

namespace
{
// The first picture of the notification-area icon, compiled into the program.
char const* const kTrayIconFirstFrame = ":/icons/VESK_NORM";
constexpr uint32_t kTrayIconFirstFrameMs = 1000;
constexpr int kActivityTickMs = 100;
constexpr int kActivitySteps = 100;
// The note of work queued while the service cannot be reached.
constexpr char kWaitingNote[] = "Not connected: the change waits in the Outbox to be sent.";

template <typename Slot>
CallBack::Method windowMethod(Slot slot)
{
  return static_cast<CallBack::Method>(slot);
}

void showErrorBox(XException const& error)
{
  ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(error.what()));
}
} // namespace

RemoteCommandLineEvent::RemoteCommandLineEvent(XString* line)
  : QEvent(QEvent::Type(AgentDlgEvent::kRemoteCommandLine)), line(line)
{
}

RemoteCommandLineEvent::~RemoteCommandLineEvent() = default;

VeskofficeDlg::VeskofficeDlg(VeskofficeApplication* application, SkillSetManager* manager)
  : VeskofficeDlgBase(nullptr, nullptr, Qt::Window), application(application), manager(manager)
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("VeskofficeDlg"));
  MainWindowPlace::Restore(this);
  SkillSetManager::MagentDlg = this;

  trayIcon = new TrayIcon(&VeskofficeDlg::TrayWindowProc);
  trayIcon->setToolTip("Vesk");
  refreshTrayIcon();
  trayIcon->addToTray();

  setUpStatusBar();
  Dispatcher::MconnectionRedirectedCB.add(this, windowMethod(&VeskofficeDlg::connectionRedirected), nullptr);
  ServerActivity::MactivityStartedCBs.add(this, windowMethod(&VeskofficeDlg::serverActivityStarted), nullptr);
  ServerActivity::MactivityEndedCBs.add(this, windowMethod(&VeskofficeDlg::serverActivityEnded), nullptr);
  ServerComm::MconnectionRefusedCBs.add(this, windowMethod(&VeskofficeDlg::connectionRefused), nullptr);
  ServerComm::MserviceReachedCBs.add(this, windowMethod(&VeskofficeDlg::serviceReached), nullptr);
  // A refusal told before the window listened (the start's check of the login) is told here once
  // the window is there, as one that comes later.
  XString refusedBefore;
  if (ServerComm::RefusalInForce(refusedBefore))
    connectionRefused(&refusedBefore);
  activityTimer = startTimer(kActivityTickMs);
  if (AutoCorrectDlg::IsEnabled())
    AutoCorrectDlg::LoadInto(QtTextEditControl::MautoCorrectMap);
}

VeskofficeDlg::~VeskofficeDlg()
{
  Positioner::Save(this);
  if (SmartWatcher* const watcher = SmartWatcher::GetWatcher())
    watcher->removeAllEventsForClient(this);
  Dispatcher::MconnectionRedirectedCB.removeFor(this);
  if (Dispatcher::IsInitialized()) {
    CallBack none;
    Dispatcher::Get().setInvalidLoginCallBack(none);
  }
  ServerActivity::MactivityStartedCBs.removeFor(this);
  ServerActivity::MactivityEndedCBs.removeFor(this);
  ServerComm::MconnectionRefusedCBs.removeFor(this);
  ServerComm::MserviceReachedCBs.removeFor(this);
  if (Outbox::IsInstantiated())
    Outbox::Get().removeCallbacksFor(static_cast<XObject*>(this));
  VeskserverCommThread::MconnectStatusChangedCBs.removeFor(this);
  ServerComm::MprotocolChangedCBs.removeFor(this);
  if (activityTimer)
    killTimer(activityTimer);
  delete trayIcon;
  trayIcon = nullptr;
  if (SkillSetManager::MagentDlg == this)
    SkillSetManager::MagentDlg = nullptr;
}

void VeskofficeDlg::setUpStatusBar()
{
  progressBar = new QProgressBar(statusBar());
  progressBar->setObjectName(QStringLiteral("activityBar"));
  progressBar->setMaximumHeight(16);
  progressBar->setMaximumWidth(200);
  progressBar->setTextVisible(false);
  progressBar->setRange(0, kActivitySteps);
  progressBar->setValue(kActivitySteps);
  padlockLabel = new QLabel(statusBar());
  padlockLabel->setObjectName(QStringLiteral("padlock"));
  padlockLabel->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("unlocked.png")));
  statusBar()->addPermanentWidget(progressBar, 0);
  statusBar()->addPermanentWidget(padlockLabel, 0);
  // Notes come while the window is hidden too (before its first show, in the notification area).
  StatusNoteGuard::Watch(statusBar(), SkillSet::kStatusNoteShowTime);
  // A passing note (a menu's tip, a skill set's word) gives way to the refusal again.
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](QString const& message) {
    if (message.isEmpty() && !refusalNote.isEmpty())
      statusBar()->showMessage(refusalNote);
  });
  VeskserverCommThread::MconnectStatusChangedCBs.add(this, windowMethod(&VeskofficeDlg::connectStatusChanged), nullptr);
  // The padlock follows the protocol in use, which the connection settings and "--nossl" switch.
  ServerComm::MprotocolChangedCBs.add(this, windowMethod(&VeskofficeDlg::connectStatusChanged), nullptr);
  refreshPadlock();
}

bool VeskofficeDlg::loadSkillSets()
{
  if (QWidget* const placeholder = mSkillSetTabs->widget(0)) {
    mSkillSetTabs->removeTab(0);
    if (placeholder == tab) {
      delete tab;
      tab = nullptr;
    }
  }
  XString programPath = FileFP::GetAppPath();
  if (!SkillSet::MprogramFolder.isEmpty()) {
    XString fileName;
    FileFP::GetFilename(programPath, fileName);
    programPath = SkillSet::GetProgramFolder();
    FileFP::AddFilename(programPath, fileName);
  }
  manager->loadSkillSets(programPath);
  manager->registerSkillSetVersions();
  SkillSet::Mmanager = manager;
  ProxySetter().set();
  try {
    manager->addTabbedPages(this, mSkillSetTabs);
    manager->processAction(SkillSet::kBrandApplication, nullptr);
    renameExitItem();
    if (Dispatcher::IsInitialized()) {
      CallBack refused(this, windowMethod(&VeskofficeDlg::loginRefused), nullptr);
      Dispatcher::Get().setInvalidLoginCallBack(refused);
      // A refusal that came before anybody listened.
      if (Dispatcher::Get().getConnectedStatus() == VeskserverCommThread::kInvalidLogin)
        loginRefused(nullptr);
    }
    // The outbox takes the callback object as given: its XObject part, as the method expects.
    if (Outbox::IsInstantiated()) {
      Outbox::Get().addMessageAddedCB(static_cast<XObject*>(this), windowMethod(&VeskofficeDlg::messageQueued));
      Outbox::Get().addRequestRefusedCB(static_cast<XObject*>(this), windowMethod(&VeskofficeDlg::changeRefused));
    }
  } catch (XException const& error) {
    reportLoadFailure(error.what());
    return false;
  }
  return true;
}

void VeskofficeDlg::reportLoadFailure(char const* text)
{
  QString message = QStringLiteral("Vesk Agent is unable to start for the following reason: \n\n  ");
  message += QString::fromUtf8(text ? text : "");
  message += QStringLiteral("\n\nVesk Agent will exit now.");
  tellStartFailed(QStringLiteral("Failed to load skillset"), message);
}

void VeskofficeDlg::renameExitItem()
{
  // The exit item and the about box name the skill set in front, as the title bar does; before a
  // tab is shown they keep the name the branding gave.
  if (!currentTabName.isEmpty()) {
    QString const front = QString::fromUtf8(currentTabName.getConst());
    SkillSet::MappName = XString((front + QStringLiteral(" (powered by Vesk Office)")).toUtf8().constData());
    SkillSet::MappNameAsHTML = XString(("<b>" + front.toHtmlEscaped() + "</b>").toUtf8().constData());
  }
  for (QAction* const item : fileMenu->actions()) {
    if (item->text().startsWith(QLatin1String("E&xit"))) {
      item->setText(QStringLiteral("E&xit ") + QString::fromUtf8(SkillSet::MappName.getConst()));
      return;
    }
  }
}

bool VeskofficeDlg::event(QEvent* e)
{
  switch (int(e->type())) {
  case AgentDlgEvent::kShowError:
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e))
      return error->showYourself();
    break;
  case AgentDlgEvent::kChangeRefused:
    if (auto* const refused = dynamic_cast<QtErrorEvent*>(e)) {
      statusBar()->showMessage(refused->getErrorMsg(), SkillSet::kStatusNoteShowTime);
      return refused->showYourself();
    }
    break;
  case AgentDlgEvent::kConnectionLost:
    showConnectionLost();
    break;
  case AgentDlgEvent::kRemoteCommandLine:
    if (auto* const handedOver = dynamic_cast<RemoteCommandLineEvent*>(e)) {
      if (std::unique_ptr<XString> const line = handedOver->takeLine())
        receiveCommandLine(*line);
    }
    break;
  case AgentDlgEvent::kRestart:
    restart();
    break;
  case AgentDlgEvent::kStatusNote:
    // A page's note that comes after another tab was brought to the front is not shown over it.
    if (auto* const note = dynamic_cast<StatusNoteEvent*>(e); note && note->isForTheBar())
      statusBar()->showMessage(note->getNote(), SkillSet::kStatusNoteShowTime);
    break;
  case AgentDlgEvent::kShutdown:
    exitVesk();
    return true;
  case AgentDlgEvent::kConnectStatusChanged:
    refreshPadlock();
    break;
  case AgentDlgEvent::kLoginRefused:
    askForTheRefusedPassword();
    break;
  case AgentDlgEvent::kConnectionRefused:
    if (auto* const refused = dynamic_cast<ConnectionRefusedEvent*>(e))
      showRefusal(refused->reason);
    break;
  case AgentDlgEvent::kServiceReached:
    clearRefusal();
    break;
  case AgentDlgEvent::kRefreshStatusBar:
    refreshStatusBar();
    break;
  case AgentDlgEvent::kRefreshTrayIcon:
    refreshTrayIcon();
    if (trayIcon)
      trayIcon->startAnimation();
    break;
  case QEvent::Timer:
    if (static_cast<QTimerEvent*>(e)->timerId() == activityTimer && activityTimer)
      animateActivity();
    break;
  case AgentDlgEvent::kActivityStarted:
    if (!activityTimer)
      activityTimer = startTimer(kActivityTickMs);
    break;
  default:
    break;
  }
  bool const handled = VeskofficeDlgBase::event(e);
  // Once the layout has taken in what the pages ask, and when the window shows on its screen.
  if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)
    MainWindowPlace::HoldWithinScreen(this);
  return handled;
}

void VeskofficeDlg::closeEvent(QCloseEvent* e)
{
  if (!exiting) {
    // Hidden, the window lives on in the notification area. Without one nothing would show that
    // the program runs: closing ends it as File, Exit does, or the window stays when a skill set
    // keeps it.
    if (hasNotificationArea() && trayIcon && trayIcon->isInTray()) {
      hide();
      e->ignore();
      return;
    }
    exitVesk();
    if (!exiting) {
      e->ignore();
      return;
    }
  }
  delete trayIcon;
  trayIcon = nullptr;
  VeskofficeDlgBase::closeEvent(e);
  e->accept();
}

bool VeskofficeDlg::hasNotificationArea() const
{
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void VeskofficeDlg::showConnectionLost()
{
  for (;;) {
    int const choice = ModalQuestion::Box(
      QMessageBox::Information, this, QStringLiteral("Server connection lost"),
      QStringLiteral("Another Vesk installation has logged into this account.  Any messages, notifications, data "
                     "updates, etc. will be sent to the new location."),
      QStringLiteral("Resume Session"), QStringLiteral("Stay Offline"), QStringLiteral("Help"), 0, -1);
    if (choice == 0) {
      if (Dispatcher::IsInitialized())
        Dispatcher::Get().setManualOffline(false);
      return;
    }
    if (choice != 2)
      return;
    SkillSet::DisplayHelpTopic(AgentSDKHelp::kSkillSetVendor, "Messenger", "VeskPreferences.htm");
  }
}

void VeskofficeDlg::connectionRedirected(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(AgentDlgEvent::kConnectionLost)));
}

void VeskofficeDlg::loginRefused(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(AgentDlgEvent::kLoginRefused)));
}

void VeskofficeDlg::connectionRefused(void const* reason)
{
  auto const* const text = static_cast<XString const*>(reason);
  QCoreApplication::postEvent(this, new ConnectionRefusedEvent(text ? text->getConst() : ""));
}

void VeskofficeDlg::serviceReached(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(AgentDlgEvent::kServiceReached)));
}

void VeskofficeDlg::messageQueued(void const*)
{
  // Whatever a window queues while the service refuses connections waits: the member is told,
  // rather than left to think it done.
  if (ServerComm::IsServiceRefused())
    QCoreApplication::postEvent(this, new StatusNoteEvent(kWaitingNote));
}

void VeskofficeDlg::changeRefused(void const* text)
{
  // A change that no window waits for (a project suspended, a priority changed) is not left
  // looking done: the member is told it was not made, in the service's words.
  std::string const refusal = text ? static_cast<XString const*>(text)->getConst() : "";
  Log() << "The service did not make a change: " << refusal.c_str();
  QCoreApplication::postEvent(this, new QtErrorEvent(("The service did not make the change: " + refusal).c_str(),
                                                     AgentDlgEvent::kChangeRefused, "Change Not Made"));
}

void VeskofficeDlg::showRefusal(QString const& reason)
{
  if (reason == refusalNote)
    return;
  refusalNote = reason;
  statusBar()->showMessage(refusalNote);
  refreshPadlock();
  // A reason that comes while the box is open shows in the note, and in a box of its own once that
  // one is closed.
  if (tellingRefusal)
    return;
  BitFlipper const telling(tellingRefusal);
  for (QString told; !refusalNote.isEmpty() && refusalNote != told;) {
    told = refusalNote;
    ModalQuestion::Box(QMessageBox::Warning, this, QStringLiteral("Connection refused"),
                       QStringLiteral("%1\n\nUntil this is mended nothing reaches the service, and the program "
                                      "keeps trying. Check the proxy under Edit, Connections..., or ask whoever "
                                      "looks after the network.")
                         .arg(told));
  }
}

void VeskofficeDlg::clearRefusal()
{
  QString const shown = refusalNote;
  refusalNote.clear();
  if (!shown.isEmpty() && statusBar()->currentMessage() == shown)
    statusBar()->clearMessage();
  refreshPadlock();
}

void VeskofficeDlg::connectStatusChanged(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(AgentDlgEvent::kConnectStatusChanged)));
}

void VeskofficeDlg::serverActivityStarted(void const* text)
{
  std::lock_guard const locked(activityLock);
  activityList.addLast(static_cast<char const*>(text));
  if (!activityTicking) {
    activityTicking = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(AgentDlgEvent::kActivityStarted)));
  }
}

void VeskofficeDlg::serverActivityEnded(void const* text)
{
  std::lock_guard const locked(activityLock);
  int32_t const at = activityList.getIndex(static_cast<char const*>(text));
  if (at >= 0)
    activityList.removeAt(uint32_t(at));
}

void VeskofficeDlg::animateActivity()
{
  std::lock_guard const locked(activityLock);
  int const total = progressBar->maximum();
  int const progress = progressBar->value();
  uint32_t const running = activityList.getLength();
  if (running == 0) {
    if (progress != total && progress >= 1) {
      progressBar->setValue(total);
    } else if (progress == total) {
      progressBar->setValue(0);
      progressBar->setToolTip(QStringLiteral("no server activity"));
    } else if (activityTimer) {
      // Nothing more to show: the program at rest does not wake for the bar.
      killTimer(activityTimer);
      activityTimer = 0;
      activityTicking = false;
    }
    return;
  }
  int next = progress + total / int(40 * running);
  if (next > total)
    next %= total;
  progressBar->setValue(next);
  QString const oldest = QString::fromUtf8(activityList.getAtIndex(0));
  if (progressBar->toolTip() != oldest)
    progressBar->setToolTip(oldest);
}

void VeskofficeDlg::askForTheRefusedPassword()
{
  if (askingForPassword || !Dispatcher::IsInitialized() ||
      Dispatcher::Get().getConnectedStatus() != VeskserverCommThread::kInvalidLogin)
    return;
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  // Without a password (the member declined to give one) there is nothing to ask again for.
  if (member.isEmpty() || MemberProfile::GetMemberPassword(db, member, false).isEmpty())
    return;
  // Set while the member is asked: the refusals that his tries bring ask nothing more.
  BitFlipper const asking(askingForPassword);
  MemberProfile::SetMemberPassword(db, member, nullptr, true);
  Authenticator::TellLoginRefused();
  Authenticator::CollectPassword(db, nullptr);
}

void VeskofficeDlg::refreshPadlock()
{
  // The protocol in effect, not the member's stored choice: "--nossl" or a failed switch overrule it;
  // closed only while the service is reached so.
  char const* const picture = SSLswitch::IsOn() && refusalNote.isEmpty() ? "padlock.png" : "unlocked.png";
  padlockLabel->setPixmap(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  padlockLabel->setProperty("picture", QString::fromLatin1(picture));
}

void VeskofficeDlg::refreshStatusBar()
{
  if (manager)
    manager->updateStatusBar(statusBar());
}

void VeskofficeDlg::refreshTrayIcon()
{
  if (!trayIcon)
    return;
  trayIcon->clearFrames();
  trayIcon->addFirstFrame(kTrayIconFirstFrame, kTrayIconFirstFrameMs, nullptr);
  // The current page's caption, where it has one; "Vesk" stays otherwise.
  if (QWidget* const page = mSkillSetTabs ? mSkillSetTabs->currentWidget() : nullptr)
    if (!page->windowTitle().isEmpty())
      trayIcon->setToolTip(page->windowTitle().toUtf8().constData());
  if (manager)
    manager->updateTrayIcon(*trayIcon);
}

void VeskofficeDlg::TrayWindowProc(TrayIcon&, QSystemTrayIcon::ActivationReason reason)
{
  if (reason != QSystemTrayIcon::DoubleClick)
    return;
  if (auto* const window = dynamic_cast<VeskofficeDlg*>(SkillSetManager::MagentDlg))
    window->bringToFront();
}

void VeskofficeDlg::tabSelected(QString const& label)
{
  XString newName(label.toUtf8().constData());
  // The passing note told of the page left (a refusal of the service stays).
  if (!currentTabName.isEmpty() && currentTabName != newName)
    statusBar()->clearMessage();
  if (manager && !currentTabName.isEmpty() && currentTabName != newName) {
    manager->handleEvent(SkillSet::kTabDeactivated, &currentTabName);
    manager->handleEvent(SkillSet::kTabActivated, &newName);
  }
  if (!newName.isEmpty())
    currentTabName = newName;
  if (manager)
    manager->updateTitleBar(newName);
  // Without a tab's name the item reads "&Help...", not " &Help..." with a blank that shifts its text.
  helpContentsAction->setText(label.isEmpty() ? QStringLiteral("&Help...") : label + QStringLiteral(" &Help..."));
  renameExitItem();
}

void VeskofficeDlg::editUndo()
{
  emit undoButtonActivated();
}

void VeskofficeDlg::editRedo()
{
  emit redoButtonActivated();
}

void VeskofficeDlg::editCut()
{
  emit cutButtonActivated();
}

void VeskofficeDlg::editCopy()
{
  emit copyButtonActivated();
}

void VeskofficeDlg::editPaste()
{
  emit pasteButtonActivated();
}

void VeskofficeDlg::enableEditUndo(bool on)
{
  editUndoAction->setEnabled(on);
}

void VeskofficeDlg::enableEditRedo(bool on)
{
  editRedoAction->setEnabled(on);
}

void VeskofficeDlg::enableEditCut(bool on)
{
  editCutAction->setEnabled(on);
}

void VeskofficeDlg::enableEditCopy(bool on)
{
  editCopyAction->setEnabled(on);
}

void VeskofficeDlg::editFind()
{
  FindDlg::Display(nullptr, nullptr, true, {});
}

namespace
{
void findAgain(SkillSetManager* manager, bool forward)
{
  SmartManager& db = SkillSetManager::GetDB();
  xcptref<Finder> const settings = MemberProfile::GetFindSettings(db, MemberProfile::GetMemberName(db, true));
  modify(settings)->setForwardSearch(forward);
  if (manager)
    manager->processAction(SkillSet::kFind, nullptr);
}
} // namespace

void VeskofficeDlg::editFindAgain()
{
  findAgain(manager, true);
}

void VeskofficeDlg::editFindAgainReverse()
{
  findAgain(manager, false);
}

void VeskofficeDlg::editIndexedFind()
{
  if (manager)
    manager->processAction(SkillSet::kFastFind, nullptr);
}

void VeskofficeDlg::editAutoCorrect()
{
  AutoCorrectDlg dialog(nullptr, nullptr, true);
  ModalQuestion::Run(&dialog);
}

void VeskofficeDlg::showConnections()
{
  try {
    auto const dialog = std::make_unique<ProxyDlg>();
    ModalQuestion::Run(dialog.get());
  } catch (XException const& error) {
    showErrorBox(error);
  }
}

void VeskofficeDlg::showOptions()
{
  try {
    SmartManager& db = SkillSetManager::GetDB();
    auto const dialog = std::make_unique<OptionsDlg>(&db, manager, MemberProfile::GetMemberName(db, true));
    ModalQuestion::Run(dialog.get());
  } catch (XException const& error) {
    showErrorBox(error);
  }
}

void VeskofficeDlg::helpContents()
{
  XString topic(currentTabName);
  topic.strip(" ");
  SkillSet::DisplayHelpTopic(AgentSDKHelp::kSkillSetVendor, topic, nullptr);
}

void VeskofficeDlg::helpGettingStarted()
{
  if (!manager)
    return;
  if (SkillSet* const current = manager->getSkillWithName(currentTabName))
    current->processAction(SkillSet::kGettingStarted, nullptr);
}

void VeskofficeDlg::helpVeskServiceLnk()
{
  if (manager)
    manager->processAction(SkillSet::kServiceLink, nullptr);
}

void VeskofficeDlg::helpAbout()
{
  auto* const about = new AboutDlg(nullptr, nullptr, true, AboutDlg::kWindowFlags);
  about->setAttribute(Qt::WA_DeleteOnClose);
  ModalQuestion::Run(about);
}

void VeskofficeDlg::exitVesk()
{
  if (manager && manager->processAction(SkillSet::kQueryExit, nullptr))
    return;
  exitUnasked();
}

void VeskofficeDlg::exitUnasked()
{
  exiting = true;
  // Whatever the service does: an exchange it does not end within moments is cut, and the work
  // that waited on it is carried out at the next start. First, so that what the skill sets store
  // at the end waits for no lock of work that waits on the service.
  ServerComm::AbandonExchanges(ServerComm::kExchangeGraceOnExit);
  if (manager)
    manager->handleEvent(SkillSet::kExiting, nullptr);
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

void VeskofficeDlg::viewPreferences() {}
void VeskofficeDlg::dumpSmartObjects() {}
void VeskofficeDlg::dumpSmartObjectsSummary() {}
void VeskofficeDlg::dumpSmartObjectsSummaryInListView() {}
void VeskofficeDlg::dumpSnapshotDelta() {}
void VeskofficeDlg::snapshotSmartObjects1() {}
void VeskofficeDlg::snapshotSmartObjects2() {}
