#pragma once
// The form of the contact window: the tab widget with its "Contact Digital File" page (the sticky
// label, the document search button and the frame of the digital file) above the OK, Cancel and
// Help buttons. Its slots do nothing; ContactInfoDlg gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;

class ContactInfoDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  ContactInfoDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                     Qt::WindowFlags fl = {});
  ~ContactInfoDlgBase() override;

  QTabWidget* mTabWidget;
  QWidget* tab;
  QFrame* Frame5;
  QLabel* PixmapLabel2;
  QTextEdit* mStickyTextEdit;
  QWidget* Layout30;
  QLineEdit* mStickyLabel;
  QPushButton* mEditStickyLabel;
  QPushButton* mDocSearch;
  QFrame* mDigitalFileFrame;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void OnStickyLabelClicked();
  virtual void onHelpButtonClicked();
  virtual void onOKButtonClicked();
  virtual void onTabWidgetCurrentChanged(QWidget* page);
  virtual void onCancelButtonClicked();
  virtual void onDocSearch();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* ContactInfoDlgBaseLayout;
  QHBoxLayout* Layout158;
  QSpacerItem* Spacer1;
  QVBoxLayout* tabLayout;
  QHBoxLayout* layout15;
  QSpacerItem* Spacer2;
  QSpacerItem* Spacer3;
  QHBoxLayout* Layout30Layout;
};
