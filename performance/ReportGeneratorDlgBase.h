#pragma once
#include "utility/XObject.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QtDateEdit;
class ReportsListView;

// The form of the report generator: the list of report modules beside the report criteria, and
// the Print, Preview, Save As, Cancel and Help buttons. Its slots do nothing but close on Cancel;
// ReportGeneratorDlg gives them their work. An XObject, so that the dialog can be called back.
class ReportGeneratorDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  explicit ReportGeneratorDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                  Qt::WindowFlags fl = {});
  ~ReportGeneratorDlgBase() override;

  ReportsListView* mReports;
  QCheckBox* mShowDateTimeStamp;
  QGroupBox* ButtonGroup2;
  QRadioButton* mResetPageNumbers;
  QRadioButton* mDontResetPageNumbers;
  QLabel* TextLabel3;
  QLineEdit* mStartPageNumber;
  QCheckBox* mBreakPageBetweenContacts;
  QGroupBox* ButtonGroup1;
  QRadioButton* mDontUseDateRange;
  QRadioButton* mUseDateRange;
  QLabel* TextLabel1;
  QLabel* TextLabel2;
  QtDateEdit* mStartDate;
  QtDateEdit* mEndDate;
  QPushButton* mPrintButton;
  QPushButton* mPreviewButton;
  QPushButton* mSaveAsButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void onPreviewClicked();
  virtual void enableWidgets();
  virtual void onHelpClicked();
  virtual void onPrintClicked();
  virtual void onSaveAsClicked();

protected slots:
  virtual void languageChange();
};
