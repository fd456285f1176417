#pragma once
#include <QDate>
#include <QString>
#include <QWidget>

class QMenu;
class QTimer;

// A month calendar: the month and year between two arrows, a row of weekday names and a grid of day
// cells. Each day carries a colour class and a short label, both asked of the owner through
// classifyRequest and dayLabelRequest whenever the month changes; ready-made slots colour weekends and
// holidays and write working hours. A press on a day is announced by `pressed`. The caption opens a
// menu of the seven months around the shown one; an arrow held down steps on month by month.
class QtCalendar : public QWidget
{
  Q_OBJECT

public:
  // Day classes.
  enum DayClass
  {
    NoClass = 0,
    Grey = 1,
    Red = 2,
    Blue = 3,
    Yellow = 4
  };
  static constexpr int kFirstRepeatMs = 750;
  static constexpr int kRepeatMs = 100;
  static constexpr int kCaptionHeight = 20;

  QtCalendar(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtCalendar() override;

  // Sets a day's label and repaints when the date lies in the shown month; else nothing.
  void setDayLabel(QDate date, QString text);
  // Ask the owner for classes or labels of the shown month (arrays not cleared first).
  void initDayColor();
  void initDayLabel();
  // Shows the text in an information box; nothing in the control calls it.
  virtual void onDayClicked(char* text);
  QObject* qObject();

  // The shown month (0 to 11), its year (years since 1900) and the calendar's day and date.
  int month() const { return m_month; }
  int year() const { return m_year; }
  int day() const { return m_day; }
  QDate date() const { return m_date; }
  int firstColumn() const { return m_firstColumn; }
  int lastColumn() const { return m_lastColumn; }
  int lastRow() const { return m_lastRow; }
  int daysInMonth() const { return m_daysInMonth; }
  int cellWidth() const { return m_cellWidth; }
  int cellHeight() const { return m_cellHeight; }
  int dayClass(int day) const;
  QString dayLabelText(int day) const;
  // The day (1 to 31) of the cell under a point, 0 when none.
  int dayAt(QPoint point) const;
  // The month menu ("sevenMonthPopup").
  QMenu* monthMenu() const { return m_menu; }
  QTimer* repeatTimer() const { return m_timer; }
  // The tool tip's text at a point, empty where no day is.
  QString toolTipAt(QPoint point);
  static QString MonthName(int month);

signals:
  // Month 0 to 11, years since 1900, the 31 day classes (all 0) to fill.
  void classifyRequest(int month, int year, char* classes);
  // Month 0 to 11, day, full year, a 100-byte buffer holding an empty text for a one-line label.
  void dayLabel(int month, int day, int year, char* label);
  // Month 0 to 11, years since 1900, the 31 day labels (all empty) to fill.
  void dayLabelRequest(int month, int year, QString* labels);
  // A day was pressed: its date and a null rectangle.
  void pressed(QDate const& date, QRect const& rect);

public slots:
  void slotClearAll();
  // Weekends grey, holidays and observed holidays red; other days keep their class.
  void slotDayClassify(int month, int year, char* classes);
  // "8:00" on every working day.
  void slotDayLabel(int month, int year, QString* labels);
  // Group availability is entered by the owner: this ready-made slot writes no label.
  void slotGroupDayLabel(int month, int year, QString* labels);
  void slotStandardWorkWeek();

protected slots:
  void monthMenuClicked(int id);
  void timerEvent();

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void recomputeMonth();
  void stepMonths(int count);
  void prepPopup();
  bool onCaption(QPoint point) const;
  bool onLeftArrow(QPoint point) const;
  bool onRightArrow(QPoint point) const;

  int m_year;
  int m_month;
  int m_day;
  QDate m_date;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  int m_firstColumn = 0;
  int m_lastColumn = 0;
  int m_lastRow = 0;
  int m_daysInMonth = 0;
  char m_classes[31] = {};
  QString m_labels[31];
  bool m_firstTick = false;
  bool m_forward = true;
  QMenu* m_menu;
  QTimer* m_timer;
};
