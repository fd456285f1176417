#pragma once
#include <QLineEdit>

// The text field of the date entry. Its text is made of sections (month, day, year) between
// separators; a click or a drag selects one whole section, Left and Right move from section to
// section, and keys step the date (the owner does the stepping on the signals):
// Up, '+', '=' and Down, '-', '#', '_', '|' a day; Page Up and Page Down a month; Home and End a year,
// the section typed in staying selected. Digits fill the section typed in; one that no further digit
// fits in (two of the month or day, four of the year, or a month from 2 and a day from 4) moves on to the
// next section, so "01152027" typed into a selected month gives 01/15/2027, and "3/5/07" typed as
// written gives 3/5/07. A digit that does not fit its section begins the next; after the year it is
// dropped.
class QtDateLineEdit : public QLineEdit
{
  Q_OBJECT

public:
  explicit QtDateLineEdit(QWidget* parent = nullptr, char const* name = nullptr);
  QtDateLineEdit(QString const& contents, QWidget* parent = nullptr, char const* name = nullptr);
  ~QtDateLineEdit() override;

  // The separator that every date line edit reads: the date entry's one (QtDateEdit::Mseparator).
  static char* Mseparator;

  // Selects the section that holds the text position (a separator counts with the section before
  // it); nothing for a negative position.
  void setSectionSelected(int position);
  void selectNextSection();
  void selectPriorSection();
  // The width that shows any date text whole (the widest digits, or question marks) in this font and
  // style, the cursor after it included.
  int widthShowingWholeDate() const;

signals:
  void decreaseDay();
  void decreaseMonth();
  void decreaseYear();
  void increaseDay();
  void increaseMonth();
  void increaseYear();

protected slots:
  virtual void onSelectionChanged();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  // Double clicks are swallowed: a click already selects a whole section.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // The run of text between separators that holds a position: [start, end) and its number (0 the
  // month, 1 the day, 2 the year).
  struct Section
  {
    int start = 0;
    int end = 0;
    int index = 0;
  };

  void init();
  QChar separator() const;
  // Emits a step signal (the owner sets the new text) and selects the section the cursor was in.
  void step(void (QtDateLineEdit::*signal)());
  Section sectionAt(int position) const;
  // Selects the section with that number (the cursor there when it is empty).
  void selectSection(int index);
  // Whether `candidate`, the text with one more character in `section`, keeps the section within its
  // digits and is a text that can still become a date.
  bool takes(QString candidate, Section const& section) const;
  void typeDigit(QKeyEvent* event);

  // The last digit filled its section and moved on, so a '/' typed next is already done.
  bool m_movedOn = false;
};
