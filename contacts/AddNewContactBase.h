#pragma once
// The form of the short add-contact dialog: an icon and an introduction, first and last name, the
// home or work choice of the e-mail address, the address, and OK and Cancel. Cancel closes the
// form; its OK and help slots only warn that they are not implemented: AddNewContact gives OK its
// work.
#include <QDialog>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class AddNewContactBase : public QDialog
{
  Q_OBJECT

public:
  AddNewContactBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                    Qt::WindowFlags fl = {});
  ~AddNewContactBase() override;

  QLabel* textLabelIcon;
  QLabel* textLabel11_3_2_2_2;
  QLabel* textLabel1_2;
  QLabel* textLabel1;
  QLineEdit* mFirstNameLineEdit;
  QLabel* textLabel2;
  QLineEdit* mLastNameLineEdit;
  // The titled frame of the two radio buttons; their exclusive group is buttonGroup2Buttons.
  QGroupBox* buttonGroup2;
  QButtonGroup* buttonGroup2Buttons;
  QRadioButton* mHomeRadioButton;
  QRadioButton* mWorkRadioButton;
  QLabel* textLabel3;
  QLineEdit* mEmailLineEdit;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;

public slots:
  virtual void help();
  virtual void onOKButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QGridLayout* AddNewContactBaseLayout;
  QVBoxLayout* layout62;
  QHBoxLayout* layout66;
  QVBoxLayout* layout68;
  QHBoxLayout* layout67;
  QHBoxLayout* layout66_2;
  QHBoxLayout* layout65;
  QHBoxLayout* layout64;
};
