#include "controls/LegacyTextEdit.h"

#include "controls/ProgramResourceDocument.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

LegacyTextEdit::LegacyTextEdit(QWidget* parent, char const* name)
  : QTextEdit(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  // Editors are given and pasted text from outside.
  ProgramResourceDocument::InstallIn(this);
}

LegacyTextEdit::LegacyTextEdit(QString const& text, QString const&, QWidget* parent, char const* name)
  : LegacyTextEdit(parent, name)
{
  if (!text.isEmpty())
    setText(text);
}

LegacyTextEdit::~LegacyTextEdit() = default;

bool LegacyTextEdit::IsWordSeparator(QChar c)
{
  static QString const kPunctuation = QStringLiteral(".,:;-<>[](){}");
  return c.isSpace() || kPunctuation.contains(c);
}

// ---- The text ----

void LegacyTextEdit::setTextFormat(Qt::TextFormat format)
{
  m_format = format;
}

Qt::TextFormat LegacyTextEdit::textFormat() const
{
  return m_format;
}

void LegacyTextEdit::setText(QString const& text)
{
  bool const rich = m_format == Qt::RichText || (m_format == Qt::AutoText && Qt::mightBeRichText(text));
  if (rich)
    setHtml(text);
  else
    setPlainText(text);
  m_lastWasRich = rich;
}

QString LegacyTextEdit::text() const
{
  bool const rich = m_format == Qt::RichText || (m_format == Qt::AutoText && m_lastWasRich);
  return rich ? toHtml() : toPlainText();
}

int LegacyTextEdit::paragraphs() const
{
  return document()->blockCount();
}

QString LegacyTextEdit::text(int paragraph) const
{
  QTextBlock const block = document()->findBlockByNumber(paragraph);
  return block.isValid() ? block.text() : QString();
}

int LegacyTextEdit::paragraphLength(int paragraph) const
{
  QTextBlock const block = document()->findBlockByNumber(paragraph);
  return block.isValid() ? block.length() - 1 : -1;
}

bool LegacyTextEdit::isModified() const
{
  return document()->isModified();
}

void LegacyTextEdit::setModified(bool modified)
{
  document()->setModified(modified);
}

// ---- Positions ----

QTextCursor LegacyTextEdit::cursorAt(int paragraph, int index) const
{
  QTextDocument* const doc = document();
  QTextBlock block = doc->findBlockByNumber(qMax(paragraph, 0));
  if (!block.isValid())
    block = doc->lastBlock();
  QTextCursor cursor(doc);
  cursor.setPosition(block.position() + qBound(0, index, block.length() - 1));
  return cursor;
}

void LegacyTextEdit::getCursorPosition(int* paragraph, int* index) const
{
  QTextCursor const cursor = textCursor();
  if (paragraph)
    *paragraph = cursor.blockNumber();
  if (index)
    *index = cursor.positionInBlock();
}

void LegacyTextEdit::setCursorPosition(int paragraph, int index)
{
  setTextCursor(cursorAt(paragraph, index));
}

int LegacyTextEdit::wordForward(int position) const
{
  // Past the rest of the word and the separators after it, to the start of the next word; at the end of
  // the paragraph when no word follows in it, and from there to the start of the next paragraph.
  QTextBlock const block = document()->findBlock(position);
  QString const text = block.text();
  int const index = position - block.position();
  bool separated = false;
  for (int i = index; i < text.size(); ++i) {
    if (!IsWordSeparator(text.at(i))) {
      if (separated)
        return block.position() + i;
    } else {
      separated = true;
    }
  }
  if (index < text.size())
    return block.position() + int(text.size());
  QTextBlock const next = block.next();
  return next.isValid() ? next.position() : block.position() + int(text.size());
}

