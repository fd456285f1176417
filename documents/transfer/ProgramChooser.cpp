#include "documents/transfer/ProgramChooser.h"

#include "documents/transfer/QtFileInfo.h"
#include "platform/modal/ModalQuestion.h"

#include <QMimeDatabase>
#include <QStandardPaths>

ProgramChooser::Chooser ProgramChooser::SelectApplication = &ProgramChooser::AskDesktop;
QString ProgramChooser::MdesktopOpener = QStringLiteral("xdg-open");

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
