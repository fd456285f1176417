#pragma once
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Every modal question of the system (message boxes, the choice of a folder) goes through Ask, so that a
// test can answer in the user's place and no headless run waits for a click that never comes.
class ModalQuestion
{
public:
  enum Kind
  {
    Message,
    Folder
  };

  struct Answer
  {
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    // The folder chosen; empty when none was.
    QString folder;
  };

  using Answerer = std::function<Answer(ModalQuestion const& question)>;

  Kind kind = Message;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QWidget* parent = nullptr;

  // Asks the answerer when one is set, else the user. Where no one can be asked (no QApplication, or a
  // platform without a screen such as "offscreen"), the answer is the default button and no folder.
  static Answer Ask(ModalQuestion const& question);
  // An empty answerer gives the questions back to the user.
  static void SetAnswerer(Answerer answerer);
};
