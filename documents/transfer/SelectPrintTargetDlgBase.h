#pragma once
// The form of the box shown when a printed or scanned document arrives and no document manager
// window was activated: a picture of a document going into a folder, what to do, and the buttons.
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class SelectPrintTargetDlgBase : public QDialog
{
  Q_OBJECT

public:
  SelectPrintTargetDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~SelectPrintTargetDlgBase() override;

  QLabel* textLabel1;
  QLabel* textLabel1_2;
  QLabel* textLabel2_2;
  QLabel* textLabel3;
  QLabel* textLabel2;
  QPushButton* mOKbutton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void help();

protected:
  QVBoxLayout* SelectPrintTargetDlgBaseLayout;
  QHBoxLayout* layout6;
  QVBoxLayout* layout5;
  QHBoxLayout* layout4;
  QHBoxLayout* layout5_2;

protected slots:
  virtual void languageChange();
};
