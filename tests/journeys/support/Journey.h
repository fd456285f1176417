#pragma once
// The fixture of a journey: the demonstration service in a process of its own (its state in the
// test's folder) and the real program in this process, put together as scripts/run puts it, on the
// private X server of the journeys' main, driven only as its user drives it: mouse clicks and keys
// on widgets found by their object names or texts, dialogs answered through their own buttons.
//
// A journey fails when an unexpected dialog or box shows, when a wait for what the user looks for
// runs out, or when the program does not end cleanly; every step leaves a picture of the screen in
// screenshots/journeys/<journey>/ of the build folder, and a journey that stops leaves one of where
// it stopped. See tests/journeys/README.md.
#include "tests/journeys/support/ChildProcess.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QDialog;
class QKeySequence;
class QMainWindow;
class QTabWidget;
class QWidget;

class Journey : public ::testing::Test
{
public:
  // How long the user waits for what a step brings before the journey counts as stuck: generous,
  // for a crowded machine; only a journey that is stuck waits this long.
  static constexpr std::chrono::seconds kWaitLimit{60};

  // The demonstration member, and the password the service made for him, read where scripts/run
  // reads it.
  static constexpr char const* kMember = "demo";
  static std::string password();

protected:
  // The service on a free port, the member's binder folders and address book export, as
  // scripts/run makes them.
  void SetUp() override;
  // Ends the service, which must end cleanly.
  void TearDown() override;

  // --- The program.
  // Runs the program in this process as scripts/run starts it (serviceArguments and the
  // arguments). Without "-m" in the arguments the member logs in as a new user does: the notice
  // that the program goes on the Internet, the agreement, "Already a member?", demo and his password. Once the
  // main window is up the steps run, and then the member ends the program through File, Exit. The
  // program must end with 0, and every dialog expected must have shown.
  void runProgram(std::function<void(QMainWindow& window)> const& steps, std::vector<std::string> arguments = {});
  // Run every few milliseconds from the program's start to its end, before its main window too: to
  // look at what the start shows while it waits, and act as the member does (set before runProgram).
  std::function<void()> meanwhileTheStart;
  // Expects the first start's dialogs of a member who logs in as a new user does; a journey that
  // looks at them closer answers them its own way.
  virtual void expectTheFirstLogin();
  // "127.0.0.1:<port>" of the service.
  std::string serviceAddress() const;
  // How runProgram names the program its service: "-s <the service> --nossl", as scripts/run does.
  virtual std::vector<std::string> serviceArguments() const;
  // The answer of the service to a GET of that path and query ("/serverComm?...") with the
  // member's name and password, as its body: what the service stores, read through its own answers.
  // With a body to put, a PUT of it, as the program sends a change.
  std::string askService(std::string const& pathAndQuery, std::string const& putBody = std::string());
  // The export with the value of its first line that starts with key (its indentation and name, and
  // the blank after it) replaced; the number of lines stays. For a change another member's program
  // sends: an answer of the service with one value changed.
  static std::string withValue(std::string text, std::string const& key, std::string const& value);
  // The member's data folder of the demonstration ($XDG_DATA_HOME/Vesk/demo).
  static std::string demoDataFolder();
  // Ends the service, which must end cleanly, and starts it again (on another port) with what its
  // state file keeps; a program run afterwards uses the new one.
  void restartService();
  // Stops the service where it is (SIGSTOP): it takes connections and answers nothing, as a
  // service that hangs, until continueService (SIGCONT; from any thread). Its end lets it go on.
  void stopService();
  void continueService();
  // The program runs once per process: the journey TEST_F(<this suite>, DISABLED_<journey>) goes on
  // in a process of its own, with this journey's service and the member's folders, as after a
  // restart of the program. True when it passed.
  bool runAfterARestart(std::string const& journey);
  // The same, but the program is killed (SIGKILL) as soon as killWhen holds, which is asked here
  // meanwhile; true when it was killed so, with the journey still under way.
  bool killAfterARestart(std::string const& journey, std::function<bool()> const& killWhen);

