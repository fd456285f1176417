#pragma once
// One run of the program in this process, answered in the member's place: dialogs through the
// dialog answerer, boxes recorded and answered with their default, and once the main window has
// its own line back (the skill sets loaded, the window shown), the test's look at it and File,
// Exit. One run per process: the start-up cases each run in a process of their own.
#include <functional>
#include <string>
#include <vector>

class QMainWindow;

class InProcessRun
{
public:
  // The skill sets and the database server come from the program folder.
  explicit InProcessRun(std::string const& programFolder);
  ~InProcessRun();
  InProcessRun(InProcessRun const&) = delete;
  InProcessRun& operator=(InProcessRun const&) = delete;

  // Runs the program with these arguments after its name; its exit code.
  int run(std::vector<std::string> arguments);
  // Every dialog from now on is recorded in dialogs (a box as "QMessageBox: caption: text") and
  // rejected.
  void rejectDialogs();
  // Boxes show as the member sees them, to the dialog answerer, instead of being recorded in boxes
  // and answered with their default.
  void showBoxes();

  // Dialogs shown, by class; boxes shown, as "caption: text".
  std::vector<std::string> dialogs;
  std::vector<std::string> boxes;
  // Run in the event loop with the main window, once it is up; File, Exit follows unless the look
  // ends the program itself.
  std::function<void(QMainWindow& window)> look;
  bool lookEndsTheProgram = false;
  bool looked = false;
  // Run every few milliseconds in whatever event loop runs, from the application's start (before
  // any window of the program) to its end: to act on what the start shows while it waits.
  std::function<void()> meanwhile;

private:
  static void lineHandedOver(void const*);
  static void lookMeanwhile();

  static InProcessRun* current;
};

// Boxes that must not have shown.
void expectNoFailureBox(std::vector<std::string> const& boxes);
// A member's first run against the demonstration service: the only dialog was the notice that
// the program goes on the Internet, and no failure box showed.
void expectAQuietFirstRun(InProcessRun const& run);
