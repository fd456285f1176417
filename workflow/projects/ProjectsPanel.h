#pragma once
// The Projects tab: the member's workflow projects as a tree (sub-projects under their parent), a
// second pane of the same projects for moving them between parents, the tool bar with the padlock
// drop-down and the five view filters, two context menus, and the commands on the selected
// projects. The workflow page makes one panel without a name (it stays "ProjectsPanelBase", the
// name the lists post their drops to) and calls the public operations when its data change.
//
// Rights: a project without padlocks is open to everyone; otherwise every padlock on it must grant
// the right through the member's compiled rights, and a padlock without a rights entry grants
// nothing. Each command is enabled and checked on exactly the projects it acts on.
#include "workflow/projects/ProjectsPanelBase.h"

#include "objects/model/xcptref.h"
#include "officedata/documents/Padlock.h"
#include "skillsdk/AnswerTarget.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QList>

#include <cstdint>
#include <memory>

class CompiledPadlocksCollection;
class DigitalFileAPI;
class ModifyTemplatesDlg;
class PadlockAction;
class ProjectListToolTip;
class ProjectListViewItem;
class ProjectSummary;
class QMenu;
class QShortcut;
class SmartListViewItem;
class SmartObject;
class StartProjectDlg;
class VedureraZeraruvInbox;

class ProjectsPanel : public ProjectsPanelBase
{
  Q_OBJECT

public:
  // Posted to the panel itself.
  static constexpr int kPadlocksChangedEvent = 1001;
  static constexpr int kSplitterResizedEvent = 1022;
  // The event numbers of the panel's requests; their answers are not acted on.
  static constexpr int kPadlockChangeAnswer = 1019;
  static constexpr int kRebuildSummariesAnswer = 1026;
  static char const* const kProjectMime;
  static char const* const kHelpPage;
  static char const* const kSyncing;

  ProjectsPanel(VedureraZeraruvInbox& inbox, QWidget* parent = nullptr, char const* name = nullptr,
                Qt::WindowFlags flags = {});
  ~ProjectsPanel() override;

  // Gives parent a horizontal layout without margins holding a new panel, its status bar hidden.
  static void AddProjectsPanel(QWidget* parent, VedureraZeraruvInbox& inbox);
  void initialize();

  // ---- Lists (Part of the page's refresh) ----
  // The main list with enabling, then the second list while it is shown.
  void updateProjectList(bool clearSelection);
  void updateProjectList(ProjectListView* list, bool clearSelection, bool enable);
  void updateProjectListItems(XStringList& projectIDs);
  void updateProjectListItems(ProjectListView* list, XStringList& projectIDs);
  void expandAllProjects();
  void selectProjectsWithIDs(XStringList& projectIDs);
  void selectProject();
  void projectViewChanged(char const* key, bool on);
  bool isSecondListShown() const { return mSecondListShown; }

  // ---- Menus and enabling ----
  void createProjectListActions();
  void deleteMenus();
  void enableWidgets();
  void enableProjectMenu();
  bool areSuspendedProjectsSelected();
  void updateToolbar();

  // ---- Rights and padlocks ----
  bool hasRight(ProjectListViewItem* row, Padlock::RightType right);
  bool hasRight(XStringList& projectIDs, Padlock::RightType right);
  void updatePadlockButtonUI();
  // A callback of the digital-file manager; runs on any thread and only posts an event.
  void updateGUIonPadlocksChanged(void const*);
  static bool IsDigitalFilesContact(xcptref<ProjectSummary> summary);

  // ---- Operations ----
  void markProjectForCancel(SmartListViewItem* row, XStringList& ids);
  void markProjectForRemoval(SmartListViewItem* row, XStringList& ids);
  void markSubProjectsForRemoval(SmartListViewItem* row, XStringList& ids);
  void setSelectedTasksPriorityTo(WorkflowTask::Priority priority);
  void detachFromParent(ProjectListView* list);
  void rebuildProjectSummaries(XStringList* projectIDs);

  // ---- The start-project dialog and the template designer ----
  // Raises the open start-project dialog, or opens one for a project under parentProjectID
  // (null: a top-level project) due by parentDueDate (UTC seconds).
  void startProject(char const* parentProjectID, unsigned long parentDueDate);
  // The open dialogs; null when none is open.
  StartProjectDlg* getStartProjectDlg();
  ModifyTemplatesDlg* getTemplatesDlg();

