#pragma once
// The contact selector's form: a query bar, the contact list and the OK, Cancel and Help buttons.
// Its slots do nothing; ContactSelectorDlg gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class LegacyListView;
class LegacyListViewItem;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SmartListView;

class ContactSelectorDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  ContactSelectorDlgBase(QWidget* parent = nullptr, char const* name = nullptr);
  ~ContactSelectorDlgBase() override;

  // The columns of every contact list (each row reads the value named by a column's title without
  // blanks and "/"), extended selection, focus across all columns and the sort indicator.
  static void SetUpContactList(LegacyListView* list);
  // Sets the translated column titles again.
  static void SetContactColumnTitles(LegacyListView* list);

  QLabel* TextLabel2;
  QComboBox* mQueryComboBox;
  QLabel* TextLabel3;
  QLineEdit* mSearchForLineEdit;
  QPushButton* mSearchButton;
  SmartListView* mContactListView;
  QLabel* mStatusLabel;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void onSearchClicked();
  virtual void onOKClicked();
  virtual void onCancelClicked();
  virtual void onHelpClicked();
  virtual void contactListViewDoubleClicked(LegacyListViewItem* item);
  virtual void contactListViewSelectionChanged();
  virtual void queryComboBoxActivated(int index);
  virtual void searchForLineEditTextChanged(QString const& text);

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* ContactSelectorDlgBaseLayout;
  QHBoxLayout* Layout10;
  QHBoxLayout* layout3;
};
