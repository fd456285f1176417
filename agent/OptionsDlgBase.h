#pragma once
// The form of the options dialog: the general options, the hidden character options, the date and
// name formats, the graphics quality and OK, Cancel and Help.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

class OptionsDlgBase : public QDialog
{
  Q_OBJECT

public:
  OptionsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~OptionsDlgBase() override;

  QGroupBox* GroupBox1;
  QCheckBox* mRunAtStartupCheckBox;
  QCheckBox* mShowSelectDestDlgCheckBox;
  QCheckBox* mShowAssistantsCheckBox;
  QCheckBox* mBigToolbarsCheckBox;
  QCheckBox* mNativeFileDialogCheckBox;
  QGroupBox* mCharacterGroupBox;
  QLabel* TextLabel6;
  QComboBox* mVeskAppearsComboBox;
  QCheckBox* mMuteCheckBox;
  QGroupBox* GroupBox3;
  QLabel* TextLabel7;
  QComboBox* mDateFormatComboBox;
  QGroupBox* GroupBox3_2;
  QLabel* TextLabel7_2;
  QComboBox* mNameFormatComboBox;
  QGroupBox* GroupBox3_2_2;
  QLabel* TextLabel1;
  QLabel* TextLabel1_2;
  QSlider* mGfxQualitySlider;
  QPushButton* OKbutton;
  QPushButton* CancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void help();

protected slots:
  virtual void languageChange();
};
