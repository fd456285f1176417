#include "windows/ModalQuestion.h"

#include <QApplication>
#include <QFileDialog>

namespace
{

ModalQuestion::Answerer& answerer()
{
  static ModalQuestion::Answerer current;
  return current;
}

bool userCanBeAsked()
{
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

ModalQuestion::Answer ModalQuestion::Ask(ModalQuestion const& question)
{
  if (answerer())
    return answerer()(question);
  Answer answer;
  if (!userCanBeAsked()) {
    answer.button = question.defaultButton;
    return answer;
  }
  if (question.kind == Folder) {
    answer.folder = QFileDialog::getExistingDirectory(question.parent, question.caption, QString(), QFileDialog::ShowDirsOnly);
    answer.button = answer.folder.isEmpty() ? QMessageBox::Cancel : QMessageBox::Ok;
    return answer;
  }
  QMessageBox box(question.icon, question.caption, question.text, question.buttons, question.parent);
  box.setDefaultButton(question.defaultButton);
  answer.button = static_cast<QMessageBox::StandardButton>(box.exec());
  return answer;
}

void ModalQuestion::SetAnswerer(Answerer answerer)
{
  ::answerer() = std::move(answerer);
}