  // --- Dialogs and boxes.
  // The next dialog or box whose title starts with title is answered by answer while it runs
  // modally; a dialog that no expectation takes fails the journey and is rejected.
  void expectDialog(QString const& title, std::function<void(QDialog& dialog)> answer);
  // A box with that title whose text holds text, answered with its button of that text.
  void expectBox(QString const& title, QString const& text, QString const& buttonText);
  // Every dialog or box that no expectation takes is answered by answer, for a journey that opens
  // windows it does not name one by one; an empty answer makes them fail the journey again.
  void answerEveryOtherDialog(std::function<void(QDialog& dialog)> answer);
  // Ends the program as its member does, through File, Exit.
  void endThroughFileExit(QMainWindow& window);
  // Every dialog and box shown so far: "<class>: <title>: <text of a box>".
  std::vector<std::string> const& dialogsShown() const { return shown; }

  // --- What the user sees.
  // Saves the screen (the main window and what is in front of it) as <nn>-<name>.png, and the
  // dialog or window in front alone as <nn>-<name>-front.png.
  void step(std::string const& name);
  // Fails the journey with what the user sees (the window in front, its tabs in front, the menu
  // open) and a picture of where it stopped, with the tree of the windows' widgets beside it
  // (<nn>-stopped-widgets.txt), and ends its steps.
  [[noreturn]] void stop(std::string const& why);
  // Lets the program run until done holds; stops the journey with what when it does not in time.
  void waitFor(std::function<bool()> const& done, std::string const& what, std::chrono::milliseconds limit = kWaitLimit);
  // The same, but whether it held is answered, for a step that looks again.
  bool waitUntil(std::function<bool()> const& done, std::chrono::milliseconds limit);

  // The visible widget of that object name (inside a widget, or anywhere), waited for.
  template <class T = QWidget>
  T& named(QString const& objectName, QWidget* inside = nullptr)
  {
    return *static_cast<T*>(&visibleNamed(objectName, T::staticMetaObject, inside));
  }
  // The visible button (push, tool, check or radio) whose text or tool tip, without its "&", is
  // text, waited for.
  QAbstractButton& button(QString const& text, QWidget* inside = nullptr);
  // The visible top-level window whose title holds title, waited for.
  QWidget& window(QString const& title);
  // The visible tab widget with a tab of that text (without "&"), waited for.
  QTabWidget& tabsWith(QString const& tabText, QWidget* inside = nullptr);
  // Waits until the window has closed (hidden or gone), as the user sees it go.
  void waitUntilClosed(QWidget& window, std::string const& what);
  // The visible list or tree that has a row holding text, waited for.
  QAbstractItemView& listWith(QString const& text, QWidget* inside = nullptr);
  // The row that holds text in one of its columns, waited for.
  QModelIndex row(QAbstractItemView& view, QString const& text);
  // Whether the view shows such a row now.
  bool hasRow(QAbstractItemView const& view, QString const& text) const;
  // The text of the row's cell under the column of that title; a failure when there is no such column.
  static QString cellOf(QAbstractItemView& view, QModelIndex const& row, QString const& columnTitle);

  // --- What the user does.
  // Each hand waits until what it acts on is shown and takes input, acts, and waits for the
  // effect (a tab in front, a menu open, its item taken, a row's menu shown, a double-clicked row
  // current); where it does not come (a click lost, a menu the desktop maps late) it looks at what
  // is there and acts again, a few times, before the journey stops.
  void click(QWidget& widget);
  void click(QString const& buttonText, QWidget* inside = nullptr);
  void chooseTab(QTabWidget& tabs, QString const& text);
  // Opens the menu bar's menu and chooses its items, each by its text without "&".
  void chooseMenu(QMainWindow& window, QStringList const& path);
  void clickRow(QAbstractItemView& view, QString const& text);
  // Where the user points at the row: the middle of the part of it that the view shows.
  static QPoint middleShown(QAbstractItemView const& view, QModelIndex const& index);
  void doubleClickRow(QAbstractItemView& view, QString const& text);
  // Double-clicks the middle of the widget.
  void doubleClick(QWidget& widget);
  // Right-clicks the row until its menu shows, or over() holds, a few times a few seconds apart (a
  // click that fell into a repaint brings no menu); then waits for over() while the menu runs.
  void rightClickRowUntilItsMenuShows(QAbstractItemView& view, QModelIndex const& index, std::function<bool()> const& over,
                                      std::string const& what);
  // Selects the row that holds text, opens its menu with the right button and chooses the entry.
  void chooseFromRowMenu(QAbstractItemView& view, QString const& text, QString const& entryText);
  // Clicks into the field, selects what it holds and types text over it.
  void type(QWidget& field, QString const& text);
  // Presses the keys in the active window (the main window when none is), to its focus widget, as
  // the keyboard would: shortcuts go through the window's shortcut map.
  void press(QKeySequence const& keys, QWidget* window = nullptr);

