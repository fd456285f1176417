#pragma once
// The form of the exam scheduler: page 1 chooses the exam and when the students take it (all at one
// time, or any time within a window), page 2 holds the box that the scheduler fills with its
// students page. The form itself only warns that its two radio slots are not implemented.
#include "controls/LegacyWizard.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QtDateEdit;
class QtTimeEdit;

class ExamSchedulerWizardBase : public LegacyWizard
{
  Q_OBJECT

public:
  // Without a name the form is named "ExamSchedulerWizardBase".
  ExamSchedulerWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                          Qt::WindowFlags flags = Qt::WindowFlags());
  ~ExamSchedulerWizardBase() override;

  // Page 1.
  QWidget* mPage1;
  QLabel* textLabel9_2_3_2_2_2;
  QLabel* textLabel10_2_3_2_2_2;
  QLabel* textLabel11_3_2_2_2;
  QLabel* textLabel12_3_2_2_2;
  QGroupBox* groupBox5;
  QComboBox* mExamCombo;
  // The box of the two choices; buttonGroup1Buttons keeps them exclusive.
  QGroupBox* buttonGroup1;
  QButtonGroup* buttonGroup1Buttons;
  QRadioButton* mSpecificDateTimeRadioButton;
  QtDateEdit* mSpecificStartDate;
  QtTimeEdit* mSpecificStartTime;
  QRadioButton* mAnytimeDateTimeRadioButton;
  QtDateEdit* mStartAfterDate;
  QtTimeEdit* mStartAfterTime;
  QLabel* textLabel2;
  QtDateEdit* mStartBeforeDate;
  QtTimeEdit* mStartBeforeTime;
  // Page 2.
  QWidget* mPage2;
  QLabel* textLabel9_2_3_2_2_2_2;
  QLabel* textLabel10_2_3_2_2_2_2;
  QLabel* textLabel11_3_2_2_2_2;
  QLabel* textLabel12_3_2_2_2_2;
  QGroupBox* mContactsPlaceholder;

public slots:
  virtual void onSpecificDateTimeRadioClicked();
  virtual void onAnytimeDateTimeRadioClicked();

protected:
  QGridLayout* mPage1Layout;
  QGridLayout* mPage2Layout;

protected slots:
  virtual void languageChange();

private:
  void buildPage1();
  void buildPage2();
};
