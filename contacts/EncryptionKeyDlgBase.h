#pragma once
// The form of the Vesk key dialog: the instructions, the five personal questions with their answer
// fields, the choice of the removable volume, and Copy, Print, OK, Cancel and Help. Its slots do
// nothing; EncryptionKeyDlg gives them their work.
#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class EncryptionKeyDlgBase : public QDialog
{
  Q_OBJECT

public:
  EncryptionKeyDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags fl = {});
  ~EncryptionKeyDlgBase() override;

  QLabel* mInstructions;
  QLabel* mAnswer1Text;
  QLineEdit* mAnswer1;
  QLabel* mAnswer2Text;
  QLineEdit* mAnswer2;
  QLabel* mAnswer3Text;
  QLineEdit* mAnswer3;
  QLabel* mAnswer4Text;
  QLineEdit* mAnswer4;
  QLabel* mAnswer5Text;
  QLineEdit* mAnswer5;
  QLabel* mSelectDriveText;
  QComboBox* mSelectDrive;
  QPushButton* mCopyKey;
  QPushButton* mPrintAnswers;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void okPushButtonClicked();
  virtual void cancelPushButtonClicked();
  virtual void printAnswersClicked();
  virtual void copyKeyClicked();
  virtual void helpPushButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* EncryptionKeyDlgBaseLayout;
  QHBoxLayout* Layout84;
};
