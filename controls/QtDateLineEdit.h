#pragma once
#include <QLineEdit>

// The text field of the date entry. Its text is made of sections (month, day, year) between
// separators; a click or a drag selects one whole section, Left and Right move from section to
// section, and keys step the date (the owner does the stepping on the signals):
// Up, '+', '=' and Down, '-', '#', '_', '|' a day; Page Up and Page Down a month; Home and End a year.
// A digit typed into a full section goes on into the next one, so "1225" typed into a selected month
// gives the month 12 and the day 25.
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
  void init();
  QChar separator() const;
};