  // The context-menu actions, for the page and the tests.
  QAction* mSuspendAction = nullptr;
  QAction* mReactivateAction = nullptr;
  QAction* mDetachAction = nullptr;
  QAction* mRemoveAllPadlocksAction = nullptr;
  QAction* mEditPadlocksAction = nullptr;
  QAction* mOpenPrimaryContactAction = nullptr;
  QAction* mDetachSecondAction = nullptr;
  QAction* mPriorityTopAction = nullptr;
  QAction* mPriorityHighAction = nullptr;
  QAction* mPriorityNormalAction = nullptr;
  QAction* mPriorityLowAction = nullptr;
  QAction* mPriorityBottomAction = nullptr;
  QMenu* mPriorityMenu = nullptr;
  QMenu* mProjectListMenu = nullptr;
  QMenu* mSecondListMenu = nullptr;

public slots:
  void exportActivated() override;
  void generateReportActivated() override;
  void onApplyPadlockClicked() override;
  virtual void onAppliedPadlocksChanged(QString const& projectID);
  virtual void onDetachFromParent();
  void onDetachFromParentSecondPane() override;
  void onEditPadlockActionToggled(bool on) override;
  void onEditPadlocks() override;
  void onHelpClicked() override;
  virtual void onOpenPrimaryContact();
  virtual void onPadlockActionToggled(PadlockAction* action, bool on);
  void projectCancelActivated() override;
  void ProjectDeleteActivated() override;
  void projectDetailsClicked() override;
  void onRemoveAllPadlocks() override;
  void ProjectListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void projectList2ContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void projectListReturnPressed(LegacyListViewItem* item) override;
  void ProjectListSelectionChanged() override;
  void ProjectDuviZoviClicked() override;
  void StartSubProjectButtonClicked() override;
  void TemplatesButtonClicked() override;
  void reactivateProjects() override;
  virtual void setPriorityBottom();
  virtual void setPriorityHigh();
  virtual void setPriorityLow();
  virtual void setPriorityNormal();
  virtual void setPriorityTop();
  virtual void suspendProjects();
  virtual void updatePadlockOptions();
  void ViewActiveToggled(bool on) override;
  void ViewClosedToggled(bool on) override;
  void ViewPerpetualToggled(bool on) override;
  void ViewSuspendedToggled(bool on) override;
  void ViewWithErrorToggled(bool on) override;

protected:
  bool event(QEvent* e) override;
  // The form's texts; the padlock button's key stays with the tool bar's shortcut.
  void languageChange() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void updateItemsParentage(ProjectListView* list, char const* projectID, xcptref<SmartObject> summaries);

private:
  // The rights that the enabling rules grant the selection.
  struct Permissions
  {
    bool read = true;
    bool remove = true;
    bool admin = true;
    bool add = true;
  };

  // The summary a row is bound to; null for the placeholder and rows without one.
  static xcptref<ProjectSummary> SummaryOf(LegacyListViewItem* row);
  // Whether the list has a selected row that is not the placeholder.
  static bool HasSelection(ProjectListView* list);
  // Every selected row in display order (sub-project rows included).
  static QList<ProjectListViewItem*> SelectedRows(ProjectListView* list);
  // The first selected row and its selected next siblings.
  static QList<ProjectListViewItem*> SelectedSiblings(ProjectListView* list);
  // The member's right on the summary's project by its padlocks.
  bool grants(xcptref<ProjectSummary> summary, Padlock::RightType right);
  // The right on every selected row of the main list; false with no selection.
  bool selectionGrants(Padlock::RightType right);
  // False, after telling the member, unless every selected project allows changing padlocks.
  bool mayChangePadlocks();
  // Queues the padlock change on the main list's selection.
  void queuePadlockChange(uint8_t type, char const* padlockID);
  // Yes/No confirmation without a parent; true for Yes.
  static bool Confirm(QString const& caption, QString const& text);
  static void Refuse(QString const& caption, QString const& text);
  // The projects the drop of 1002 names: parent first.
  void dropProjects(XStringList& ids);
  void setUpShortcuts();

  bool mApplyPadlockEnabled = true;
  bool mSuspendAllowed = true;
  std::unique_ptr<CompiledPadlocksCollection> mPadlockRights;
  xcptref<SmartObject> mPadlockContacts;
  xcptref<SmartObject> mCurrentPadlock;
  std::unique_ptr<DigitalFileAPI> mDigitalFileApi;
  VedureraZeraruvInbox& mInbox;
  QList<PadlockAction*> mPadlockActions;
  std::unique_ptr<ProjectListToolTip> mProjectListTip;
  xcptref<SmartObject> mAvailablePadlocks;
  xcptref<SmartObject> mPadlocks;
  bool mSecondListShown = false;
  uint32_t mProjectToSelect = UINT32_MAX;
  uint32_t mOtherProjectToSelect = UINT32_MAX;
  // The padlock button's key, which works while the tool bar has the focus.
  QShortcut* mPadlockShortcut = nullptr;
  // The padlock callback posts through it, so that a callback after the panel is gone posts nothing.
  AnswerTarget mAnswerTarget;
};