int LegacyTextEdit::wordBackward(int position) const
{
  // One character back (to the end of the previous paragraph from the start of one, where the move
  // ends), then back over separators and the word before them, to the start of that word.
  QTextCursor cursor(document());
  cursor.setPosition(position);
  cursor.movePosition(QTextCursor::PreviousCharacter);
  int const back = cursor.position();
  QTextBlock const block = cursor.block();
  QString const text = block.text();
  int const index = back - block.position();
  if (index >= text.size())
    return back;
  bool inWord = false;
  for (int i = index; i >= 0; --i) {
    if (IsWordSeparator(text.at(i))) {
      if (inWord)
        return block.position() + i + 1;
    } else {
      inWord = true;
    }
  }
  return block.position();
}

void LegacyTextEdit::moveCursor(CursorAction action, bool select)
{
  QTextCursor cursor = textCursor();
  QTextCursor::MoveMode const mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  int const lines = qMax(1, viewport()->height() / qMax(1, fontMetrics().lineSpacing()));
  switch (action) {
  case MoveBackward:
    cursor.movePosition(QTextCursor::PreviousCharacter, mode);
    break;
  case MoveForward:
    cursor.movePosition(QTextCursor::NextCharacter, mode);
    break;
  case MoveWordBackward:
    cursor.setPosition(wordBackward(cursor.position()), mode);
    break;
  case MoveWordForward:
    cursor.setPosition(wordForward(cursor.position()), mode);
    break;
  case MoveUp:
    cursor.movePosition(QTextCursor::Up, mode);
    break;
  case MoveDown:
    cursor.movePosition(QTextCursor::Down, mode);
    break;
  case MoveLineStart:
    cursor.movePosition(QTextCursor::StartOfLine, mode);
    break;
  case MoveLineEnd:
    cursor.movePosition(QTextCursor::EndOfLine, mode);
    break;
  case MoveHome:
    cursor.movePosition(QTextCursor::Start, mode);
    break;
  case MoveEnd:
    cursor.movePosition(QTextCursor::End, mode);
    break;
  case MovePageUp:
    cursor.movePosition(QTextCursor::Up, mode, lines);
    break;
  case MovePageDown:
    cursor.movePosition(QTextCursor::Down, mode, lines);
    break;
  }
  setTextCursor(cursor);
}

