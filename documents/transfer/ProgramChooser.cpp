/*
 * Finds the command that opens a local file and, in OpenFile, starts it. ChooseProgram takes the
 * desktop's default program first and falls back to SelectApplication, which asks the chooser in
 * place or, without one, AskDesktop. An empty command means that no program was chosen, and ends
 * the attempt. ChooseProgram and SelectApplication both check refusedToRun first, so a file that
 * would run gets neither the default program nor a chooser.
 */
#include "documents/transfer/ProgramChooser.h"

#include "documents/transfer/QtFileInfo.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XProcess.h"

#include <QMimeDatabase>
#include <QStandardPaths>

#include <utility>

QString ProgramChooser::MdesktopOpener = QStringLiteral("xdg-open");

namespace
{
// Made on first use: choosers are set while the libraries load, in no fixed order.
ProgramChooser::Chooser& currentChooser()
{
  static ProgramChooser::Chooser chooser;
  return chooser;
}
// Tells why the program did not start and asks whether the member chooses another.
bool offersAnother(QString const& localPath, QString const& failure)
{
  // arg binds before + and so applies to the literal alone: a "%1" within the failure text is left
  // as it is.
  return ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Program Not Started"),
                            failure + QStringLiteral("\n\nChoose another program to open '%1'?")
                                        .arg(QFileInfo(localPath).fileName()),
                            QStringLiteral("Open With..."), QStringLiteral("Cancel"), QString(), 0, 1) == 0;
}

// Whether the file is refused for running rather than showing; the member is told.
bool refusedToRun(QString const& localPath)
{
  if (!ProgramChooser::WouldRun(localPath))
    return false;
  ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Open With"),
                     QStringLiteral("'%1' is a program, a script or a desktop entry, which is never opened from here.")
                       .arg(QFileInfo(localPath).fileName()));
  return true;
}
} // namespace

QString ProgramChooser::SelectApplication(QString const& localPath)
{
  if (refusedToRun(localPath))
    return QString();
  Chooser const& chooser = currentChooser();
  return chooser ? chooser(localPath) : AskDesktop(localPath);
}

ProgramChooser::Chooser ProgramChooser::SetChooser(Chooser chooser)
{
  // Passing the returned chooser back restores the earlier state; an empty one brings back
  // AskDesktop.
  return std::exchange(currentChooser(), std::move(chooser));
}

QString ProgramChooser::ChooseProgram(QString const& localPath)
{
  if (refusedToRun(localPath))
    return QString();
  QtFileInfo::Program const desktops = QtFileInfo::GetProgram(localPath);
  if (desktops.failure.isEmpty() && !desktops.command.isEmpty())
    return desktops.command;
  // With neither a command nor a failure there is nothing to explain, so the member goes straight
  // to the selection without this question.
  if (!desktops.failure.isEmpty() && !offersAnother(localPath, desktops.failure))
    return QString();
  return SelectApplication(localPath);
}

bool ProgramChooser::OpenFile(QString const& localPath)
{
  QString program = ChooseProgram(localPath);
  QString failure;
  while (!program.isEmpty()) {
    if (QtFileInfo::OpenFileWithApplication(program, localPath, &failure))
      return true;
    // SelectApplication, not ChooseProgram, which would look up the desktop's default again and
    // could return the very program that just failed.
    program = offersAnother(localPath, failure) ? SelectApplication(localPath) : QString();
  }
  return false;
}

bool ProgramChooser::WouldRun(QString const& localPath)
{
  if (XProcess::IsRunnable(localPath.toUtf8().constData()))
    return true;
  QMimeType const type = QMimeDatabase().mimeTypeForFile(localPath);
  // One match is enough, and inherits also accepts types derived from a listed one, so an entry
  // covers its subtypes too.
  for (char const* runnable : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                               "application/x-desktop", "application/x-msdownload"})
    if (type.inherits(QString::fromLatin1(runnable)))
      return true;
  return false;
}

QString ProgramChooser::AskDesktop(QString const& localPath)
{
  QMimeType const type = QMimeDatabase().mimeTypeForFile(localPath);
  // The three values go in with one call: a file name such as "a%2.xyz" keeps its "%2", which
  // chained calls would replace.
  QString const about = QStringLiteral("No program is set up to open '%1', a file of the type \"%2\" (%3).")
                          .arg(QFileInfo(localPath).fileName(), type.comment(), type.name());
  QString const opener = QStandardPaths::findExecutable(MdesktopOpener);
  // A variable that is unset or empty counts as no desktop session.
  if (opener.isEmpty() || qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP")) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Open With"),
                       about + QStringLiteral(" The file was not opened."));
    return QString();
  }
  int const chosen = ModalQuestion::Box(QMessageBox::Question, nullptr, QStringLiteral("Open With"),
                                        about + QStringLiteral(" Choose a program for it with the desktop?"),
                                        QStringLiteral("Choose Program..."), QStringLiteral("Cancel"), QString(), 0, 1);
  // Callers treat the result as a command that the file follows, not as a path, so the opener's
  // path is passed through AsCommandWord.
  return chosen == 0 ? QtFileInfo::AsCommandWord(opener) : QString();
}
