#pragma once
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The form of the event calendars' navigation panel: the daily, weekly and monthly view buttons, the
// previous and next buttons and the month, day, week and year choosers over the view area. Its slots
// are empty; QtEventCalendarNavPanel gives them their work.
class QtEventCalendarNavPanelBase : public QWidget
{
  Q_OBJECT

public:
  QtEventCalendarNavPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~QtEventCalendarNavPanelBase() override;

  QGroupBox* buttonGroup1;
  QPushButton* mDailyButton;
  QPushButton* mWeeklyButton;
  QPushButton* mMonthlyButton;
  QPushButton* mPrevious;
  QComboBox* mMonth;
  QComboBox* mDay;
  QComboBox* mWeek;
  QComboBox* mYear;
  QPushButton* mNext;
  QGroupBox* mViewPanel;
  // The exclusive group of the three view buttons.
  QButtonGroup* mViewButtons;

public slots:
  virtual void previousClicked();
  virtual void nextClicked();
  virtual void monthActivated(int);
  virtual void dayActivated(int);
  virtual void yearActivated(int);
  virtual void dayTextChanged(QString const&);
  virtual void weekActivated(int);
  virtual void showView(bool);

protected:
  QVBoxLayout* QtEventCalendarNavPanelBaseLayout;
  QHBoxLayout* layout3;
  QSpacerItem* spacer;
  QHBoxLayout* buttonGroup1Layout;

protected slots:
  virtual void languageChange();
};
