#pragma once
// The form of the account executive dialog: the current executive, a placeholder for the list of
// candidates, the two notices for the executive, and the Change, Remove, OK, Cancel and Help
// buttons. Its slots do nothing; AccountExecutiveDlg gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class AccountExecutiveDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  AccountExecutiveDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                          Qt::WindowFlags fl = {});
  ~AccountExecutiveDlgBase() override;

  QLabel* mCurrentExecutiveText;
  QLineEdit* mCurrentAccountExecutive;
  QGroupBox* mContactListPlaceholder;
  QGroupBox* mNotifyGroup;
  QCheckBox* mPCSview;
  QCheckBox* mPCSpost;
  QPushButton* mChangeExecutiveButton;
  QPushButton* mRemoveExecutiveButton;
  QPushButton* mOK;
  QPushButton* mCancel;
  QPushButton* mHelp;

public slots:
  virtual void okClicked();
  virtual void cancelClicked();
  virtual void removeExecutiveButtonClicked();
  virtual void changeExecutiveButtonClicked();
  virtual void helpClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* AccountExecutiveDlgBaseLayout;
  QHBoxLayout* layout74;
  QHBoxLayout* layout76;
  QHBoxLayout* layout4;
};
