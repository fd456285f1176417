#pragma once
// The form of the "Record Time Spent" dialog: one time entry, as a date and time, a type, a length
// in hours and minutes or a start and end time, and a note (whose editor the dialog puts into
// mNotesTextPanel). The two radio buttons are in no button group. OK accepts, Cancel rejects;
// the other slots do nothing.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QtDateEdit;
class QtTimeEdit;

class TimeSpentDlgBase : public QDialog
{
  Q_OBJECT

public:
  TimeSpentDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = {});
  ~TimeSpentDlgBase() override;

  QLabel* TextLabel1;
  QtDateEdit* mTimeSpentDate;
  QtTimeEdit* mTimeSpentTime;
  QLabel* mRecordTimeSpentOn;
  QComboBox* mTimeSpentType;
  QRadioButton* mTimeSpentHoursRadio;
  QLineEdit* mTimeSpentHours;
  QLabel* mTimeSpentSeperator;
  QLineEdit* mTimeSpentMinutes;
  QRadioButton* mTimeSpentRangeRadio;
  QtTimeEdit* mTimeSpentRangeStart;
  QLabel* mTimeRangeSeperator;
  QtTimeEdit* mTimeSpentRangeEnd;
  QGroupBox* GroupBox14;
  QGroupBox* mNotesTextPanel;
  QPushButton* TimeSpentOK;
  QPushButton* TimeSpentCancel;
  QPushButton* mHelpButton;

public slots:
  virtual void TimeSpentHoursRadioClicked();
  virtual void TimeSpentRangeRadioClicked();
  virtual void TimeSpentCancelClicked();
  virtual void TimeSpentOkClicked();
  virtual void TimeSpentTypeActivated(QString const& text);
  virtual void onHelpButtonClicked();

protected:
  QVBoxLayout* TimeSpentDlgBaseLayout;
  QHBoxLayout* Layout36;
  QSpacerItem* Spacer36;
  QHBoxLayout* Layout16;
  QHBoxLayout* Layout7;
  QSpacerItem* Spacer7;
  QHBoxLayout* Layout33;
  QSpacerItem* Spacer33;
  QVBoxLayout* GroupBox14Layout;
  QHBoxLayout* Layout145;
  QSpacerItem* Spacer145;

protected slots:
  virtual void languageChange();
};
