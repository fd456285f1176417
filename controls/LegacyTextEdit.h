#pragma once
#include <QTextEdit>

// Qt 3's text edit on Qt 6's QTextEdit, with what the system's editors rely on:
// - the text format (plain, rich or automatic) that says how setText reads a text and how text()
//   gives it back;
// - positions as (paragraph, index): a paragraph is a block of the document, the index counts the
//   characters from the start of its paragraph;
// - cursor moves by Qt 3's rules, words included: a word ends at a blank or at one of . , : ; - < > [ ]
//   ( ) { }; the selection (Qt 3's selection 0) runs from where a selecting move started;
// - find from a position, forwards or backwards, over the paragraphs;
// - the current format under Qt 3's names (bold, family, point size, colour...).
class LegacyTextEdit : public QTextEdit
{
  Q_OBJECT

public:
  enum CursorAction
  {
    MoveBackward,
    MoveForward,
    MoveWordBackward,
    MoveWordForward,
    MoveUp,
    MoveDown,
    MoveLineStart,
    MoveLineEnd,
    MoveHome,
    MoveEnd,
    MovePageUp,
    MovePageDown
  };

  explicit LegacyTextEdit(QWidget* parent = nullptr, char const* name = nullptr);
  // With a first text, read in the automatic format; the context (a base for relative links) is not
  // used.
  LegacyTextEdit(QString const& text, QString const& context, QWidget* parent = nullptr, char const* name = nullptr);
  ~LegacyTextEdit() override;

  // Whether a character ends a word for the word moves.
  static bool IsWordSeparator(QChar c);

  // ---- The text ----
  // Changes how later texts are read and given, not the document.
  void setTextFormat(Qt::TextFormat format);
  Qt::TextFormat textFormat() const;
  // Rich text as Qt's rich text, plain text literally (each line a paragraph); the automatic format
  // decides by what the text looks like.
  virtual void setText(QString const& text);
  // The document as rich text (Qt's HTML) or plain text, by the format; the automatic format gives
  // the form of the last text set.
  QString text() const;
  int paragraphs() const;
  // The plain text of a paragraph; empty for one that does not exist.
  QString text(int paragraph) const;
  int paragraphLength(int paragraph) const;
  bool isModified() const;

  // ---- Positions, selection, search ----
  void getCursorPosition(int* paragraph, int* index) const;
  // Clamped to the document: the last paragraph, the end of the paragraph.
  void setCursorPosition(int paragraph, int index);
  // Moves the cursor; with `select`, the selection runs from where the cursor was (or from the start of
  // the selection already made).
  void moveCursor(CursorAction action, bool select);
  void setSelection(int paragraphFrom, int indexFrom, int paragraphTo, int indexTo, int selection = 0);
  void getSelection(int* paragraphFrom, int* indexFrom, int* paragraphTo, int* indexTo, int selection = 0) const;
  // Takes the selection away, leaving the cursor where it is.
  void removeSelection(int selection = 0);
  bool hasSelectedText() const;
  // The selected characters as plain text, paragraphs ended by line feeds.
  QString selectedText() const;
  // Looks for `expr` (case-sensitive by `cs`, whole words only by `wo`): forwards from the position
  // onwards, backwards before it, over the paragraphs from there to the end or the start. With
  // `paragraph` and `index`, the search starts there (from the end for a paragraph that does not exist);
  // without, at the cursor (past the selection when there is one; from the end when searching backwards
  // from the very start). A match is selected, the cursor goes to its start, and `paragraph` and
  // `index` (when given) are set to it.
  bool find(QString const& expr, bool cs, bool wo, bool forward = true, int* paragraph = nullptr, int* index = nullptr);
  // Types the text at the cursor in the current format, in place of the selection; line feeds begin
  // paragraphs.
  void insert(QString const& text);
  // A new paragraph with that text before the paragraph of that number, or at the end for a number
  // past the last.
  void insertParagraph(QString const& text, int paragraph);
  int contentsX() const;
  int contentsY() const;
  void setContentsPos(int x, int y);

  // ---- The current format (of the selection, or of what is typed next) ----
  bool bold() const;
  bool italic() const;
  bool underline() const;
  QString family() const;
  int pointSize() const;
  QColor color() const;

public slots:
  virtual void setBold(bool on);
  virtual void setItalic(bool on);
  virtual void setUnderline(bool on);
  virtual void setFamily(QString const& family);
  virtual void setPointSize(int size);
  virtual void setColor(QColor const& colour);
  void setModified(bool modified = true);

protected:
  // The cursor at a position given as (paragraph, index), clamped to the document.
  QTextCursor cursorAt(int paragraph, int index) const;
  // The document position at which a word move from `position` ends.
  int wordForward(int position) const;
  int wordBackward(int position) const;

private:
  Qt::TextFormat m_format = Qt::AutoText;
  bool m_lastWasRich = false;
};
