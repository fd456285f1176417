#pragma once
#include <QLineEdit>
#include <QString>

// A one-line field whose text may be no wider than a column of a printed letter: the limit is in
// pixels of the text drawn in a measuring font, not in characters. A typed key that makes the text
// too wide beeps and is undone, or, with warn-only set, only beeps. Text set by the program, pasted
// from the context menu or dropped is not measured.
class PixelWidthLineEdit : public QLineEdit
{
  Q_OBJECT

public:
  using Beeper = void (*)();

  PixelWidthLineEdit(QWidget* parent, char const* name);

  void setMaxPixelWidth(int pixels);
  void setMeasuringFont(char const* family, int pointSize);
  void setWarnOnly(bool warnOnly);

  // The width of the whole text in the measuring font (default weight, not italic); the field's
  // own display font plays no part.
  int textPixelWidth() const;

  // The sound of a refused edit, the system beep unless replaced (tests count it); null restores it.
  static void SetBeeper(Beeper beeper);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString mFontFamily;
  int mFontPointSize = 0;
  int mMaxPixelWidth = 0;
  bool mWarnOnly = false;
};
