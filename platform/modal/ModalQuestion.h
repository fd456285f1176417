#pragma once
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every modal question of the system (message boxes, the choice of a folder, any dialog run modally)
// goes through this class, so that a test can answer in the user's place and no headless run waits for
// a click that never comes.
//
// A test answers in one of two ways: an answerer gives the answer to a question without any window;
// a dialog answerer acts on the live dialog (clicks its buttons, types, presses Escape) while it runs
// modally, so that what the user would see is built and exercised.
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
    // For a box with the caller's button texts: the number of the button chosen (0, 1 or 2), or the
    // escape answer when the box was closed without one.
    int index = -1;
    // The folder chosen; empty when none was.
    QString folder;
  };

  using Answerer = std::function<Answer(ModalQuestion const& question)>;
  // Acts on a dialog that runs modally; a dialog it leaves open is rejected when it returns.
  using DialogAnswerer = std::function<void(QDialog& dialog)>;

  Kind kind = Message;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
  // Plain, so that a name or an error quoted in the text is shown as written and its tags name no
  // file to read; rich only for a text the caller built itself, each outside part in it escaped.
  Qt::TextFormat textFormat = Qt::PlainText;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  // Buttons with the caller's texts, numbered from 0 in this order (at most three). When there are any,
  // they take the place of `buttons`, and the answer is their number.
  QStringList buttonTexts;
  // The button that Return presses and that a box nobody can see answers; out of range for none.
  int defaultIndex = 0;
  // The answer when the box is closed by Escape or by its title bar: a button's number, or -1.
  int escapeIndex = -1;
  // The widget the box opens over. Held weakly, and the box is not its child: a window that closes
  // itself while its question is open (a transfer that ends meanwhile) leaves the box shown and its
  // answer still given.
  QPointer<QWidget> parent;

  // Asks the answerer when one is set, else the user through a box (run by Run). Where no one can be
  // asked (no QApplication, or a platform without a screen such as "offscreen") and no dialog answerer
  // is set, the answer is the default button (or the default number) and no folder.
  static Answer Ask(ModalQuestion const& question);
  // An empty answerer gives the questions back to the user.
  static void SetAnswerer(Answerer answerer);
  // Whether a box that no one can see leaves its caption and text as an info message of the toolkit
  // (category "vesk.unseenbox") as it takes its default answer: off unless a program turns it on, as
  // the agent does for its log; the installers, which print their boxes' texts themselves, do not.
  static void SetUnseenBoxesNoted(bool noted);

  // Qt 3's box with the caller's texts: an empty first text gives one "OK" button, empty further texts
  // no button. Returns the number of the button chosen, or `escapeIndex` when the box is closed without
  // one (-1 when there is no escape button).
  static int Box(QMessageBox::Icon icon, QWidget* parent, QString const& caption, QString const& text,
                 QString const& button0 = QString(), QString const& button1 = QString(),
                 QString const& button2 = QString(), int defaultIndex = 0, int escapeIndex = -1);
  // The same box with rich text that the caller built itself, each outside part in it escaped.
  static int RichBox(QMessageBox::Icon icon, QWidget* parent, QString const& caption, QString const& html,
                     QString const& button0 = QString(), QString const& button1 = QString(),
                     QString const& button2 = QString(), int defaultIndex = 0, int escapeIndex = -1);

  // Runs a dialog modally (QDialog::exec) and returns its result. With a dialog answerer set, the
  // answerer acts on the dialog once it shows; where no one can be asked and none is set, the dialog is
  // rejected at once without being shown. A dialog that deletes itself on close is deleted before Run
  // returns, as exec does. The repeats of a Return or an Escape held down do not answer it.
  static int Run(QDialog* dialog);
  // An empty dialog answerer gives the dialogs back to the user.
  static void SetDialogAnswerer(DialogAnswerer answerer);
};
