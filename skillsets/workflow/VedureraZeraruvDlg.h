#pragma once
// The workflow manager's tab: the form's Inbox page holds the task inbox panel, the Group Inbox
// page the available tasks with their commands, the Projects page the department tree beside the
// projects panel. It turns the skill set's data events into list updates, greys the lists while
// the service is out of reach, keeps each tab's accelerators apart, claims tasks, imports project
// files (VedureraZeraruvDlgImport.cpp) and carries out the member's ready actions
// (VedureraZeraruvDlgActions.cpp).
#include "workflow/projects/VedureraZeraruvDlgBase.h"

#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <QTimer>
#include <QColor>

#include <atomic>
#include <cstdint>

class Action;
class FindDlg;
class QAction;
class ProjectsPanel;
class QMenu;

class TaskInboxPanel;
class VedureraZeraruvSkill;
class WorkflowProject;
using SmartRef = xcptref<SmartObject>;

class VedureraZeraruvDlg : public VedureraZeraruvDlgBase
{
  Q_OBJECT

public:
  enum Tab
  {
    kInboxTab = 0,
    kGroupInboxTab = 1,
    kProjectsTab = 2
  };
  static char const* const kOptionBranch;
  // Starts a ready action's program from its argument vector, never through a shell
  // (XProcess::Start); tests put a fake in its place.
  using ProgramStarter = bool (*)(QString const& program, QStringList const& arguments);
  static ProgramStarter MstartProgram;
  static bool StartDetached(QString const& program, QStringList const& arguments);

  VedureraZeraruvDlg(VedureraZeraruvSkill& skill, QWidget* parent);
  ~VedureraZeraruvDlg() override;

  void enableGUI(bool enabled);
  void updateToolbars();
  void handleFind(FindDlg* dlg);
  uint32_t assignedSeen() const { return mAssignedSeen.load(); }
  uint32_t availableSeen() const { return mAvailableSeen.load(); }
  TaskInboxPanel* getTaskInboxPanel() { return mTaskInboxPanel; }
  ProjectsPanel* getProjectsPanel() { return mProjectsPanel; }

  // Project import: whether the file's project may be started; starting it in department.
  bool isImportUsable(xcptref<WorkflowProject> const& project);
  void createImportedProject(xcptref<WorkflowProject> const& project, char const* department);

  // Ready actions: the stored ones in order; each gives back the name it is removed under.
  void launchReadyActions();
  XString launchAction(xcptref<Action> const& action);
  void runApplication(char const* program, char const* commandLine);
  XString selectActionContacts(xcptref<Action> const& action);

public slots:
  void AvailableTasksListViewSelectionChanged() override;
  void AvailableTasksListViewContextMenuRequested(LegacyListViewItem* item, QPoint const& position,
                                                  int column) override;
  void ClaimTaskClicked() override;
  void availableTasksListViewDoubleClicked(LegacyListViewItem* item) override;
  void AvailableTasksDetailsClicked() override;
  void GotoProjectForAvailableTask() override;
  void groupInboxOpenTasksProjectClicked() override;
  void openAvailableTasksPrimaryContact();
  void groupInboxOpenPrimaryContactClicked() override;
  void selectProjectForAvailableTask() override;
  void selectProjectForAssignedTask() override;
  void onGroupInboxHelpClicked() override;
  void onInboxHelpClicked() override;
  void DepartmentListSelectionChanged() override;
  void DepartmentListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void StartProjectButtonClicked() override;
  void TemplatesButtonClicked() override;
  void expandAllProjects() override;
  void editSettings() override;
  void ViewTimeSheet() override;
  void VedureraZeraruvTabsCurrentChanged(QWidget* page) override;
  void importClicked() override;
  void onContactSelected(SmartRef const& contacts);

protected:
  bool event(QEvent* e) override;

  void tabShown();
  // The member sees the Inbox: its updates so far count as seen and its revisions become the
  // baseline of new tasks, stored at once or, for updates shown while he looks, within a second,
  // so that a burst of updates costs the window's thread one commit, not one per update.
  void noteInboxSeen(bool storeNow);
  void storeSeenInbox();
  // The same for the Group Inbox: its summaries become the baseline of new available tasks.
  void noteGroupInboxSeen(bool storeNow);
  void storeSeenGroupInbox();
  // Stores what was seen through storing now, or within a second when not now.
  void storeSeen(QTimer& store, void (VedureraZeraruvDlg::*storing)(), bool now);
  void updateTabActions();
  void updateGroupInboxButtons();
  void updateStartProjectButtons();
  void updateGroupInbox(XStringList* items);
  void reloadDepartments();
  void departmentChanged();
  void selectProjectsOfTasks(TaskListView* list);
  // The resource cache's change callback (any thread): only posts.
  void onResourcesChanged(void const*);
  // On the GUI thread: an account without departments keeps the Inbox alone, once.
  void removeDepartmentPages();

private:
  QAction* makeAction(char const* text, char const* menuText, QKeySequence const& key, char const* image,
                      char const* name, void (VedureraZeraruvDlg::*slot)());
  bool isGroupInboxUsable() const;

  std::atomic<uint32_t> mAssignedSeen{0};
  QTimer mSeenInboxStore;
  QTimer mSeenGroupInboxStore;
  std::atomic<uint32_t> mAvailableSeen{0};
  QMenu* mAvailableTasksPopup = nullptr;
  QMenu* mDeptListPopup = nullptr;
  QString mOpenFileText;
  QColor mListBackground;
  TaskInboxPanel* mTaskInboxPanel = nullptr;
  ProjectsPanel* mProjectsPanel = nullptr;
  VedureraZeraruvSkill& mSkill;
  bool mDepartmentPagesRemoved = false;

  QAction* mClaimTaskAction = nullptr;
  QAction* mViewDetailsAction = nullptr;
  QAction* mOpenTasksProjectAction = nullptr;
  QAction* mOpenPrimaryContactAction = nullptr;
  QAction* mSelectTasksProjectAction = nullptr;
  QAction* mExpandAllProjectsAction = nullptr;
  QAction* mModifyTemplatesAction = nullptr;
  QAction* mStartProjectAction = nullptr;
};
