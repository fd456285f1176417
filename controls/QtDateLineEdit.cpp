#include "controls/QtDateLineEdit.h"

#include "controls/QtDateEdit.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QValidator>

char* QtDateLineEdit::Mseparator = &QtDateEdit::Mseparator;

QtDateLineEdit::QtDateLineEdit(QWidget* parent, char const* name)
  : QLineEdit(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  init();
}

QtDateLineEdit::QtDateLineEdit(QString const& contents, QWidget* parent, char const* name)
  : QLineEdit(contents, parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  init();
}

QtDateLineEdit::~QtDateLineEdit() = default;

void QtDateLineEdit::init()
{
  connect(this, &QLineEdit::selectionChanged, this, &QtDateLineEdit::onSelectionChanged);
}

QChar QtDateLineEdit::separator() const
{
  return QLatin1Char(*Mseparator);
}

void QtDateLineEdit::setSectionSelected(int position)
{
  if (position < 0)
    return;
  QString const text = this->text();
  int const length = int(text.size());
  QChar const separator = this->separator();
  if ((position < length && position > 0 && text[position] == separator) || position >= length)
    position = qMin(position, length) - 1;
  if (position < 0)
    return;
  int start = int(text.lastIndexOf(separator, position));
  start = start < 0 ? 0 : start + 1;
  int end = int(text.indexOf(separator, position));
  if (end < 0)
    end = length;
  setSelection(start, qMax(0, end - start));
}

void QtDateLineEdit::selectNextSection()
{
  QString const text = this->text();
  QChar const separator = this->separator();
  int const found = int(text.indexOf(separator, cursorPosition()));
  if (found < 0)
    return;
  if (found == text.size() - 1 || text[found + 1] == separator)
    setCursorPosition(found + 1);
  else
    setSectionSelected(found + 1);
}

void QtDateLineEdit::selectPriorSection()
{
  int const from = cursorPosition() - 1;
  if (from < 0)
    return;
  QString const text = this->text();
  QChar const separator = this->separator();
  int const found = int(text.lastIndexOf(separator, from));
  if (found < 0)
    return;
  if (found == 0)
    setCursorPosition(0);
  else if (text[found - 1] == separator)
    setCursorPosition(found);
  else
    setSectionSelected(found - 1);
}

void QtDateLineEdit::onSelectionChanged()
{
  if (!hasSelectedText())
    return;
  QString const text = this->text();
  QChar const separator = this->separator();
  int const start = selectionStart();
  int const end = start + int(selectedText().size());
  bool const wholeSection = !selectedText().contains(separator) && (start == 0 || text[start - 1] == separator) &&
                            (end == text.size() || text[end] == separator);
  if (wholeSection)
    return;
  QSignalBlocker const blocker(this);
  if (start == 0 && end == text.size())
    setSectionSelected(0);
  else
    setSectionSelected(cursorPosition());
}

void QtDateLineEdit::mousePressEvent(QMouseEvent* event)
{
  {
    QSignalBlocker const blocker(this);
    QLineEdit::mousePressEvent(event);
  }
  setSectionSelected(cursorPosition());
}

void QtDateLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
  event->accept();
}

void QtDateLineEdit::keyPressEvent(QKeyEvent* event)
{
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Plus:
  case Qt::Key_Equal:
    emit increaseDay();
    return;
  case Qt::Key_Down:
  case Qt::Key_Minus:
  case Qt::Key_NumberSign:
  case Qt::Key_Underscore:
  case Qt::Key_Bar:
    emit decreaseDay();
    return;
  case Qt::Key_PageUp:
    emit increaseMonth();
    return;
  case Qt::Key_PageDown:
    emit decreaseMonth();
    return;
  case Qt::Key_Home:
    emit increaseYear();
    return;
  case Qt::Key_End:
    emit decreaseYear();
    return;
  case Qt::Key_Left:
    selectPriorSection();
    return;
  case Qt::Key_Right:
  case Qt::Key_Slash:
    selectNextSection();
    return;
  default:
    break;
  }
  bool const digit = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 && !event->text().isEmpty();
  if (!digit || hasSelectedText()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QString candidate = text();
  candidate.insert(cursorPosition(), event->text());
  int position = cursorPosition() + 1;
  if (!validator() || validator()->validate(candidate, position) != QValidator::Invalid) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // The section is full: the digit begins the next one.
  selectNextSection();
  if (!hasSelectedText())
    return;
  int const start = selectionStart();
  QString replaced = text();
  replaced.replace(start, selectedText().size(), event->text());
  setText(replaced);
  setCursorPosition(start + 1);
}
