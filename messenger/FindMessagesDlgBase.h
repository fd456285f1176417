/*
 * Declares the form as a base class: its controls are public, so a subclass reads and sets them
 * directly, and its slots are virtual, so a subclass gives them their behaviour by overriding. The
 * base constructor creates the controls and connects them to these slots, which means that a
 * subclass's own constructor finds the form complete. The pointers do not own what they point to;
 * Qt's object tree does.
 */
#pragma once
// The form of the dialog that searches the member's messages: where to look, by recipient, sender,
// date and text, whether the results replace the last ones, and Search, Help and Close. Its groups sit
// at fixed places in a dialog no larger than 450 x 430.
#include "utility/XObject.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QTextEdit;
class PlacedGroupBox;
class QVBoxLayout;
class QtButtonGroup;
class QtDateEdit;
class QtTimeEdit;

// QDialog has to stay first among the bases: with Q_OBJECT, moc requires the QObject side to lead.
class FindMessagesDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  FindMessagesDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~FindMessagesDlgBase() override;

  QtButtonGroup* ButtonGroup2;
  QRadioButton* mFolderSearch;
  QRadioButton* mAllFolders;
  QWidget* Layout13;
  QCheckBox* mRecipientCheck;
  QComboBox* mRecipientName;
  QCheckBox* mSenderCheck;
  QComboBox* mSenderName;
  QWidget* Layout15;
  QCheckBox* mByDate;
  PlacedGroupBox* GroupBox9;
  QtButtonGroup* ButtonGroup3;
  QRadioButton* mBetween;
  QRadioButton* mInTheLast;
  QtDateEdit* mStartDate;
  QComboBox* mLastNumeric;
  QtDateEdit* mEndDate;
  QComboBox* mLastPeriod;
  QtTimeEdit* mEndTime;
  QtTimeEdit* mStartTime;
  QLabel* labelAnd;
  QWidget* Layout17;
  QCheckBox* mContainingTextCheck;
  PlacedGroupBox* GroupBox10;
  QtButtonGroup* ButtonGroup11;
  QRadioButton* mTextInSubject;
  QRadioButton* mTextInBody;
  QRadioButton* mTextInEither;
  QTextEdit* mTextToSearchFor;
  QWidget* Layout8;
  QCheckBox* mReplaceLastResults;
  QPushButton* mSearchButton;
  QPushButton* mHelpButton;
  QPushButton* mCloseButton;

public slots:
  // FindMessagesDlg declares no Q_OBJECT, so a slot has to be declared here for SLOT() to find it;
  // the override is then reached through the virtual call.
  virtual void OnEndDateChange();
  virtual void OnAllFolders();
  virtual void OnBetween();
  virtual void OnBodyClick();
  virtual void OnByDate();
  virtual void OnClose();
  virtual void OnContainingTextCheck();
  virtual void OnEitherClick();
  virtual void OnFolderSearch();
  virtual void OnInTheLast();
  virtual void OnNumericChange();
  virtual void OnPeriodChange();
  virtual void OnRecipientChange();
  virtual void OnRecipientCheck();
  virtual void OnReplaceLastResults();
  virtual void OnSearchButton();
  virtual void OnSenderChange();
  virtual void OnSenderCheck();
  virtual void OnStartDateChange();
  virtual void OnSubjectClick();
  virtual void OnHelpButton();

protected:
  QHBoxLayout* ButtonGroup2Layout;
  QHBoxLayout* Layout13Layout;
  QHBoxLayout* Layout15Layout;
  QVBoxLayout* Layout14;
  QSpacerItem* Spacer1;
  QHBoxLayout* Layout17Layout;
  QVBoxLayout* Layout16;
  QSpacerItem* Spacer2;
  QHBoxLayout* Layout8Layout;
  QSpacerItem* Spacer3;

protected slots:
  // An override does not run during this class's constructor, so a subclass that adds texts has to
  // set them in its own constructor too.
  virtual void languageChange();
};
