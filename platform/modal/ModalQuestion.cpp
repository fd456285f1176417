#include "platform/modal/ModalQuestion.h"

#include "platform/modal/HeldKeyGuard.h"
#include "platform/modal/RichTextGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace
{

QLoggingCategory& unseenBoxes()
{
  static QLoggingCategory category("vesk.unseenbox", QtWarningMsg);
  return category;
}

ModalQuestion::Answerer& answerer()
{
  static ModalQuestion::Answerer current;
  return current;
}

ModalQuestion::DialogAnswerer& dialogAnswerer()
{
  static ModalQuestion::DialogAnswerer current;
  return current;
}

bool userCanBeAsked()
{
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The format before the text: a box lays its text out as soon as it is given it.
void showText(QMessageBox& box, ModalQuestion const& question)
{
  box.setTextFormat(question.textFormat);
  if (question.textFormat == Qt::RichText)
    if (auto* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
      RichTextGuard::MarkBuilt(label);
  box.setText(question.text);
}

// Places a box over the question's window without making it that window's child, so that the window
// can close and delete itself while the box waits for its answer.
void placeOver(QDialog& box, QWidget* parent)
{
  QWindow* const over = parent ? parent->window()->windowHandle() : nullptr;
  if (!over)
    return;
  box.winId();
  box.windowHandle()->setTransientParent(over);
}

// A box whose buttons are numbered, with Qt 3's escape rule: Escape and the title bar's close give the
// escape button's number, or -1 when there is none (Qt 6 would make a single button the escape button,
// and would refuse to close a box of several buttons without one).
class NumberedBox : public QMessageBox
{
public:
  NumberedBox(ModalQuestion const& question)
    : QMessageBox(question.icon, question.caption, QString(), QMessageBox::NoButton)
    , m_escape(question.escapeIndex)
  {
    placeOver(*this, question.parent);
    showText(*this, question);
    for (QString const& text : question.buttonTexts.mid(0, 3))
      m_buttons.append(addButton(text, QMessageBox::AcceptRole));
    if (QPushButton* button = m_buttons.value(question.defaultIndex))
      setDefaultButton(button);
  }

  int answer() const
  {
    if (m_closedWithoutButton)
      return m_buttons.value(m_escape) ? m_escape : -1;
    return int(m_buttons.indexOf(static_cast<QPushButton*>(clickedButton())));
  }

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    if (event->matches(QKeySequence::Cancel)) {
      if (QPushButton* button = m_buttons.value(m_escape))
        button->click();
      else
        close();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

  void closeEvent(QCloseEvent* event) override
  {
    QDialog::closeEvent(event);
    if (event->isAccepted() && !clickedButton())
      m_closedWithoutButton = true;
  }

private:
  QList<QPushButton*> m_buttons;
  int m_escape;
  bool m_closedWithoutButton = false;
};

// Whether the application has begun to end (its loops all end, and a loop begun now ends at once).
bool applicationEnding()
{
  QCoreApplication* const application = QCoreApplication::instance();
  if (!application || QCoreApplication::closingDown())
    return true;
  static char const kWatched[] = "vesk.endWatched";
  static char const kEnding[] = "vesk.ending";
  if (!application->property(kWatched).toBool()) {
    application->setProperty(kWatched, true);
    QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                     [application] { application->setProperty(kEnding, true); });
  }
  return application->property(kEnding).toBool();
}

// Runs the dialog's loop until it is answered (done: a button, Escape, the title bar's close).
// Its loop can end under it unanswered, taking it off the screen (a box posted into another box's
// loop, hidden with the loop under it); it then shows and runs again, as long as the application
// does not end. One left on the screen by a loop that ended under it is the application's end
// (every loop ends then, and a new one would end at once).
int execUntilAnswered(QDialog& dialog)
{
  QPointer<QDialog> const guard(&dialog);
  bool answered = false;
  QMetaObject::Connection const noted =
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&answered] { answered = true; });
  int result = dialog.exec();
  while (guard && !answered && !guard->isVisible() && !applicationEnding())
    result = dialog.exec();
  QObject::disconnect(noted);
  return result;
}

ModalQuestion::Answer defaultAnswer(ModalQuestion const& question)
{
  ModalQuestion::Answer answer;
  answer.button = question.defaultButton;
  int const count = int(qMin<qsizetype>(question.buttonTexts.size(), 3));
  if (question.defaultIndex >= 0 && question.defaultIndex < count)
    answer.index = question.defaultIndex;
  else if (question.escapeIndex >= 0 && question.escapeIndex < count)
    answer.index = question.escapeIndex;
  return answer;
}

} // namespace

