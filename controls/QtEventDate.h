#pragma once
#include <QDate>
#include <QFrame>
#include <QTime>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QtCalendarEvent;
class QtEventCalendar;
class QtEventDateEntry;
class QtEventDateLabel;

// One day cell of the month event calendar: the day number at the top right and a scrollable list of
// event labels. Cells outside the month are shaded and show the neighbouring month's day, with its
// events, as a day of no number (dayOfMonth -1) that cannot be opened; today's cell is yellow.
class QtEventDate : public QFrame
{
  Q_OBJECT

public:
  QtEventDate(QtEventCalendar* calendar, int row, int column, bool iShowEvents);
  ~QtEventDate() override;

  // Adds an event label at the end of the list: "9:30am Text", "2pm Text".
  QtCalendarEvent* addEvent(long id, int hour, int minute, char const* text, bool folder);
  void addEventToThisDay();
  // The number on the day label; -1 when the cell is empty.
  int dayOfMonth() const;
  // Shows `day` of the month of `month` (when given), or an empty cell for a day of 0 or less.
  void setDayOfMonth(int day, QDate* month);
  // Shows a day of the neighbouring month in a shaded cell.
  void setDayOutsideMonth(QDate const& day);
  int eventCount() const;
  int removeAllEvents();
  QDate date() const { return mDate; }
  bool inMonth() const { return mInMonth; }
  bool hovered() const { return mHovered; }
  QtEventDateLabel* dayLabel() const { return mDayLabel; }
  QScrollArea* eventView() const { return mEventView; }
  QWidget* eventBox() const { return mEventBox; }
  QtEventDateEntry* newEntry() const { return mNewEntry; }
  static QString GetName(int row, int column);

signals:
  void addEvent(int iDayOfMonth);
  void eventAdded(int iDayOfMonth, QTime const& time, QString const& text);

protected slots:
  virtual void closeNewEventEntry();
  virtual void doneScrolling();
  virtual void newEventReturnPressed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void setBackground(QColor const& colour);
  bool isToday() const;

  QtEventCalendar* mCalendar;
  QtEventDateLabel* mDayLabel = nullptr;
  QDate mDate;
  QWidget* mEventBox = nullptr;
  QScrollArea* mEventView = nullptr;
  bool mInMonth = true;
  QVBoxLayout* mLayout = nullptr;
  bool mPendingLeave = false;
  QHBoxLayout* mTopLayout = nullptr;
  QtEventDateEntry* mNewEntry = nullptr;
  bool mInlineEntry = false;
  bool mHovered = false;
};
