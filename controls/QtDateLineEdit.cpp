#include "controls/QtDateLineEdit.h"

#include "controls/QtDateEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <utility>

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

int QtDateLineEdit::widthShowingWholeDate() const
{
  QFontMetrics const metrics = fontMetrics();
  QChar widest = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
      widest = QChar(digit);
  }
  QString const separator(this->separator());
  int textWidth = 0;
  for (QChar filler : {widest, QChar(u'?')}) {
    QString const two(2, filler);
    textWidth = qMax(textWidth, metrics.horizontalAdvance(two + separator + two + separator + QString(4, filler)));
  }
  // Qt's line edit keeps two pixels either side of its text and one for the cursor after it.
  QMargins const margins = textMargins();
  QSize const contents(textWidth + 2 * 2 + 1 + margins.left() + margins.right(), metrics.height());
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

void QtDateLineEdit::mousePressEvent(QMouseEvent* event)
{
  m_movedOn = false;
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
  bool const movedOn = std::exchange(m_movedOn, false);
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Plus:
  case Qt::Key_Equal:
    step(&QtDateLineEdit::increaseDay);
    return;
  case Qt::Key_Down:
  case Qt::Key_Minus:
  case Qt::Key_NumberSign:
  case Qt::Key_Underscore:
  case Qt::Key_Bar:
    step(&QtDateLineEdit::decreaseDay);
    return;
  case Qt::Key_PageUp:
    step(&QtDateLineEdit::increaseMonth);
    return;
  case Qt::Key_PageDown:
    step(&QtDateLineEdit::decreaseMonth);
    return;
  case Qt::Key_Home:
    step(&QtDateLineEdit::increaseYear);
    return;
  case Qt::Key_End:
    step(&QtDateLineEdit::decreaseYear);
    return;
  case Qt::Key_Left:
    selectPriorSection();
    return;
  case Qt::Key_Slash:
    // A full section has moved on already: "3/5/07" is typed as it is written.
    if (!movedOn)
      selectNextSection();
    return;
  case Qt::Key_Right:
    selectNextSection();
    return;
  default:
    break;
  }
  if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 && !event->text().isEmpty())
    typeDigit(event);
  else
    QLineEdit::keyPressEvent(event);
}

void QtDateLineEdit::step(void (QtDateLineEdit::*signal)())
{
  int const section = sectionAt(cursorPosition()).index;
  emit(this->*signal)();
  // The stepped text is new: the section typed in stays the one the next digit goes to.
  selectSection(section);
}

QtDateLineEdit::Section QtDateLineEdit::sectionAt(int position) const
{
  QString const text = this->text();
  QChar const separator = this->separator();
  Section section;
  section.index = int(text.left(position).count(separator));
  section.start = position > 0 ? int(text.lastIndexOf(separator, position - 1)) + 1 : 0;
  section.end = int(text.indexOf(separator, position));
  if (section.end < 0)
    section.end = int(text.size());
  return section;
}

void QtDateLineEdit::selectSection(int index)
{
  QString const text = this->text();
  int position = 0;
  for (int i = 0; i < index; ++i) {
    position = int(text.indexOf(separator(), position));
    if (position < 0)
      return;
    ++position;
  }
  if (position >= text.size() || text[position] == separator())
    setCursorPosition(position);
  else
    setSectionSelected(position);
}

bool QtDateLineEdit::takes(QString candidate, Section const& section) const
{
  if (section.end - section.start + 1 > (section.index < 2 ? 2 : 4))
    return false;
  int position = section.end + 1;
  return !validator() || validator()->validate(candidate, position) != QValidator::Invalid;
}

void QtDateLineEdit::typeDigit(QKeyEvent* event)
{
  // Question marks stand for a section still to be typed: the first digit replaces them.
  Section const current = sectionAt(cursorPosition());
  if (!hasSelectedText() && text().mid(current.start, current.end - current.start).contains(u'?'))
    setSectionSelected(current.start);

  bool const replacing = hasSelectedText();
  QString candidate = text();
  if (replacing)
    candidate.replace(selectionStart(), selectedText().size(), event->text());
  else
    candidate.insert(cursorPosition(), event->text());
  if (replacing || takes(candidate, current)) {
    QLineEdit::keyPressEvent(event);
    if (text() != candidate)
      return;  // refused
  } else {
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
  // A section that no further digit fits in is done: typing goes on in the next one.
  Section const typed = sectionAt(cursorPosition());
  QString longer = text();
  longer.insert(typed.end, u'0');
  if (takes(longer, typed))
    return;
  int const at = cursorPosition();
  selectNextSection();
  m_movedOn = hasSelectedText() || cursorPosition() != at;
}
