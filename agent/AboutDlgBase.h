#pragma once
// The form of the about box: the application's name and logo, the version and build, the server
// version, the copyright notice, the contact label, the acknowledgements and OK, each at a fixed place
// in a dialog of fixed size.
#include <QDialog>

class QLabel;
class QPushButton;

class AboutDlgBase : public QDialog
{
  Q_OBJECT

public:
  AboutDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~AboutDlgBase() override;

  QLabel* mVESKlabel;
  QLabel* mPoweredByVesk;
  QLabel* mLogo;
  QLabel* mVersionLabel;
  QLabel* mServerVersion;
  QLabel* mCopyrightLabel;
  QLabel* mHelpLabel;
  QLabel* mHelpLabel_2;
  QPushButton* mOKbutton;

public slots:
  virtual void mOKbuttonClicked();

protected slots:
  virtual void languageChange();
};
