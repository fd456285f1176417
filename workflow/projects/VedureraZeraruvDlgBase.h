#pragma once
// The form of the workflow manager's page: the tabs "Inbox", "Group Inbox" and "Projects". The
// Inbox page holds a placeholder for the task inbox panel, the Group Inbox page the available
// tasks with their commands, and the Projects page the start row and the department tree beside
// an empty frame for the Projects panel. Built without a name it is "VedureraZeraruvDlgBase", the
// name by which the dialogs inside the page post it their events. Its slots do nothing, except
// that What's This enters "What's This" mode.
#include "utility/XObject.h"

#include <QStringList>
#include <QWidget>

class DeptListView;
class LegacyListViewItem;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class TaskListView;

class VedureraZeraruvDlgBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  VedureraZeraruvDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~VedureraZeraruvDlgBase() override;

  QTabWidget* mVedureraZeraruvTabs;
  QWidget* tab;
  QGroupBox* mTaskInboxPanelPlaceholder;
  QWidget* tab_2;
  QPushButton* AvailableTasksClaim;
  QPushButton* AvailableTasksDetails;
  QFrame* Line4_2_2;
  QPushButton* mGroupInboxOpenTasksProject;
  QPushButton* mGroupInboxOpenPrimaryContact;
  QPushButton* mWhatsThisButton;
  QPushButton* mHelpButton;
  TaskListView* AvailableTasksListView;
  QWidget* tab_3;
  QSplitter* mProjectsSplitter;
  QWidget* Layout13;
  QPushButton* StartProjectButton;
  QPushButton* mImport;
  DeptListView* mDepartmentList;
  QFrame* mProjectsFrame;

public slots:
  virtual void YourTasksListViewSelectionChanged();
  virtual void AvailableTasksListViewSelectionChanged();
  virtual void YourTasksListViewDoubleClicked(LegacyListViewItem* item);
  virtual void VedureraZeraruvTabsCurrentChanged(QWidget* page);
  virtual void DepartmentListSelectionChanged();
  virtual void YourDuviZoviClicked();
  virtual void ProjectDuviZoviClicked();
  virtual void YourTasksDetailsClicked();
  virtual void collapseExpandQuickTask();
  virtual void ClaimTaskClicked();
  virtual void ProjectDetailsClicked();
  virtual void StartProjectButtonClicked();
  virtual void YourTasksStatusClicked();
  virtual void TemplatesButtonClicked();
  virtual void ViewTimeSheet();
  virtual void GotoProjectForAssignedTask();
  virtual void GotoProjectForAvailableTask();
  virtual void DepartmentListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void YourTasksListViewContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void AvailableTasksListViewContextMenuRequested(LegacyListViewItem* item, QPoint const& position,
                                                          int column);
  virtual void GroupInboxWhatsThisClicked();
  virtual void availableTasksListViewDoubleClicked(LegacyListViewItem* item);
  virtual void importClicked();
  virtual void yourTasksLaunchClicked();
  virtual void onGroupInboxHelpClicked();
  virtual void onInboxHelpClicked();
  virtual void inboxOpenTasksProjectClicked();
  virtual void inboxOpenPrimaryContactClicked();
  virtual void groupInboxOpenTasksProjectClicked();
  virtual void groupInboxOpenPrimaryContactClicked();
  virtual void expandAllProjects();
  virtual void yourTaskStartWorkClicked();
  virtual void editSettings();
  virtual void selectProjectForAssignedTask();
  virtual void selectProjectForAvailableTask();
  virtual void startQuickTask();
  virtual void AvailableTasksDetailsClicked();

protected:
  QVBoxLayout* VedureraZeraruvDlgBaseLayout;
  QVBoxLayout* tabLayout;
  QVBoxLayout* tabLayout_2;
  QHBoxLayout* Layout12;
  QHBoxLayout* Layout11;
  QVBoxLayout* tabLayout_3;
  QVBoxLayout* Layout13Layout;
  QHBoxLayout* Layout12_2;

protected slots:
  virtual void languageChange();

private slots:
  virtual void setYourTasksStatusClosed();
  virtual void setYourTasksStatusSuspended();

private:
  static QStringList taskColumnLabels();
  void buildInboxPage();
  void buildGroupInboxPage();
  void buildProjectsPage();
  void connectWidgets();
};
