/*
 * Declares the designer's widgets as public raw pointers, grouped by page, so that derived classes
 * and outside code can read and change them directly. Behaviour is left to the virtual slots: a
 * signal connected to one of them reaches the override of the object's actual class. The pointers
 * have no default value here, so each must be assigned before anything reads it. Building and
 * connecting are private steps, which leaves a derived class to adapt a finished form.
 */
#pragma once
// The form of the exam designer: five pages (overview, exam type, exam information, sections,
// questions) with their controls, texts and what's-this help, wired to virtual slots that the
// designer overrides. The form itself only warns that a slot is not implemented.
#include "controls/LegacyWizard.h"

// Pointers need just these declarations; code that calls a member of one of these classes must
// include its header itself.
class LegacyListViewItem;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class VesklistView;

class ExamWizardBase : public LegacyWizard
{
  Q_OBJECT

public:
  // Without a name the form is named "ExamWizardBase".
  ExamWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                 Qt::WindowFlags flags = Qt::WindowFlags());
  ~ExamWizardBase() override;

  // Page 1.
  QWidget* mInstructionsPage;
  QLabel* overviewImages[6];
  QLabel* overviewTexts[6];
  // Page 2.
  QWidget* mExamTypePage;
  QLabel* examTypeImage;
  QLabel* examTypeHeading;
  QLabel* examTypeAboutImage;
  QLabel* examTypeAbout;
  // A plain QGroupBox, so there are no button ids to ask for: the choice is read from each radio
  // button. Qt keeps the radio buttons exclusive among those that share a parent widget, so moving
  // one to another parent takes it out of the choice.
  QGroupBox* buttonGroup2;
  QRadioButton* mNewExamRadio;
  QRadioButton* mExistingExamRadio;
  QRadioButton* mCopyExistingExamRadio;
  QComboBox* mCopyExistingExamCombo;
  QRadioButton* mImportExamRadio;
  QRadioButton* mExportExamRadio;
  QComboBox* mExportExistingExamCombo;
  // Page 3.
  QWidget* mExamPage;
  QLabel* examImage;
  QLabel* examHeading;
  QLabel* examAboutImage;
  QLabel* examAbout;
  QLabel* mExamNameLabelForCombo;
  QComboBox* mExamNameComboBox;
  QLabel* mExamNameLabelForEdit;
  QLineEdit* mExamNameLineEdit;
  QLabel* textLabel1;
  QLineEdit* mExamDescLineEdit;
  QGroupBox* groupBox1;
  QGroupBox* mExamInstructionsPlaceholder;
  QCheckBox* mTimeExamCheckBox;
  QSpinBox* mHoursSpinBox;
  QLabel* hoursLabel;
  QSpinBox* mMinutesSpinBox;
  QLabel* minutesLabel;
  QLabel* textLabel4;
  QSpinBox* mPassScoreSpinBox;
  QLabel* textLabel1_3;
  QCheckBox* mScatterQuestions;
  QCheckBox* mScatterAnswers;
  QGroupBox* buttonGroup1;
  QRadioButton* mExamResultsRadioYes;
  QRadioButton* mExamResultsRadioNo;
  QCheckBox* mExamResultOptionPassFail;
  QCheckBox* mExamResultOptionShowScore;
  QCheckBox* mExamResultOptionShowIncorrect;
  QCheckBox* mExamResultOptionShowCorrect;
  // Page 4.
  QWidget* mPoolPage;
  QLabel* poolImage;
  QLabel* poolHeading;
  QLabel* poolAboutImage;
  QLabel* poolAbout;
  QLabel* poolExamNameLabel;
  // A separate widget from mExamNameLineEdit and mExamNameLineEdit3: text set in one appears in
  // the others only if code copies it.
  QLineEdit* mExamNameLineEdit2;
  QGroupBox* groupBox2;
  VesklistView* mPools;
  QPushButton* mAddPoolButton;
  QPushButton* mEditPoolButton;
  QPushButton* mRemovePoolButton;
  // Page 5.
  QWidget* mQuestionPage;
  QLabel* questionImage;
  QLabel* questionHeading;
  QLabel* questionAboutImage;
  QLabel* questionAbout;
  QLabel* questionExamNameLabel;
  QLineEdit* mExamNameLineEdit3;
  QGroupBox* buttonGroup3;
  VesklistView* mQuestions;
  QPushButton* mAddQuestionButton;
  QPushButton* mEditQuestionButton;
  QPushButton* mRemoveQuestionButton;

public slots:
  virtual void onAddPoolButtonClicked();
  virtual void onEditPoolButtonClicked();
  virtual void onRemovePoolButtonClicked();
  virtual void onAddQuestionButtonClicked();
  virtual void onEditQuestionButtonClicked();
  virtual void onRemoveQuestionButtonClicked();
  virtual void examNameComboActivated(const QString&);
  // Receives no state, so an override has to read the radio buttons itself.
  virtual void examResultsRadioToggled();

protected slots:
  // A call made while this class's constructor runs gets this version, not an override; a derived
  // class that needs its own texts must set them from its own constructor or later.
  virtual void languageChange();

private:
  void buildInstructionsPage();
  void buildExamTypePage();
  void buildExamPage();
  void buildPoolPage();
  void buildQuestionPage();
  // This and setTabOrderChain work on widgets that already exist, so they belong after the build
  // functions of the pages they touch.
  void connectControls();
  void setTabOrderChain();
};
