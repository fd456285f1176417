#pragma once
#include <QDate>
#include <QDialog>

class QtDateEdit;
class QTimer;

// The month sheet that drops down from a date entry's button: a yellow caption with the month and two
// arrows that step through the months (repeating while held), the days of the month in seven columns
// from Sunday, and a "Clear" strip at the bottom. A click on a day or on "Clear" writes the choice into
// the date entry and closes the sheet; a press outside closes it without a change. It asks its owner
// for day colours (classifyRequest) and day labels for the tool tips (dayLabel). One sheet lives for
// one opening: made by the date entry, run modally and deleted when it closes.
class DatePicker : public QDialog
{
  Q_OBJECT

public:
  // Day classes that classifyRequest receivers may set.
  enum DayClass
  {
    PlainDay = 0,
    GreyDay = 1,
    RedDay = 2
  };
  static constexpr int kFixedWidth = 150;
  // Auto-repeat of the arrows: the first step when pressed, the next after this delay, then one every
  // kRepeatInterval.
  static constexpr int kRepeatDelay = 750;
  static constexpr int kRepeatInterval = 100;

  // `flags` are the window flags wanted besides the pop-up one; the sheet is modal.
  DatePicker(QWidget* parent, QtDateEdit* dateEdit, QDate const& start, char const* name = nullptr,
             Qt::WindowFlags flags = Qt::WindowFlags());
  ~DatePicker() override;

  // Shows the month of the date entry's date (today's when it holds none) and runs modally.
  void run();

  // The shown month's date with the chosen day.
  QDate date() const;
  // The row (from 0) of the month's last day; the sheet is 80 + 15 * lastRow() pixels high.
  int lastRow() const;

signals:
  // Month 0 to 11, years since 1900, the month's 31 day classes (all PlainDay when sent).
  void classifyRequest(int month, int year, char* classes);
  // Month 0 to 11, day, full year, a 100-byte buffer holding an empty text, for a label of the day.
  void dayLabel(int month, int day, int year, char* label);

protected slots:
  // A tick of the arrows' auto-repeat.
  void timerEvent();

protected:
  using QDialog::timerEvent;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  struct Cell
  {
    int row = -1;
    int column = -1;
    bool operator==(Cell const&) const = default;
  };

  void setFrom(QDate const& date);
  void layOutMonth();
  // One month back (-1) or forward (1), the day kept within the new month.
  void stepMonth(int direction);
  int cellWidth() const;
  // The day cell at a point, or none (row -1) where no day is.
  Cell cellAt(QPoint const& at) const;
  int dayOf(Cell const& cell) const;
  bool onLeftArrow(QPoint const& at) const;
  bool onRightArrow(QPoint const& at) const;
  bool onClear(QPoint const& at) const;
  void choose(QDate const& date);

  int m_year = 0;   // years since 1900
  int m_month = 0;  // 0 to 11
  int m_day = 1;
  QDate m_date;
  Cell m_hover;
  bool m_firstTick = false;
  int m_direction = 0;
  int m_firstColumn = 0;
  int m_lastColumn = 0;
  int m_lastRow = 0;
  int m_daysInMonth = 0;
  char m_classes[31] = {};
  QTimer* m_timer;
  QtDateEdit* m_dateEdit;
};
