#pragma once
// The form of the help-desk dialog: the header band "Help Desk", the person who needs help with
// the button that changes him or her, the kind of problem, its description, and the buttons
// Request Help and Cancel. Its slots are empty here; HelpDeskDlg overrides them.
#include "utility/XObject.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class HelpDeskDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  HelpDeskDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~HelpDeskDlgBase() override;

  QGroupBox* groupBox1;
  QLabel* mStep1image;
  QPushButton* mStep1text;
  QLabel* mStep1arrow;
  QLabel* mStep2arrow;
  QLabel* textLabel1;
  QLineEdit* mResource;
  QPushButton* mResourceSelectButton;
  QLabel* textLabel3;
  QComboBox* mCategory;
  QLabel* textLabel2;
  QTextEdit* mDescription;
  QPushButton* mRequestHelpButton;
  QPushButton* mCancelButton;

public slots:
  virtual void requestHelpButtonClicked();
  virtual void resourceSelectButtonClicked();
  virtual void cancelButtonClicked();

protected slots:
  virtual void languageChange();
};
