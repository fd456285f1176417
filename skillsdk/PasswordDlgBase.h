#pragma once
// The form of the login dialog: the member's name and password, whether to remember it, and the
// OK, Cancel and Help buttons.
#include "skillsdk/PositionerDlg.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PasswordDlgBase : public PositionerDlg
{
  Q_OBJECT

public:
  PasswordDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                  Qt::WindowFlags f = {});

  QLabel* TextLabel2;
  QLabel* TextLabel1;
  QLineEdit* mMemberNameEdit;
  QLabel* TextLabel3;
  QLineEdit* mPasswordEdit;
  QCheckBox* mRememberPasswordCheckBox;
  QPushButton* mOKbutton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

protected slots:
  virtual void languageChange();
};
