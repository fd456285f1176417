/*
 * Declares a form that shows and reports but decides nothing: the widgets are public so that a
 * deriving dialog can read and set them, and user actions arrive at virtual slots that it
 * overrides. The constructor creates all widgets and layouts, so the pointers are set once it
 * returns, and Qt's parent and child ownership deletes them with the dialog.
 */
#pragma once
// The form of the dialog in which the member sets his own presence: the status, the time he will be
// back (hour, minute, am or pm, date, month, year), quick choices of that time, a comment, and OK,
// Cancel and Help.
#include <QDialog>

// The header holds only pointers to these classes, so code that uses a widget must include that
// widget's own header.
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QtButtonGroup;
class QtTextEditControl;

class EditStatusDlgBase : public QDialog
{
  Q_OBJECT

public:
  EditStatusDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~EditStatusDlgBase() override;

  // The captions go by number: 15 is Status, 16 Hour, 17 Minute, 18 AM/PM, 19 Date, 20 Month, 21
  // Year, and TextLabel1 stands above the comments.
  QLabel* TextLabel15;
  QComboBox* mStatusCombo;
  QGroupBox* GroupBox4;
  QLabel* TextLabel16;
  QComboBox* mHourCombo;
  QLabel* TextLabel19;
  QComboBox* mDateCombo;
  QLabel* TextLabel17;
  QComboBox* mMinuteCombo;
  QLabel* TextLabel20;
  QComboBox* mMonthCombo;
  QLabel* TextLabel18;
  QComboBox* mAmPmCombo;
  QLabel* TextLabel21;
  QComboBox* mYearCombo;
  QtButtonGroup* QuisetReturnTimeButtonGroup;
  QRadioButton* m15minutesRadio;
  QRadioButton* m30minutesRadio;
  QRadioButton* m45minutesRadio;
  QRadioButton* m60minutesRadio;
  QRadioButton* m90minutesRadio;
  QRadioButton* m120minutesRadio;
  QRadioButton* m180minutesRadio;
  QRadioButton* mTomorrowRadio;
  QLabel* TextLabel1;
  QtTextEditControl* mCommentsEdit;
  QPushButton* mOKbutton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  // The constructor connects these by name and signature, so a change here must be repeated in its
  // connect calls.
  virtual void statusCancelBtnClicked();
  virtual void statusHelpBtnClicked();
  virtual void statusOKBtnClicked();
  virtual void statusComboActivated(int index);
  virtual void hourComboActivated(int index);
  virtual void minuteComboActivated(int index);
  virtual void amPmComboActivated(int index);
  virtual void dateComboActivated(int index);
  virtual void monthComboActivated(int index);
  virtual void yearComboActivated(int index);
  virtual void radio15minutesClicked();
  virtual void radio30minutesClicked();
  virtual void radio45minutesClicked();
  virtual void radio60minutesClicked();
  virtual void radio90minutesClicked();
  virtual void radio120minutesClicked();
  virtual void radio180minutesClicked();
  virtual void radioTomorrowClicked();

protected:
  // Layout26 is the status row, Layout19 holds the three list columns of Layout18, and Layout10_2
  // is the button row, unrelated to the Hour and Date column Layout10.
  QVBoxLayout* EditStatusDlgBaseLayout;
  QHBoxLayout* Layout26;
  QSpacerItem* Spacer6;
  QGridLayout* GroupBox4Layout;
  QVBoxLayout* Layout19;
  QHBoxLayout* Layout18;
  QVBoxLayout* Layout10;
  QVBoxLayout* Layout17;
  QVBoxLayout* Layout13;
  QSpacerItem* Spacer5;
  QGridLayout* QuisetReturnTimeButtonGroupLayout;
  QVBoxLayout* Layout4;
  QHBoxLayout* Layout6;
  QSpacerItem* Spacer7;
  QHBoxLayout* Layout10_2;
  QSpacerItem* Spacer8;

protected slots:
  virtual void languageChange();
};