void LegacyTextEdit::setSelection(int paragraphFrom, int indexFrom, int paragraphTo, int indexTo, int selection)
{
  if (selection != 0)
    return;
  QTextCursor cursor = cursorAt(paragraphFrom, indexFrom);
  cursor.setPosition(cursorAt(paragraphTo, indexTo).position(), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void LegacyTextEdit::getSelection(int* paragraphFrom, int* indexFrom, int* paragraphTo, int* indexTo, int selection) const
{
  QTextCursor const cursor = textCursor();
  int values[4] = {-1, -1, -1, -1};
  if (selection == 0 && cursor.hasSelection()) {
    QTextBlock const from = document()->findBlock(cursor.selectionStart());
    QTextBlock const to = document()->findBlock(cursor.selectionEnd());
    values[0] = from.blockNumber();
    values[1] = cursor.selectionStart() - from.position();
    values[2] = to.blockNumber();
    values[3] = cursor.selectionEnd() - to.position();
  }
  int* const outs[4] = {paragraphFrom, indexFrom, paragraphTo, indexTo};
  for (int i = 0; i < 4; ++i)
    if (outs[i])
      *outs[i] = values[i];
}

void LegacyTextEdit::removeSelection(int selection)
{
  if (selection != 0)
    return;
  QTextCursor cursor = textCursor();
  cursor.clearSelection();
  setTextCursor(cursor);
}

bool LegacyTextEdit::hasSelectedText() const
{
  return textCursor().hasSelection();
}

QString LegacyTextEdit::selectedText() const
{
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

namespace
{
bool boundsWord(QString const& text, int start, int end)
{
  auto edge = [](QChar c) { return c.isSpace() || c.isPunct(); };
  return (start == 0 || edge(text.at(start - 1))) && (end >= text.size() || edge(text.at(end)));
}
} // namespace

bool LegacyTextEdit::find(QString const& expr, bool cs, bool wo, bool forward, int* paragraph, int* index)
{
  if (expr.isEmpty())
    return false;
  QTextDocument* const doc = document();
  QTextBlock block;
  int start = 0;
  if (paragraph && index) {
    block = doc->findBlockByNumber(*paragraph);
    start = *index;
    if (*paragraph < 0 || !block.isValid()) {
      block = doc->lastBlock();
      start = block.length() - 1;
    }
  } else {
    QTextCursor const cursor = textCursor();
    int position = cursor.position();
    if (cursor.hasSelection())
      position = qBound(0, position + (forward ? 1 : -1), doc->characterCount() - 1);
    else if (!forward && position == 0)
      position = doc->characterCount() - 1;
    block = doc->findBlock(position);
    start = position - block.position();
  }
  Qt::CaseSensitivity const sensitivity = cs ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Forwards: matches that start at `start` or later; backwards: matches that start before it. A
  // paragraph further on is searched whole.
  for (; block.isValid(); block = forward ? block.next() : block.previous()) {
    QString const text = block.text();
    int from = start;
    for (;;) {
      qsizetype found = -1;
      if (forward && from <= text.size())
        found = text.indexOf(expr, qMax(from, 0), sensitivity);
      else if (!forward && from > 0)
        found = text.lastIndexOf(expr, qMin<qsizetype>(from - 1, text.size()), sensitivity);
      if (found < 0)
        break;
      int const at = int(found);
      if (!wo || boundsWord(text, at, at + int(expr.size()))) {
        QTextCursor match(doc);
        match.setPosition(block.position() + at + int(expr.size()));
        match.setPosition(block.position() + at, QTextCursor::KeepAnchor);
        setTextCursor(match);
        if (paragraph)
          *paragraph = block.blockNumber();
        if (index)
          *index = at;
        return true;
      }
      from = forward ? at + 1 : at - 1;
    }
    start = forward ? 0 : int(block.previous().length());
  }
  return false;
}

void LegacyTextEdit::insert(QString const& text)
{
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  setTextCursor(cursor);
}

void LegacyTextEdit::insertParagraph(QString const& text, int paragraph)
{
  QTextCursor cursor(document());
  QTextBlock const before = document()->findBlockByNumber(paragraph);
  if (paragraph >= 0 && before.isValid()) {
    cursor.setPosition(before.position());
    cursor.insertBlock();
    cursor.movePosition(QTextCursor::PreviousBlock);
  } else {
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
  }
  // A plain paragraph of its own, whatever paragraph it was split from.
  cursor.setBlockFormat(QTextBlockFormat());
  cursor.insertText(text);
}

int LegacyTextEdit::contentsX() const
{
  return horizontalScrollBar()->value();
}

int LegacyTextEdit::contentsY() const
{
  return verticalScrollBar()->value();
}

void LegacyTextEdit::setContentsPos(int x, int y)
{
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

// ---- The current format ----

bool LegacyTextEdit::bold() const
{
  return fontWeight() > QFont::Medium;
}

bool LegacyTextEdit::italic() const
{
  return fontItalic();
}

bool LegacyTextEdit::underline() const
{
  return fontUnderline();
}

QString LegacyTextEdit::family() const
{
  return currentCharFormat().font().resolve(document()->defaultFont()).family();
}

int LegacyTextEdit::pointSize() const
{
  return currentCharFormat().font().resolve(document()->defaultFont()).pointSize();
}

QColor LegacyTextEdit::color() const
{
  QTextCharFormat const format = currentCharFormat();
  return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : palette().color(QPalette::Text);
}

void LegacyTextEdit::setBold(bool on)
{
  setFontWeight(on ? QFont::Bold : QFont::Normal);
}

void LegacyTextEdit::setItalic(bool on)
{
  setFontItalic(on);
}

void LegacyTextEdit::setUnderline(bool on)
{
  setFontUnderline(on);
}

void LegacyTextEdit::setFamily(QString const& family)
{
  setFontFamily(family);
}

void LegacyTextEdit::setPointSize(int size)
{
  setFontPointSize(size);
}

void LegacyTextEdit::setColor(QColor const& colour)
{
  setTextColor(colour);
}
