#pragma once
#include <QByteArray>
#include <QDate>
#include <QWidget>

#include <cstdint>

class DateValidator;
class QtDateLineEdit;

// The date entry of every form. It shows one date as month, separator, day, separator, year without
// leading zeros ("3/5/2007"), or no date as question marks ("??/??/????"); the user edits it section
// by section from the keyboard (QtDateLineEdit) and drops the month picker (DatePicker) down from the
// button at its right edge. Windows read and write the date as a QDate or as the packed number
// year * 10000 + month * 100 + day (0: no date) and learn of changes through valueChanged.
//
// Dates follow Qt 3's calendar, from 14 September 1752 to 31 December 8000: anything else is no date.
class QtDateEdit : public QWidget
{
  Q_OBJECT

public:
  // The separator between month, day and year, shared by every date entry of the process: a change
  // applies to the next text that any of them formats or reads.
  static char Mseparator;
  static constexpr char kDefaultSeparator = '/';
  static constexpr int kMaxDateStringLength = 128;

  // Shows `date` (question marks for a date that is not valid).
  QtDateEdit(QWidget* parent, char const* name, QDate date);
  ~QtDateEdit() override;

  // The date of the text, or a null date. A year typed with two digits is windowed (0 to 50 are 2000
  // to 2050, 51 to 99 are 1951 to 1999) and the text is then rewritten in full: "1/2/07" becomes
  // "1/2/2007", "2/30/07" (no such day) becomes question marks.
  QDate date() const;
  // The text shown, in UTF-8.
  QByteArray getDate() const;
  // Shows a date (question marks for one that is not valid); announces it by valueChanged when it
  // differs from the date the text showed.
  virtual void setDate(QDate date);
  void setDateUnknown();
  uint32_t getYMD() const;
  void setYMD(uint32_t ymd);
  DateValidator* validator() const;
  QObject* qObject();

  // Select the section that holds the text position 0, 1 or 2 (in "3/5/2007" the month, the month and
  // the day; in "12/25/2007" the month each time).
  void selectDateSection();
  void selectMonthSection();
  void selectYearSection();

  // year * 10000 + month * 100 + day; 0 for a date that is not valid.
  static uint32_t GetAsYMD(QDate const& date);
  // The date of a packed number; a null date for 0 or for a number that is no valid date.
  static QDate GetFromYMD(uint32_t ymd);
  static char GetSeparator();
  static void SetSeparator(char separator);

  // The one rule of which dates exist here (Qt 3's calendar): the date of year, month and day, or a
  // null date when it does not exist or lies outside 14 September 1752 to 31 December 8000.
  static QDate MakeDate(int year, int month, int day);
  static bool IsValidDate(QDate const& date);
  // The text of a date: "M/D/YYYY" with the separator, or question marks for no date.
  static QString FormatDate(QDate const& date);

signals:
  // Forwarded from the open picker: month 0 to 11, years since 1900, 31 day classes to fill.
  void classifyRequest(int month, int year, char* classes);
  // Forwarded from the open picker: month 0 to 11, day, full year, a label buffer to fill.
  void dayLabel(int month, int day, int year, char* label);
  void valueChanged(QDate const& date);

protected slots:
  virtual void slotClassifyRequest(int month, int year, char* classes);
  virtual void slotDayLabel(int month, int day, int year, char* label);
  // Return: the date typed is announced when it is valid and new.
  virtual void slotNewText();
  virtual void slotDecreaseDay();
  virtual void slotDecreaseMonth();
  virtual void slotDecreaseYear();
  virtual void slotIncreaseDay();
  virtual void slotIncreaseMonth();
  virtual void slotIncreaseYear();

protected:
  // Watches the text field losing the focus; never stops an event.
  bool eventFilter(QObject* object, QEvent* event) override;
  // A press on the drop-down button opens the picker.
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A new font or style sets the width again.
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The width of the drop-down button at the right edge.
  static constexpr int kButtonWidth = 27;

  // At least 100 pixels wide, and wide enough for the whole date in the field's font beside the button.
  void fitWidthToText();
  void announceTypedDate();
  void step(QDate (*move)(QDate const&));

  QDate m_date;
  QtDateLineEdit* m_lineEdit;
  DateValidator* m_validator;
};
