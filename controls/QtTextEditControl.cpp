#include "controls/QtTextEditControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

QMap<QString, QString> QtTextEditControl::MautoCorrectMap;

namespace
{
// Stands in the document where inserted markup goes: control characters that typed text never holds.
QString const& insertionMarker()
{
  static QString const marker = [] {
    QString text;
    for (char16_t code : {1, 2, 3, 2, 1, 3, 1, 2, 3, 1, 1, 3, 2, 3, 2, 1})
      text += QChar(code);
    return text;
  }();
  return marker;
}

bool isPlainLetterOrDigit(QChar c)
{
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The letters and digits a to z, A to Z and 0 to 9 of a text, all others dropped.
QString plainLettersAndDigits(QString const& text)
{
  QString kept;
  for (QChar c : text)
    if (isPlainLetterOrDigit(c))
      kept += c;
  return kept;
}

bool isModifierKey(int key)
{
  switch (key) {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
  case Qt::Key_Meta:
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
    return true;
  default:
    return false;
  }
}

bool isRuleBlock(QTextBlock const& block)
{
  return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}
} // namespace

QtTextEditControl::QtTextEditControl(QWidget* parent, char const* name, QString const& text)
  : LegacyTextEdit(text, QString(), parent, name ? name : "QtTextEditControl")
{
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
}

QtTextEditControl::~QtTextEditControl() = default;

bool QtTextEditControl::catchReturn() const
{
  return m_catchReturn;
}

void QtTextEditControl::setCatchReturn(bool on)
{
  m_catchReturn = on;
}

void QtTextEditControl::resetCatchReturn()
{
  m_catchReturn = false;
}

bool QtTextEditControl::setTrue() const
{
  return true;
}

QTextEdit* QtTextEditControl::getTextEdit()
{
  return this;
}

bool QtTextEditControl::strikeOut() const
{
  return currentCharFormat().fontStrikeOut();
}

void QtTextEditControl::setStrikeOut(bool iEnable)
{
  // Strike-out alone, so that a selection in several fonts keeps them.
  QTextCharFormat format;
  format.setFontStrikeOut(iEnable);
  mergeCurrentCharFormat(format);
}

void QtTextEditControl::setBackgroundColor(QColor const& colour)
{
  QPalette colours = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    colours.setColor(group, QPalette::Base, colour);
  setPalette(colours);
}

// ---- Markup ----

void QtTextEditControl::insertHTML(QString const& html, int cursorOffset)
{
  int paragraph = 0;
  int index = 0;
  getCursorPosition(&paragraph, &index);
  insert(insertionMarker());
  QString document = toHtml();
  document.replace(insertionMarker(), html);
  setHtml(document);
  setModified(true);

  QTextDocument* const doc = this->document();
  QTextBlock const block = doc->findBlockByNumber(paragraph).isValid() ? doc->findBlockByNumber(paragraph) : doc->lastBlock();
  QTextCursor cursor(doc);
  cursor.setPosition(qBound(0, block.position() + index + cursorOffset, doc->characterCount() - 1));
  // The place after a rule is the paragraph below it; one is made when the rule ends the text.
  if (isRuleBlock(cursor.block())) {
    if (QTextBlock const next = cursor.block().next(); next.isValid()) {
      cursor.setPosition(next.position());
    } else {
      cursor.movePosition(QTextCursor::End);
      cursor.insertBlock(QTextBlockFormat());
    }
  }
  setTextCursor(cursor);
}

void QtTextEditControl::insertList(char const* tag)
{
  QString const name = QString::fromUtf8(tag);
  insertHTML(QStringLiteral("<%1><li>&nbsp;</li></%1><p>&nbsp;</p>").arg(name), 0);
  int paragraph = 0;
  int index = 0;
  getCursorPosition(&paragraph, &index);
  setSelection(paragraph, index, paragraph, index + 1);
}

// ---- Keys ----

void QtTextEditControl::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton && linksEnabled()) {
    QString const address = anchorAt(event->position().toPoint());
    if (!address.isEmpty()) {
      event->accept();
      emitLinkClicked(address);
      return;
    }
  }
  LegacyTextEdit::mouseReleaseEvent(event);
}

bool QtTextEditControl::linksEnabled() const
{
  return false;
}

void QtTextEditControl::emitLinkClicked(QString const&)
{
}

