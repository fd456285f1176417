#pragma once
// The form of the contact note editor: the contact's file label (coloured band, arrow and text) with
// the note's date and time at fixed positions, the description, the author and the follow-up date,
// the note's text, and Forward, Print, OK, Cancel and Help. Its slots do nothing; ContactNoteDlg
// gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class QWidget;
class QtDateEdit;
class QtTextEditControl;
class QtTimeEdit;

class ContactNoteDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  ContactNoteDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                     Qt::WindowFlags fl = {});
  ~ContactNoteDlgBase() override;

  QFrame* Frame4;
  QTextEdit* mStickyTextEdit;
  QWidget* Layout30Widget;
  QLineEdit* mStickyLabel;
  QPushButton* mEditStickyLabel;
  QLabel* mDateTextLabel;
  QtDateEdit* mDateDateEdit;
  QLabel* mTimeTextLabel;
  QtTimeEdit* mTimeTimeEdit;
  QLabel* mDescriptionTextLabel;
  QLineEdit* mShortDesLineEdit;
  QLabel* mAuthorTextLabel;
  QLineEdit* mAuthorLineEdit;
  QLabel* mFollowupTextLabel;
  QtDateEdit* mFollowupDateEdit;
  QtTextEditControl* mLongDesTextEdit;
  QPushButton* mForwardPushButton;
  QPushButton* mPrintPushButton;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onAutoCorrect();
  virtual void onOKClicked();
  virtual void onEditStickyLabelClicked();
  virtual void onPrintButtonClicked();
  virtual void onForwardButtonClicked();
  virtual void onCancelClicked();
  virtual void onHelpClicked();

protected slots:
  virtual void languageChange();

protected:
  void placeDateAndTime();

  QVBoxLayout* ContactNoteDlgBaseLayout;
  QHBoxLayout* Layout30;
  QHBoxLayout* Layout12;
  QHBoxLayout* Layout11;
  QHBoxLayout* Layout4;
};
