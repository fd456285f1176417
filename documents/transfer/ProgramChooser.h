#pragma once
// The choice of a program for a local copy whose type the desktop opens with none. One
// replaceable hook: the document manager's open-with dialog takes its place when it exists; until
// then the member is told the file's type and, where the desktop has a chooser of its own, may
// hand the copy to the desktop's opener to pick the program there (the opener is then watched as
// the file's program). A file that would run rather than be shown (a program, a script, a desktop
// entry) gets no program at all: the member is told that it is never opened from here.
#include <QString>

#include <functional>

class ProgramChooser
{
public:
  // The command that opens the file (the file follows it), empty when none was chosen.
  using Chooser = std::function<QString(QString const& localPath)>;
  // Asks the chooser set last, AskDesktop while none is; none for a file that would run.
  static QString SelectApplication(QString const& localPath);
  // Puts the chooser in place (null: AskDesktop) and gives back the one it replaces.
  static Chooser SetChooser(Chooser chooser);

  // The program for the file: the desktop's default, else the member's choice. A default that
  // cannot start here is named with the reason, and the member may choose another. None for a
  // file that would run.
  static QString ChooseProgram(QString const& localPath);
  // Opens the file, not watched, in ChooseProgram's program; a program that does not start is
  // named with the reason, and the member may choose another. False when the file was not opened.
  static bool OpenFile(QString const& localPath);

  // Whether the desktop would run the file rather than show it: XProcess::IsRunnable, or a type
  // of programs, scripts and desktop entries.
  static bool WouldRun(QString const& localPath);

  // The desktop's opener; a setting, so that tests record what it is given.
  static QString MdesktopOpener;

  // The fallback: the box naming the file's type, and the desktop's chooser when there is one (a
  // desktop session runs and its opener is installed).
  static QString AskDesktop(QString const& localPath);
};
