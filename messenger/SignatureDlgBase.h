#pragma once
// The form of the "Change Message Signature" dialog: a typed signature or a signature file, each under
// a radio button of its own group, then OK, Cancel and Help.
#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QtButtonGroup;
class QtTextEditControl;

class SignatureDlgBase : public QDialog
{
  Q_OBJECT

public:
  SignatureDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~SignatureDlgBase() override;

  QtButtonGroup* ButtonGroup1;
  QRadioButton* mRadioText;
  QtTextEditControl* mSignatureText;
  QtButtonGroup* ButtonGroup1_2;
  QRadioButton* mRadioFile;
  QLineEdit* mFileNameCtrl;
  QPushButton* mBrowseButton;
  QPushButton* mOkButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void browseButtonClicked();
  virtual void helpButtonClicked();
  virtual void okButtonClicked();
  virtual void radioTextClicked();
  virtual void radioFileClicked();

protected:
  QVBoxLayout* SignatureDlgBaseLayout;
  QVBoxLayout* ButtonGroup1Layout;
  QHBoxLayout* ButtonGroup1_2Layout;
  QHBoxLayout* Layout61;
  QSpacerItem* Spacer1;

protected slots:
  virtual void languageChange();
};
