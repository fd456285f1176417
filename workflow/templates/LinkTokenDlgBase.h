#pragma once
// The form of the link dialog "Enter Link Information": the name the reader of a message sees and
// the address the link leads to side by side, the choice to show the address as the name, and OK,
// Cancel and Help. Its slots do nothing; LinkTokenDlg gives them their work.
#include <QDialog>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class LinkTokenDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit LinkTokenDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                            Qt::WindowFlags flags = {});
  ~LinkTokenDlgBase() override;

  QLabel* mLinkNameText;
  QLineEdit* mLinkName;
  QLabel* mLinkURLtext;
  QLineEdit* mLinkURL;
  QCheckBox* mSetNameToURL;
  QPushButton* mOK;
  QPushButton* mCancel;
  QPushButton* mHelp;

public slots:
  virtual void okClicked();
  virtual void cancelClicked();
  virtual void helpClicked();
  virtual void setNameToURLClicked();

protected:
  QVBoxLayout* LinkTokenDlgBaseLayout;
  QHBoxLayout* FieldsLayout;
  QHBoxLayout* CheckBoxLayout;
  QSpacerItem* CheckBoxSpacer;

protected slots:
  virtual void languageChange();
};
