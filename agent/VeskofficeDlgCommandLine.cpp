// The main window's part in the hand-over of command lines between copies of the program, the
// password change of the Edit menu and the restart that follows it.
#include "agent/AgentDlgEvent.h"
#include "agent/CommandLineValue.h"
#include "agent/VeskofficeDlg.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtObjectFinder.h"
#include "objects/model/SmartObject.h"
#include "objects/services/SmartWatcher.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/ChangePasswordDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "windows/WindowFront.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

namespace
{
XString ownCommandLine()
{
  XString line("CommandLine: ");
  line << MemberProfile::McommandLine.get().getConst();
  return line;
}
} // namespace

void VeskofficeDlg::watchValue(void const* object)
{
  auto const* const value = static_cast<xcptref<SmartObject> const*>(object);
  SmartWatcher* const watcher = SmartWatcher::GetWatcher();
  if (!watcher || !*value)
    return;
  watcher->watch(SmartObject::GetObjectID(*value), this,
                 static_cast<CallBack::Method>(&VeskofficeDlg::commandLineChanged), nullptr);
}

void VeskofficeDlg::watchCommandLine()
{
  // The bell is there before it is watched; what it says is no one's line.
  xcptref<SmartObject> const value = writeCommandLine();
  watchValue(&value);
  processCommandLine(ownCommandLine());
  // Armed first, then taken: a line handed over after the take rings the watch.
  for (XString const& line : takeHandedOverLines())
    receiveCommandLine(line);
}

void VeskofficeDlg::commandLineChanged(void const*)
{
  // On a task of the watcher: only the database and a posted event, never the window itself.
  try {
    xcptref<SmartObject> const value = commandLineValue();
    watchValue(&value);
    for (XString const& line : takeHandedOverLines())
      QCoreApplication::postEvent(this, new RemoteCommandLineEvent(new XString(line)));
  } catch (std::exception const& error) {
    // Also the database's own errors (a full disk): the program goes on.
    QCoreApplication::postEvent(this, new QtErrorEvent(error.what(), AgentDlgEvent::kShowError));
  }
}

void VeskofficeDlg::receiveCommandLine(XString const& line)
{
  if (welcomingLines || XCommandLineInfo::IsParameterExist(line, "--shutdown")) {
    processCommandLine(line);
    return;
  }
  heldLines.push_back(line);
}

void VeskofficeDlg::welcomeCommandLines()
{
  // The lines already on their way join those held, so that all come in the order they came.
  QCoreApplication::sendPostedEvents(this, AgentDlgEvent::kRemoteCommandLine);
  welcomingLines = true;
  // As a copy hands a line over: the skill sets never hear the password.
  QCoreApplication::postEvent(this, new RemoteCommandLineEvent(new XString(MemberProfile::WithoutPassword(ownCommandLine()))));
  for (XString const& line : heldLines)
    QCoreApplication::postEvent(this, new RemoteCommandLineEvent(new XString(line)));
  heldLines.clear();
}

bool VeskofficeDlg::processCommandLine(char const* line)
{
  XString const text(line ? line : "");
  // Switches as words of their own: a file or project named with one is no switch.
  XStringList const words = XCommandLineInfo::CreateXStringListFromCommandLineParams(text);
  bool const toFront = XCommandLineInfo::IsParameterExist(words, "--bringToFront") ||
                       !XCommandLineInfo::IsParameterExist(words, "--startMinimized");
  if (toFront && SkillSet::Mmanager) {
    SmartManager& db = SkillSetManager::GetDB();
    // Started minimized, the window waits in the notification area; without one a hidden window
    // would strand the member, so it shows.
    if (MemberProfile::GetStartMinimized(db, MemberProfile::GetMemberName(db, true)) && hasNotificationArea() &&
        trayIcon && trayIcon->isInTray())
      hide();
    else
      bringToFront();
  }
  return manager ? manager->handleMessage(text) : false;
}

void VeskofficeDlg::bringToFront()
{
  // A hidden window comes back in front of the others, as a shown one does.
  if (isHidden())
    show();
  WindowFront::Bring(this);
}

void VeskofficeDlg::editPasswordActionActivated()
{
  SmartManager& db = SkillSetManager::GetDB();
  // Only a running dispatcher can know that the service refused the stored password.
  if (Dispatcher::IsInitialized() && Dispatcher::Get().getConnectedStatus() == VeskserverCommThread::kInvalidLogin) {
    XString password;
    Authenticator::CollectPassword(db, &password);
    return;
  }
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member, true);
  QString const newPassword = ChangePasswordDlg::ChangePassword(member, password, false);
  if (newPassword.isEmpty())
    return;
  MemberProfile::SetMemberPassword(db, MemberProfile::GetMemberName(db, true), newPassword.toUtf8().constData(), true);

  QString message = QStringLiteral("To recognize your new password, Vesk office must restart.\n\n");
  if (QtObjectFinder::AreAnyTopLevelDialogsOpen())
    message += QStringLiteral("Before restarting, you must save all unsaved data or risk losing it.\n\nAll Vesk "
                              "windows will be closed.\n\nDo you wish to continue with the restart?");
  int const choice = ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Vesk Office Restart"), message,
                                        QStringLiteral("Continue"), QStringLiteral("Cancel"), QString(), 0, -1);
  if (choice != 0)
    return;
  QtObjectFinder::CloseAllTopLevelDialogs();
  if (QMainWindow* const window = SkillSetManager::MagentDlg)
    QCoreApplication::postEvent(window, new QEvent(QEvent::Type(AgentDlgEvent::kRestart)));
}

std::vector<std::string> VeskofficeDlg::SuccessorArguments(char const* program, XStringList const& arguments)
{
  std::vector<std::string> successor{program ? program : ""};
  bool secondary = false;
  for (MeatIter it = arguments.getFirstHook(); !it.isNull();) {
    char const* const argument = arguments.getNext(it);
    if (std::strcmp(argument, "-m") == 0 || std::strcmp(argument, "-p") == 0) {
      if (!it.isNull())
        arguments.getNext(it); // the member's name or password goes with it
      continue;
    }
    if (std::strcmp(argument, "--setDefaultLogin") == 0 || std::strcmp(argument, "--createPassword") == 0)
      continue;
    if (std::strcmp(argument, "--secondary") == 0)
      secondary = true;
    successor.emplace_back(argument);
  }
  // A successor that restarts in turn already carries the switch.
  if (!secondary && std::find(successor.begin() + 1, successor.end(), "--newPrimary") == successor.end())
    successor.emplace_back("--newPrimary");
  return successor;
}

void VeskofficeDlg::restart()
{
  successorCommand = SuccessorArguments(FileFP::GetAppPath(), SkillSet::McommandArgs);
  exitVesk();
  if (!exiting)
    successorCommand.clear();
}
