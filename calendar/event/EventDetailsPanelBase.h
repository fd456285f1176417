#pragma once
// The form of the event details page: the event's name, its start ("all day" or a date and a
// time), its duration in hours and minutes, its location, a reminder row and a placeholder for
// the notes editor. Its slot does nothing; EventDetailsPanel gives it its work.
#include "utility/XObject.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QtDateEdit;
class QtTimeEdit;

class EventDetailsPanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  explicit EventDetailsPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~EventDetailsPanelBase() override;

  QLabel* TextLabel6;
  QLineEdit* mEventName;
  QGroupBox* mOtherTaskSettingsGroup;
  QLabel* mTaskDueDateText;
  QRadioButton* mAllDayButton;
  QRadioButton* mStartsAtButton;
  QtDateEdit* mEventDate;
  QtTimeEdit* mEventTime;
  QLabel* mEstimatedTimeInHoursText;
  QLineEdit* mDurationHours;
  QLabel* textLabel1;
  QLineEdit* mDurationMinutes;
  QLabel* textLabel1_2;
  QLabel* TextLabel6_2;
  QLineEdit* mTaskName_2;
  QCheckBox* checkBox1;
  QComboBox* mReminderSelect;
  QLabel* textLabel2;
  QComboBox* mReminderVia;
  QLabel* TextLabel7;
  QGroupBox* mNotesTextPanel;

public slots:
  virtual void enableWidgets();

protected slots:
  virtual void languageChange();
};
