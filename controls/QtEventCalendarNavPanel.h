#pragma once
#include "controls/QtEventCalendarNavPanelBase.h"
#include "controls/QtEventWeek.h"

#include <QObject>

class QFrame;
class QIntValidator;
class QScrollArea;
class QtEventCalendar;

// The frame of every event calendar: view buttons, previous and next, the month, day, week and year
// choosers, and the month grid, week view and day view of the chosen period. Subclasses replace the
// view factories and extend updateDatesForMonth and updateDaysOfWeek (calling the base first) to place
// their events. The owner calls initialize() once after construction.
class QtEventCalendarNavPanel : public QtEventCalendarNavPanelBase
{
  Q_OBJECT

public:
  explicit QtEventCalendarNavPanel(QWidget* parent = nullptr, bool iCompact = false);
  ~QtEventCalendarNavPanel() override;

  void initialize();
  // 1 to 12.
  int currentMonth() const;
  // The year chooser's text read as a number (0 when it does not read).
  int currentYear() const;
  // Whether the day of the shown month lies in the week chosen.
  bool doesDayFallWithinWeek(int day) const;
  // A cell of the day or week view changed its geometry: the header above it takes its width.
  void adjustTimeSizeTo(QtEventWeek::DisplayType type, int column, int width, int x);
  void setCalendarName(char const* name);
  void setCreatorName(char const* name);

  QtEventCalendar* monthlyView() const { return mMonthlyView; }
  QtEventWeek* weeklyView() const { return mWeeklyView; }
  QtEventWeek* dailyView() const { return mDailyView; }
  QScrollArea* weeklyScrollView() const { return mWeeklyScrollView; }
  QScrollArea* dailyScrollView() const { return mDailyScrollView; }
  QObjectList const& weeklyColumns() const { return mWeeklyColumns; }
  QObjectList const& dailyColumns() const { return mDailyColumns; }

public slots:
  void dayActivated(int) override;
  void dayTextChanged(QString const& iText) override;
  virtual void displayDay(int iDay);
  virtual void displayEvent(long iID);
  void monthActivated(int) override;
  void nextClicked() override;
  void previousClicked() override;
  void showView(bool iOn) override;
  void weekActivated(int) override;
  void yearActivated(int) override;

protected:
  void createViews();
  void createMonthlyView(QVBoxLayout* layout);
  void createWeeklyView(QVBoxLayout* layout);
  void createDailyView(QVBoxLayout* layout);
  void loadDays(bool keepSelection);
  void showView();

  virtual QtEventCalendar* createNewEventCalendar();
  virtual QtEventWeek* createNewEventDay();
  virtual QtEventWeek* createNewEventWeek();
  virtual void updateDatesForMonth();
  virtual void updateDaysOfWeek();

  QString mCalendarName;
  QString mCreatorName;
  QFrame* mDailyFrame = nullptr;
  QObjectList mDailyColumns;
  QtEventWeek* mDailyView = nullptr;
  QScrollArea* mDailyScrollView = nullptr;
  QIntValidator* mDayValidator = nullptr;
  bool mCompact;
  QtEventCalendar* mMonthlyView = nullptr;
  QFrame* mWeeklyFrame = nullptr;
  QObjectList mWeeklyColumns;
  QtEventWeek* mWeeklyView = nullptr;
  QScrollArea* mWeeklyScrollView = nullptr;

private:
  // Next or previous in the shown view.
  void step(bool forward);
  // The day view of the date: its month and year shown when they are not, the day chosen.
  void showDay(QDate const& date);
  // The day the member chose last (a day number clicked, the day chooser, a step in the day
  // view); the day view shows it, else today.
  QDate mChosenDay;
  void createTimeView(QVBoxLayout* layout, QtEventWeek::DisplayType type);
};
