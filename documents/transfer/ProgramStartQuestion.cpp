/*
 * Puts the program and its arguments into a modal Yes/No box and reports whether Yes was pressed.
 */
#include "documents/transfer/ProgramStartQuestion.h"

#include "platform/modal/ModalQuestion.h"

namespace ProgramStartQuestion
{
bool Allows(QWidget* parent, QString const& program, QStringList const& arguments)
{
  QString shown;
  // Each argument gets a line of its own, so that one holding blanks still reads as a single
  // argument.
  for (QString const& argument : arguments)
    shown += QStringLiteral("\n    ") + argument;
  int const answer = ModalQuestion::Box(
    QMessageBox::Question, parent, QStringLiteral("Start Program"),
    QStringLiteral("A workflow action asks to start the program\n    ") + program +
      (arguments.isEmpty() ? QStringLiteral("\nwithout arguments.") : QStringLiteral("\nwith the arguments:") + shown) +
      QStringLiteral("\n\nStart it?"),
    QStringLiteral("&Yes"), QStringLiteral("&No"), QString(), 1, 1);
  // Only 0, the first button, counts as consent.
  return answer == 0;
}
} // namespace ProgramStartQuestion
