#pragma once
// The form of the sign-up: a new trial account or the name and password of an existing one.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class NewMemberDlgBase : public QDialog
{
  Q_OBJECT

public:
  NewMemberDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                   Qt::WindowFlags f = {});

  QCheckBox* AlreadyMember;
  QLabel* TextLabel5;
  QLineEdit* FirstName;
  QLabel* TextLabel6;
  QLineEdit* LastName;
  QLabel* NameHeader;
  QLineEdit* MemberName;
  QLabel* PasswordHeader;
  QLineEdit* Password;
  QCheckBox* RememberPassword;
  QLabel* mCompanyNameHeader;
  QLineEdit* mCompanyName;
  QLabel* mCompanyNameHeader_2;
  QLineEdit* mEmail;
  QLabel* TextLabel3;
  QLineEdit* PhoneNumber;
  QGroupBox* GroupBox1;
  QButtonGroup* buttonGroup1;
  QRadioButton* PhoneHome;
  QRadioButton* PhoneWork;
  QPushButton* CreateButton;
  QPushButton* RegisterLater;
  QLabel* pixmapLabel1;
  QLabel* pixmapLabel2;

public slots:
  virtual void CreateReleased();
  virtual void RegisterLaterReleased();
  virtual void AlreadyMemberClicked();

protected slots:
  virtual void languageChange();
};
