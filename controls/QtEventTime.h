#pragma once
#include <QDate>
#include <QFrame>
#include <QTime>

class QHBoxLayout;
class QVBoxLayout;
class QtCalendarEvent;
class QtEventDateEntry;
class QtEventWeek;

// One column of the week and day views: the time column (column 0) with its hour rows, or a day
// column whose background shows the hours and whose events are placed by their times.
class QtEventTime : public QFrame
{
  Q_OBJECT

public:
  static constexpr int kPixelsPerHour = 30;
  static constexpr int kMaxTitleRowWidth = 50;

  QtEventTime(QtEventWeek* week, int row, int column);
  ~QtEventTime() override;

  // An event label at the height of its start, half a pixel per minute of `duration` high (at least 12);
  // events whose times overlap (an all-day event among them) share the column's width side by side.
  QtCalendarEvent* addEvent(long id, int hour, int minute, char const* text, int duration, bool folder);
  void addRowTitle(int height);
  QDate getDate() const { return mDate; }
  void setDate(QDate& date);
  int dayOfMonth() const { return 0; }
  void setDayOfMonth(int) {}
  int eventCount() const;
  int removeAllEvents();
  // The image of the background ("dayBackground.png" ...).
  void setBackgroundImage(char const* image);
  QString backgroundImage() const { return mBackgroundImage; }
  void adjustSize();
  // The time asked for by a press at `y` pixels from the top: whole and half hours, 23:30 at most.
  static QTime TimeAt(int y);
  static QString GetName(int row, int column);

signals:
  void eventAdded(int iDayOfMonth, QTime const& time, QString const& text);

protected slots:
  virtual void closeNewEventEntry();
  virtual void newEventReturnPressed();

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* iEvent) override;
  void enterEvent(QEnterEvent*) override {}
  void leaveEvent(QEvent*) override {}

private:
  // Each event as wide as the column, or a share of it beside the events it overlaps.
  void layOutEvents();

  QtEventWeek* mWeek;
  QDate mDate;
  bool mIsEventCell;
  QVBoxLayout* mLayout = nullptr;
  QHBoxLayout* mRow = nullptr;
  QtEventDateEntry* mNewEntry = nullptr;
  bool mInlineEntry = false;
  QString mBackgroundImage;
};
