#pragma once
// The form of the new calendar dialog: the calendar's name, its event colours shown on an example
// label, Avatar..., OK, Cancel and Help. Its slots do nothing; NewCalendarDlg gives them their work.
// An XObject, so that the dialog can be called back.
#include "utility/XObject.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class NewCalendarDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  explicit NewCalendarDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                              Qt::WindowFlags fl = {});
  ~NewCalendarDlgBase() override;

  QLabel* mNewCalendarNameText;
  QLineEdit* mNewCalendarName;
  QGroupBox* groupBox2;
  QPushButton* mFontColor;
  QPushButton* mBackColor;
  QLabel* mColorExample;
  QPushButton* mNewCalendarAvatar;
  QPushButton* mNewCalendarOK;
  QPushButton* mNewCalendarCancel;
  QPushButton* mNewCalendarHelp;

public slots:
  virtual void newCalendarOKclicked();
  virtual void newCalendarCancelClicked();
  virtual void newCalendarHelpClicked();
  virtual void fontColorClicked();
  virtual void newCalendarAvatarClicked();
  virtual void backColorClicked();

protected slots:
  virtual void languageChange();
};
