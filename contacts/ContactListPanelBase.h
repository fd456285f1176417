#pragma once
// The form of the contact manager's main list: a query bar, the contact list, a toolbar of contact
// actions and a status bar. A new form lists the one row "syncing with server...". Its slots do
// nothing; ContactListPanel gives them their work.
#include "utility/XObject.h"

#include <QMainWindow>

class LegacyListViewItem;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class VesklistView;

class ContactListPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  ContactListPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = Qt::Window);
  ~ContactListPanelBase() override;

  QLabel* mQueryTextLabel;
  QComboBox* mQueryComboBox;
  QLabel* mSearchForTextLabel;
  QLineEdit* mSearchForLineEdit;
  QPushButton* mSearchButton;
  VesklistView* mContactListView;
  QToolBar* Toolbar;
  QAction* mNewAction;
  QAction* mEditAction;
  QAction* mDeleteAction;
  QAction* mDigitalFileAction;
  QAction* mEmailAction;
  QAction* mStartProjectAction;
  QAction* mStartWizardAction;
  QAction* mReportAction;
  QAction* mImportAction;
  QAction* mWhatsThisAction;
  QAction* mHelpAction;
  QAction* mPrivateClientSiteAction;
  QAction* mNewContactNoteAction;
  QAction* mDocSearchAction;
  QAction* mAcctExecAction;

public slots:
  virtual void onWhatsThisButtonClicked();
  virtual void onHeaderSizeChange(int section, int oldSize, int newSize);
  virtual void updateCmdUI();
  virtual void onIndexChange(int section, int fromIndex, int toIndex);
  virtual void startWizardClicked();
  virtual void onContactListViewContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void onSearchClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* ContactListPanelBaseLayout;
  QHBoxLayout* Layout10;
};
