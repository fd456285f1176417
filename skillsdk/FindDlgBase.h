#pragma once
// The form of the find dialog: the search text with its remembered entries, Match Case, and
// Back, Next and Help.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QtComboBox;

class FindDlgBase : public QDialog
{
  Q_OBJECT

public:
  FindDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~FindDlgBase() override;

  QLabel* TextLabel1;
  QtComboBox* mSearchComboBox;
  QCheckBox* mMatchCase;
  QPushButton* mBackButton;
  QPushButton* mNextButton;
  QPushButton* mHelpButton;

public slots:
  virtual void back();
  virtual void next();
  virtual void help();

protected slots:
  virtual void languageChange();
};
