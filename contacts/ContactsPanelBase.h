#pragma once
// The form of the embeddable contact list: a query bar (query and search text side by side in a
// splitter) above a ContactListView. Its search slot does nothing; ContactsPanel gives it its work.
#include "utility/XObject.h"

#include <QWidget>

class ContactListView;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QVBoxLayout;

class ContactsPanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  ContactsPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~ContactsPanelBase() override;

  QSplitter* mQuerySplitter;
  QWidget* mQueryLayout;
  QLabel* mQueryLabel;
  QComboBox* mQueryComboBox;
  QWidget* mSearchLayout;
  QLabel* mSearchLabel;
  QLineEdit* mSearchForLineEdit;
  QPushButton* mSearchButton;
  ContactListView* mContactListView;

public slots:
  virtual void onSearchClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* ContactsPanelBaseLayout;
  QHBoxLayout* mQueryLayoutLayout;
  QHBoxLayout* mSearchLayoutLayout;
};
