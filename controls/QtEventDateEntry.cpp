#include "controls/QtEventDateEntry.h"
#include "controls/QtTimeEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

QtEventDateEntry::QtEventDateEntry(QWidget* parent, char const* name)
  : QLineEdit(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setFrame(true);
  setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; }"));
}

QtEventDateEntry::~QtEventDateEntry() = default;

QString QtEventDateEntry::timeAsString() const
{
  QString word = QLineEdit::text();
  word.remove(QRegularExpression(QStringLiteral(" .*")));
  if (!word.isEmpty() && QtTimeEdit::FromString(word).isValid())
    return word;
  return QString();
}

QTime QtEventDateEntry::time() const
{
  QString const word = timeAsString();
  return word.isEmpty() ? QTime() : QtTimeEdit::FromString(word);
}

QString QtEventDateEntry::text() const
{
  QString result = QLineEdit::text();
  QString const word = timeAsString();
  if (!word.isEmpty())
    result.remove(0, word.length() + 1);
  return result;
}

void QtEventDateEntry::keyPressEvent(QKeyEvent* iEvent)
{
  if (iEvent->key() == Qt::Key_Escape)
  {
    emit cancelEvent();
    return;
  }
  QLineEdit::keyPressEvent(iEvent);
}