void QtTextEditControl::keyPressEvent(QKeyEvent* event)
{
  // Qt 3's state of the event: the modifiers (the key pad aside) and the mouse buttons held.
  Qt::KeyboardModifiers const modifiers = event->modifiers() & ~Qt::KeypadModifier;
  bool const noButton = QApplication::mouseButtons() == Qt::NoButton;
  int const key = event->key();
  bool const isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;

  if (m_catchReturn && isReturn && modifiers == Qt::NoModifier && noButton) {
    emit QtReturnKeyPressed();
    return;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    // The plain widget's move, not the editor's (which would type a tab).
    QWidget::focusNextPrevChild(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
    return;
  }
  if (key == Qt::Key_Period && modifiers == Qt::ControlModifier && noButton) {
    autoComplete(true);
    return;
  }
  if (key == Qt::Key_Comma && modifiers == Qt::ControlModifier && noButton) {
    autoComplete(false);
    return;
  }
  if (key == Qt::Key_Return && modifiers == Qt::ShiftModifier && noButton) {
    int paragraph = 0;
    getCursorPosition(&paragraph, nullptr);
    insertParagraph(QString(), paragraph + 1);
    setCursorPosition(paragraph + 1, 0);
    insertHTML(QStringLiteral("<hr/>"), 1);
    return;
  }
  // A modifier pressed on its own (Ctrl before the next Ctrl+.) neither types nor moves: the cycle goes on.
  if (!isModifierKey(key))
    endCompletionCycle();
  LegacyTextEdit::keyPressEvent(event);
  if (key == Qt::Key_Space)
    autoCorrect();
}

// ---- Auto-correction ----

void QtTextEditControl::autoCorrect()
{
  if (MautoCorrectMap.isEmpty())
    return;
  setUpdatesEnabled(false);
  int paragraph = 0;
  int index = 0;
  getCursorPosition(&paragraph, &index);
  // From the start of the word before the space to just after the space.
  moveCursor(MoveBackward, false);
  moveCursor(MoveBackward, false);
  moveCursor(MoveWordForward, false);
  moveCursor(MoveWordBackward, true);
  QString const selected = selectedText();
  int end = int(selected.size());
  while (end > 0 && selected.at(end - 1).isSpace())
    --end;
  if (end == 0) {
    setUpdatesEnabled(true);
    setSelection(paragraph, index, paragraph, index);
    return;
  }
  int start = end;
  while (start > 0 && selected.at(start - 1).isLetterOrNumber())
    --start;
  QString const word = selected.mid(start, end - start);
  auto const found = word.isEmpty() ? MautoCorrectMap.constEnd() : MautoCorrectMap.constFind(word);
  if (found == MautoCorrectMap.constEnd()) {
    removeSelection();
    setCursorPosition(paragraph, index);
    setUpdatesEnabled(true);
    return;
  }
  setUpdatesEnabled(true);
  // The word and what follows it up to the cursor become the correction and one space, in one step of
  // the undo history.
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  cursor.insertText(found.value() + QLatin1Char(' '));
  cursor.endEditBlock();
  setTextCursor(cursor);
}

// ---- Word completion ----

void QtTextEditControl::endCompletionCycle()
{
  m_completionPrefix.clear();
  m_searchParagraph = -1;
  m_searchIndex = -1;
}

void QtTextEditControl::autoComplete(bool forward)
{
  int paragraph = 0;
  int index = 0;
  getCursorPosition(&paragraph, &index);
  int const x = contentsX();
  int const y = contentsY();
  if (m_completionPrefix.isEmpty()) {
    moveCursor(MoveWordBackward, true);
    m_searchParagraph = paragraph;
    m_searchIndex = index;
    m_completionPrefix = plainLettersAndDigits(selectedText());
  }
  QString candidate;
  {
    // The search moves the cursor to and fro; only where it ends counts.
    QSignalBlocker const quiet(this);
    candidate = findNextAutoCompleteWord(m_lastCompletion, &m_searchParagraph, &m_searchIndex, forward);
  }
  setCursorPosition(paragraph, index);
  if (!candidate.isEmpty()) {
    m_lastCompletion = candidate;
    if (forward)
      m_searchIndex += int(candidate.size());
    moveCursor(MoveWordBackward, true);
    insert(candidate);
  } else {
    QApplication::beep();
  }
  setContentsPos(x, y);
}

QString QtTextEditControl::findNextAutoCompleteWord(QString const& current, int* paragraph, int* index, bool forward)
{
  QString result;
  // A forward search wraps to the top again and again; it ends when it comes back to a word start it has
  // found already, having found only `current`.
  QSet<std::pair<int, int>> seen;
  for (;;) {
    *index += forward ? 1 : -1;
    if (!findWordThatBeginsWith(m_completionPrefix, false, false, forward, paragraph, index, true))
      return result;
    result = getWordAt(*paragraph, *index);
    if (result != current)
      return result;
    if (forward) {
      if (seen.contains({*paragraph, *index}))
        return result;
      seen.insert({*paragraph, *index});
    }
  }
}

bool QtTextEditControl::findWordThatBeginsWith(QString const& prefix, bool, bool, bool forward, int* paragraph,
                                               int* index, bool wrap)
{
  for (;;) {
    if (find(prefix, false, false, forward, paragraph, index)) {
      if (isFirstCharacterOfWord(*paragraph, *index))
        return true;
      *index += forward ? 1 : -1;
      continue;
    }
    if (!wrap)
      return false;
    wrap = false;
    *paragraph = 0;
    *index = 0;
  }
}

bool QtTextEditControl::isFirstCharacterOfWord(int paragraph, int index)
{
  QSignalBlocker const quiet(this);
  QTextCursor const saved = textCursor();
  setCursorPosition(paragraph, index + 1);
  moveCursor(MoveWordBackward, false);
  int atParagraph = 0;
  int atIndex = 0;
  getCursorPosition(&atParagraph, &atIndex);
  setTextCursor(saved);
  return atParagraph == paragraph && atIndex == index;
}

QString QtTextEditControl::getWordAt(int paragraph, int index)
{
  int savedParagraph = 0;
  int savedIndex = 0;
  getCursorPosition(&savedParagraph, &savedIndex);
  setCursorPosition(paragraph, index);
  moveCursor(MoveWordForward, true);
  QString word = selectedText();
  qsizetype length = 0;
  while (length < word.size() && isPlainLetterOrDigit(word.at(length)))
    ++length;
  word.truncate(length);
  removeSelection();
  setCursorPosition(savedParagraph, savedIndex);
  return word;
}
