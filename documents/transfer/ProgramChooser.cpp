#include "documents/transfer/ProgramChooser.h"

#include "documents/transfer/QtFileInfo.h"
#include "platform/modal/ModalQuestion.h"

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
} // namespace

QString ProgramChooser::SelectApplication(QString const& localPath)
{
  Chooser const& chooser = currentChooser();
  return chooser ? chooser(localPath) : AskDesktop(localPath);
}

ProgramChooser::Chooser ProgramChooser::SetChooser(Chooser chooser)
{
  return std::exchange(currentChooser(), std::move(chooser));
}

QString ProgramChooser::AskDesktop(QString const& localPath)
{
  QMimeType const type = QMimeDatabase().mimeTypeForFile(localPath);
  QString const about = QStringLiteral("No program is set up to open '%1', a file of the type \"%2\" (%3).")
                          .arg(QFileInfo(localPath).fileName(), type.comment(), type.name());
  QString const opener = QStandardPaths::findExecutable(MdesktopOpener);
  if (opener.isEmpty() || qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP")) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Open With"),
                       about + QStringLiteral(" The file was not opened."));
    return QString();
  }
  int const chosen = ModalQuestion::Box(QMessageBox::Question, nullptr, QStringLiteral("Open With"),
                                        about + QStringLiteral(" Choose a program for it with the desktop?"),
                                        QStringLiteral("Choose Program..."), QStringLiteral("Cancel"), QString(), 0, 1);
  return chosen == 0 ? QtFileInfo::AsCommandWord(opener) : QString();
}
