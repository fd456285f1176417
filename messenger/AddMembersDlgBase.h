#pragma once
// The form of the dialog that adds member names to one of the member's aliases: the names typed in a
// text box, then OK, Cancel and Help.
#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QtTextEditControl;

class AddMembersDlgBase : public QDialog
{
  Q_OBJECT

public:
  AddMembersDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~AddMembersDlgBase() override;

  QtTextEditControl* mMembersEdit;
  QPushButton* mOkButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void cancelButtonClicked();
  virtual void helpButtonClicked();
  virtual void okButtonClicked();

protected:
  QVBoxLayout* AddMembersDlgBaseLayout;
  QHBoxLayout* Layout2;
  QSpacerItem* Spacer1;

protected slots:
  virtual void languageChange();
};
