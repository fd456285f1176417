#pragma once
// The program's main window: one tab per loaded skill set, the menus that turn into the skill-set
// manager's actions and events, a status bar with the server-activity bar and the connection
// padlock, and an icon in the desktop's notification area. It receives the events AgentDlgEvent
// 1000 to 1008 that worker threads and skill sets post to it (SkillSetManager::MagentDlg points to
// it). Closing the window only hides it (minimises it where the desktop has no notification area,
// so that it stays within reach); the program ends through Exit.
//
// It also takes the command lines of later copies (watchCommandLine), changes the member's
// password and restarts the program so that the new password takes effect.
#include "agent/VeskofficeDlgBase.h"

#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QSystemTrayIcon>

#include <mutex>
#include <string>
#include <vector>

class QCloseEvent;
class QLabel;
class QProgressBar;
class SkillSetManager;
class TrayIcon;
class VeskofficeApplication;

class VeskofficeDlg : public VeskofficeDlgBase
{
  Q_OBJECT

public:
  VeskofficeDlg(VeskofficeApplication* application, SkillSetManager* manager);
  ~VeskofficeDlg() override;

  // Loads the skill sets into the tabs; false after a failure reported in its box.
  bool loadSkillSets();

  // The hand-over of later copies' command lines (agent/CommandLineValue.h): watches the member's
  // "CommandLine" value and takes the lines that wait, then at each ring of it.
  void watchCommandLine();
  void commandLineChanged(void const*);
  // From now on (the skill sets loaded) the lines are processed as they come: this copy's own
  // first, then those held since the start.
  void welcomeCommandLines();
  // Brings the window forward (or hides it, as the member's option says) and hands the line to
  // the skill-set manager, whose answer it returns.
  bool processCommandLine(char const* line);
  void bringToFront();
  // Exits so that the program runs again in this process once the run has ended (event 1003):
  // whoever waits for the process (scripts/run, the session) keeps it; a vetoed exit restarts
  // nothing.
  void restart();
  // Ends the program as File, Exit does, without the skill sets' question whether it may (a
  // transfer under way): the session or the user's command ends it (SIGTERM), and what a skill
  // set keeps for the next start is taken up there.
  void exitUnasked();
  // The arguments of a restart's successor: the program, then this run's arguments without the
  // member ("-m"), the password ("-p"), each with its value, "--setDefaultLogin" and
  // "--createPassword", and with "--newPrimary" added unless one argument holds "--secondary".
  static std::vector<std::string> SuccessorArguments(char const* program, XStringList const& arguments);

  void refreshPadlock();
  void refreshStatusBar();
  void refreshTrayIcon();
  // Renames the File menu's exit item after the application's name.
  void renameExitItem();

  bool isExiting() const { return exiting; }
  bool isRestarting() const { return !successorCommand.empty(); }
  // The command that runs in this process's place after a restart (SuccessorArguments of this
  // program); empty without one.
  std::vector<std::string> const& successor() const { return successorCommand; }
  QProgressBar* activityBar() const { return progressBar; }
  QLabel* padlock() const { return padlockLabel; }
  TrayIcon* trayIconOfWindow() const { return trayIcon; }

  // Callbacks (any thread).
  void connectionRedirected(void const*);
  void serverActivityStarted(void const* text);
  void serverActivityEnded(void const* text);
  void connectStatusChanged(void const*);
  void loginRefused(void const*);
  // reason: an XString const*.
  void connectionRefused(void const* reason);
  void serviceReached(void const*);
  // name: the outbox name (XString const*) of a message just queued.
  void messageQueued(void const* name);
  // text: the service's refusal (XString const*) of a change the outbox sent.
  void changeRefused(void const* text);

public slots:
  void editAutoCorrect() override;
  void editCopy() override;
  void editCut() override;
  void editFind() override;
  void editFindAgain() override;
  void editFindAgainReverse() override;
  void editIndexedFind() override;
  void editPasswordActionActivated() override;
  void editPaste() override;
  void editRedo() override;
  void editUndo() override;
  void exitVesk() override;
  void helpAbout() override;
  void helpContents() override;
  void helpGettingStarted() override;
  void helpVeskServiceLnk() override;
  void showOptions() override;
  void enableEditCopy(bool on) override;
  void enableEditCut(bool on) override;
  void enableEditRedo(bool on) override;
  void enableEditUndo(bool on) override;
  void showConnections() override;
  void tabSelected(QString const& label) override;
  void viewPreferences() override;

protected slots:
  void dumpSmartObjects() override;
  void dumpSmartObjectsSummary() override;
  void dumpSmartObjectsSummaryInListView() override;
  void dumpSnapshotDelta() override;
  void snapshotSmartObjects1() override;
  void snapshotSmartObjects2() override;

protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Whether the desktop shows icons in a notification area.
  virtual bool hasNotificationArea() const;

  void setUpStatusBar();
  void animateActivity();
  void showConnectionLost();
  // A refused connection: a box that says what refused it and what to do, and the status bar's
  // note of it until a request reaches the service again.
  void showRefusal(QString const& reason);
  void clearRefusal();
  // The service refused the password of the running session (changed elsewhere): the member is
  // told and asked for it again, once per refused password.
  void askForTheRefusedPassword();
  void reportLoadFailure(char const* text);

  static void TrayWindowProc(TrayIcon& icon, QSystemTrayIcon::ActivationReason reason);

private:
  // Arms the watch of the "CommandLine" value held by object (nothing for none).
  void watchValue(void const* object);
  // A line taken from a later copy: processed at once when the lines are welcome or it ends the
  // program, else held until they are (a skill set not loaded yet would never hear it).
  void receiveCommandLine(XString const& line);

  XString currentTabName;
  VeskofficeApplication* application;
  QLabel* padlockLabel = nullptr;
  QProgressBar* progressBar = nullptr;
  // The activity bar's tick, only while it has something to show: 0 at rest.
  int activityTimer = 0;
  std::vector<std::string> successorCommand;
  bool askingForPassword = false;
  // Set while the box of a refused connection is open.
  bool tellingRefusal = false;
  QString refusalNote;
  XStringList activityList;
  // Set from the start of a tick until the bar stands empty with no request running.
  bool activityTicking = true;
  std::mutex activityLock; // the list and activityTicking
  SkillSetManager* manager;
  bool exiting = false;
  bool welcomingLines = false;
  std::vector<XString> heldLines;
  TrayIcon* trayIcon = nullptr;
};
