#pragma once
#include "controls/LegacyTextEdit.h"

#include <QMap>

// The multi-line text field of the system (message bodies, notes, task texts). Beyond the text edit:
// - auto-correction: at each typed space the word before it is looked up in MautoCorrectMap and
//   replaced;
// - word completion from the text itself: Ctrl+. puts the next word of the text that begins like the
//   word before the cursor in its place, Ctrl+, the previous one; pressing again moves on;
// - Tab and Shift+Tab move the focus instead of typing a tab;
// - with catchReturn, Return and Enter without modifiers emit QtReturnKeyPressed() and type nothing;
// - Shift+Return puts a horizontal rule in a paragraph of its own;
// - markup inserted at the cursor (insertHTML; callers escape any outside text they put in it), empty
//   lists, strike-out.
class QtTextEditControl : public LegacyTextEdit
{
  Q_OBJECT
  Q_PROPERTY(bool catchReturn READ catchReturn WRITE setCatchReturn RESET resetCatchReturn DESIGNABLE true STORED true)

public:
  // The corrections of the process: a word exactly as typed (case-sensitive; only letters and digits
  // can match) to the text that replaces it. Empty: no auto-correction. GUI thread only.
  static QMap<QString, QString> MautoCorrectMap;

  explicit QtTextEditControl(QWidget* parent = nullptr, char const* name = nullptr, QString const& text = QString());
  ~QtTextEditControl() override;

  bool catchReturn() const;
  void setCatchReturn(bool on);
  void resetCatchReturn();
  // Whether the property is designable and stored: always.
  bool setTrue() const;

  bool strikeOut() const;
  // The colour of the writing area.
  virtual void setBackgroundColor(QColor const& colour);
  QTextEdit* getTextEdit();

  // Puts the markup into the document at the cursor (in place of the selection) and the cursor
  // `cursorOffset` characters after where it went in. Block elements open paragraphs of their own.
  void insertHTML(QString const& html, int cursorOffset);
  // An empty bulleted ("ul") or numbered ("ol") list at the cursor, its placeholder selected.
  void insertList(char const* tag);
  // The word (letters and digits) that begins at the position.
  QString getWordAt(int paragraph, int index);
  bool isFirstCharacterOfWord(int paragraph, int index);
  // The next word start that begins with the prefix (in any letter case), from the position in the
  // direction, starting once again from the top when `wrap` is set; the position is updated. The two
  // flags are not used.
  bool findWordThatBeginsWith(QString const& prefix, bool unused1, bool unused2, bool forward, int* paragraph,
                              int* index, bool wrap);

public slots:
  virtual void setStrikeOut(bool iEnable);

signals:
  void QtReturnKeyPressed();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A click on an anchor goes to emitLinkClicked with its address when linksEnabled says so.
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Whether anchors are clickable: not in the plain control.
  virtual bool linksEnabled() const;
  virtual void emitLinkClicked(QString const& address);
  void autoCorrect();
  // One step of a completion cycle.
  void autoComplete(bool forward);
  // The next word that begins like the completion prefix and differs from `current`, from the position
  // on; empty when none. Forwards, a full pass that finds only `current` gives `current`.
  QString findNextAutoCompleteWord(QString const& current, int* paragraph, int* index, bool forward);

private:
  void endCompletionCycle();

  bool m_catchReturn = false;
  QString m_lastCompletion;
  int m_searchIndex = -1;
  int m_searchParagraph = -1;
  QString m_completionPrefix;
};