  // --- What the user does while the program is busy.
  // A stage of it: what the user looks for, and done, asked until it holds (it acts then).
  struct Stage
  {
    std::string what;
    std::function<bool()> done;
  };
  // Runs busy (a step that waits, such as a click whose request waits for a stopped service) while
  // a timer of the steps takes the stages in turn, each asked every 20 ms until it holds. A stage
  // that does not come within kWaitLimit fails and ends the stages, and so does one left when busy
  // ends; the timer ends with busy. ended, when given, is called once with whether every stage was
  // done: from the timer as soon as the stages are over, or when busy ends (or stops) first. True
  // when every stage was done.
  bool meanwhile(std::vector<Stage> const& stages, std::function<void()> const& busy,
                 std::function<void(bool allDone)> const& ended = {});
  // From a stage: the events go through the X server as the mouse's and the keyboard's do, and
  // wait in the program's queue until it takes input again; nothing is waited for.
  // A click at the middle of the widget, also of one that is disabled now; a widget that has gone
  // is a failure, and nothing is sent.
  void clickThroughTheDesktop(QPointer<QWidget> const& widget);
  // Makes the window the active one, as the desktop does for a window clicked into, and types
  // text (lower-case letters, digits, blanks) into its focus widget; a window that has gone is a
  // failure, and nothing is sent.
  void typeThroughTheDesktop(QPointer<QWidget> const& window, QString const& text);

private:
  // How often a step whose effect does not come is done before the journey stops, and how long
  // each try but the last waits for it (the last waits kWaitLimit).
  static constexpr int kTries = 3;
  static constexpr std::chrono::seconds kLookAgain{3};

  // Makes the window the active one, as the desktop does for a window clicked or typed into.
  void activate(QWidget& window);
  // Does act until effect holds, kTries times, each once the last try's effect did not come in
  // its time; stops the journey with what after the last.
  void actUntil(std::string const& what, std::function<void()> const& act, std::function<bool()> const& effect);
  // What the user sees: the window in front, the tabs in front in it, the menu open.
  static std::string whatIsShown();
  // The widgets of every window shown, one a line, indented under their parents.
  static std::string widgetTree();

  struct Expected
  {
    QString title;
    std::function<void(QDialog&)> answer;
  };
  struct Stopped
  {
  };

  // The first visible widget that matches, inside the widget that a search begun at since was to
  // look inside (stopping the journey when it has gone meanwhile) or anywhere; after a while, one
  // hidden on a tab page that the user chose and that has gone behind is taken back to the front.
  QWidget* shownWidget(QPointer<QWidget> const& within, QWidget* inside, std::chrono::steady_clock::time_point since,
                       std::function<bool(QWidget&)> const& matches);
  // Brings the tab pages that the widget is on back to the front, when each is the page the user
  // chose last in its tab widget; whether it did.
  bool takeBack(QWidget& widget);
  QWidget& visibleNamed(QString const& objectName, QMetaObject const& type, QWidget* inside);
  // The widget once it is visible and enabled, waited for.
  QWidget& usable(QWidget& widget);
  // Starts the service on a free port, its state in the test's folder.
  void startService();
  void answer(QDialog& dialog);
  void watchForUnansweredDialogs();
  // Goes on with the journey only when no answer of a dialog has stopped it meanwhile.
  void goOnUnlessStopped();
  // Starts the journey DISABLED_<journey> of this suite in a process of its own (runAfterARestart).
  bool startAfterARestart(ChildProcess& again, std::string const& journey, std::string const& report);
  std::string screenshotFolder() const;

  ChildProcess service;
  unsigned short port = 0;
  std::deque<Expected> expected;
  std::function<void(QDialog&)> otherDialogs;
  std::vector<std::string> shown;
  std::vector<QPointer<QDialog>> answering;
  QPointer<QWidget> unanswered;
  std::chrono::steady_clock::time_point unansweredSince;
  bool stoppedInADialog = false;
  int steps = 0;
  // The last step's picture, without ".png".
  QString lastPicture;
  // The page the user chose last in each tab widget, as chooseTab chose it.
  std::vector<std::pair<QPointer<QTabWidget>, QPointer<QWidget>>> chosenPages;
  // Whether File, Exit was taken: the program was asked to end.
  bool askedToEnd = false;
};
