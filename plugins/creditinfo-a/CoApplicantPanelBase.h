#pragma once
#include <QWidget>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;
class QtDateEdit;

// The form of the "Co-Applicant" group of the contact's General tab: the co-applicant's name, social
// security number and date of birth. CoApplicantPanel fills and reads it.
class CoApplicantPanelBase : public QWidget
{
  Q_OBJECT

public:
  CoApplicantPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~CoApplicantPanelBase() override;

  QGroupBox* mCoApplicantGroup;
  QLabel* mFirstNameLabel;
  QLineEdit* mFirstName;
  QLabel* mMiddleNameLabel;
  QLineEdit* mMiddleName;
  QLabel* mLastNameLabel;
  QLineEdit* mLastName;
  QLabel* mSSNlabel;
  QLineEdit* mSSN;
  QLabel* mBirthDateLabel;
  QtDateEdit* mBirthDate;

protected:
  QVBoxLayout* CoApplicantPanelBaseLayout;
  QVBoxLayout* mCoApplicantGroupLayout;
  QHBoxLayout* layout34;
  QHBoxLayout* layout3;
  QSpacerItem* spacer3;

protected slots:
  virtual void languageChange();
};
