#pragma once
// The form of the resource manager window: the resource tree in a splitter (the window adds the
// panels beside it), the editing, help and What's This actions and their toolbar. Its slots do
// nothing; the window built on it decides.
#include "utility/XObject.h"

#include <QMainWindow>

class LegacyListViewItem;
class QAction;
class QSplitter;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class ResourceTreeView;

class ResourceManagerDlgBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  explicit ResourceManagerDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~ResourceManagerDlgBase() override;

  QWidget* qt_central_widget;
  QSplitter* mSplitter;
  ResourceTreeView* mResourceTreeView;
  QTabWidget* mDummyPanel;
  QWidget* tab;
  QWidget* tab_2;
  QToolBar* Toolbar;
  QAction* mCutAction;
  QAction* mCopyAction;
  QAction* mPasteAction;
  QAction* mNewDepartmentAction;
  QAction* mNewGroupAction;
  QAction* mNewResourceAction;
  QAction* mCopyAsSharedAction;
  QAction* mHelpAction;
  QAction* mWhatsThisAction;
  QAction* mDeleteAction;
  QAction* mPromoteToManagerAction;

public slots:
  virtual void onNewDepartmentActivated();
  virtual void onNewGroupActivated();
  virtual void onNewResourceActivated();
  virtual void onCutActivated();
  virtual void onCopyActivated();
  virtual void onPasteActivated();
  virtual void onCopyAsSharedActivated();
  virtual void onDeleteActivated();
  virtual void onWhatsThisActivated();
  virtual void onHelpActivated();
  virtual void onResourceTreeViewSelectionChanged();
  virtual void onResourceTreeViewSelectionChanged(LegacyListViewItem*);
  virtual void onResourceTreeViewItemRenamed(LegacyListViewItem*, int, QString const&);
  virtual void onResourceTreeViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int);
  virtual void onChangeManagerActivated();
  virtual void onPromoteToManagerActivated();

protected:
  QVBoxLayout* ResourceManagerDlgBaseLayout;

protected slots:
  virtual void languageChange();
};