ModalQuestion::Answer ModalQuestion::Ask(ModalQuestion const& question)
{
  if (answerer())
    return answerer()(question);
  if (!dialogAnswerer() && !userCanBeAsked()) {
    qCInfo(unseenBoxes(), "A box that no one can see took its default answer: \"%s\": %s", qUtf8Printable(question.caption),
           qUtf8Printable(question.text));
    return defaultAnswer(question);
  }

  Answer answer;
  if (question.kind == Folder) {
    // The member's home folder, never the program's working folder, is where the choice starts.
    QFileDialog dialog(nullptr, question.caption, QDir::homePath());
    placeOver(dialog, question.parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (Run(&dialog) == QDialog::Accepted)
      answer.folder = dialog.selectedFiles().value(0);
    answer.button = answer.folder.isEmpty() ? QMessageBox::Cancel : QMessageBox::Ok;
    return answer;
  }
  if (!question.buttonTexts.isEmpty()) {
    NumberedBox box(question);
    Run(&box);
    answer.index = box.answer();
    return answer;
  }
  QMessageBox box(question.icon, question.caption, QString(), question.buttons);
  placeOver(box, question.parent);
  showText(box, question);
  box.setDefaultButton(question.defaultButton);
  int const result = Run(&box);
  answer.button = box.clickedButton() ? box.standardButton(box.clickedButton()) : static_cast<QMessageBox::StandardButton>(result);
  return answer;
}

void ModalQuestion::SetAnswerer(Answerer answerer)
{
  ::answerer() = std::move(answerer);
}

void ModalQuestion::SetUnseenBoxesNoted(bool noted)
{
  unseenBoxes().setEnabled(QtInfoMsg, noted);
}

namespace
{

ModalQuestion numberedBox(QMessageBox::Icon icon, QWidget* parent, QString const& caption, QString const& text,
                          QString const& button0, QString const& button1, QString const& button2, int defaultIndex,
                          int escapeIndex)
{
  ModalQuestion question;
  question.icon = icon;
  question.parent = parent;
  question.caption = caption;
  question.text = text;
  question.buttonTexts << (button0.isEmpty() ? QStringLiteral("OK") : button0);
  for (QString const& further : {button1, button2}) {
    if (further.isEmpty())
      break;
    question.buttonTexts << further;
  }
  question.defaultIndex = defaultIndex;
  question.escapeIndex = escapeIndex;
  return question;
}

} // namespace

int ModalQuestion::Box(QMessageBox::Icon icon, QWidget* parent, QString const& caption, QString const& text,
                       QString const& button0, QString const& button1, QString const& button2, int defaultIndex,
                       int escapeIndex)
{
  return Ask(numberedBox(icon, parent, caption, text, button0, button1, button2, defaultIndex, escapeIndex)).index;
}

int ModalQuestion::RichBox(QMessageBox::Icon icon, QWidget* parent, QString const& caption, QString const& html,
                           QString const& button0, QString const& button1, QString const& button2, int defaultIndex,
                           int escapeIndex)
{
  ModalQuestion question =
    numberedBox(icon, parent, caption, html, button0, button1, button2, defaultIndex, escapeIndex);
  question.textFormat = Qt::RichText;
  return Ask(question).index;
}

int ModalQuestion::Run(QDialog* dialog)
{
  QPointer<QDialog> guard(dialog);
  bool const deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  int result = QDialog::Rejected;
  HeldKeyGuard const heldKeys(*dialog);
  if (DialogAnswerer answer = dialogAnswerer()) {
    QTimer::singleShot(0, dialog, [guard, answer] {
      answer(*guard);
      if (guard && guard->isVisible())
        guard->reject();
    });
    result = execUntilAnswered(*dialog);
  } else if (userCanBeAsked()) {
    result = execUntilAnswered(*dialog);
  } else {
    // Rejected as Escape would, so that a dialog with its own answer to that gives it.
    dialog->reject();
    result = dialog->result();
  }
  if (deleteOnClose && guard)
    delete dialog;
  return result;
}

void ModalQuestion::SetDialogAnswerer(DialogAnswerer answerer)
{
  ::dialogAnswerer() = std::move(answerer);
}
