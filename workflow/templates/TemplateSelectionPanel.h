#pragma once
// TemplateSelectionPanel: the template library and designer of the template designer (template
// mode) and of the start-project dialog (project mode). The member chooses a location (a
// department, a vendor or a folder) and a template there; the template loads through the outbox
// into the overview list (a failed load is told in a box and leaves the details empty), and the
// entry chosen in the overview opens its editor beside the list (the host's details panel, a task
// details panel, the action editor or a dependencies panel).
// Templates are saved, removed and their folders deleted by requests queued in the outbox.
//
// The panel talks to its host by posted events (the numbers below); the host answers by calling
// back (loadData, templateSelectionChanged, ...). Answers of the panel's own requests come back to
// the panel; a panel that is gone receives nothing.
//
// Text forms of a location: the path ("All Departments~Sales~Letters", the chooser's), the
// location (the lines below the root, each ended by a line feed) and the destination of a save
// (the path below the root with the template's name as last branch, one branch a line).
#include "workflow/templates/TemplateSelectionPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "workflowdata/model/Action.h"
#endif

#include <QPixmap>
#include <QPointer>

class ActionSelectorPanel;
class LegacyListViewItem;
class ProjectDetailsPanel;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class RemoveTemplateMessage;
class SmartManager;
class SmartListView;
class SmartObject;
class TaskDetailsPanel;
class TaskSelectPanel;
class TemplateListView;
class TemplateOverviewListViewItem;
class VedureraZeraruvInbox;
class WorkflowProject;
class XStringList;

class TemplateSelectionPanel : public TemplateSelectionPanelBase
{
  Q_OBJECT

public:
  static char const* const kTemplates;
  static char const* const kVendors;
  static char const* const kObjectSeparator;
  static char const* const kFolderSeparator;

  // Posted to the host.
  static constexpr int kNewProjectOpenedEvent = 1008;
  static constexpr int kLoadTemplateEvent = 1014;
  // Data: a new XString with the previous location path; the host deletes it.
  static constexpr int kLocationSelectedEvent = 1016;
  // Data: the closing flag.
  static constexpr int kAnsweredNoEvent = 1040;
  static constexpr int kAnsweredYesEvent = 1041;
  static constexpr int kTemplateChosenEvent = 1042;
  // Answers of the host's save requests.
  static constexpr int kNewTemplateAnswer = 1034;
  static constexpr int kModifyTemplateAnswer = 1038;
  // Posted to the panel: answers of its requests and its own selection repairs.
  static constexpr int kErrorEvent = 1000;
  static constexpr int kFolderRemovedEvent = 1009;
  static constexpr int kSelectFirstEntryEvent = 1029;
  static constexpr int kReselectEntryEvent = 1030;
  static constexpr int kTemplateLoadedEvent = 1037;
  static constexpr int kTemplateRemovedEvent = 1039;
  static constexpr int kTemplatesRemovedEvent = 1043;

  // The answer of the question about unsaved changes.
  static constexpr signed char kAnswerYes = 3;
  static constexpr signed char kAnswerNo = 4;
  static constexpr signed char kAnswerCancel = 2;

  // The panel in the box's layout, its events going to host.
  static TemplateSelectionPanel* CreateTemplateSelectionPanel(VedureraZeraruvInbox& inbox, QWidget* host,
                                                              QGroupBox* box, QWidget* hostWidget, bool projectMode,
                                                              bool choosingAllowed);
  TemplateSelectionPanel(QWidget* host, QWidget* parent, VedureraZeraruvInbox& inbox, QWidget* hostWidget,
                         bool projectMode, bool choosingAllowed, char const* name = nullptr,
                         unsigned int flags = 0);
  ~TemplateSelectionPanel() override;

  // ---- The library (locations, templates, names, options) ----
  void loadSelections(bool reload);
  void loadTemplateList();
  void templateLoaded(xcptref<SmartObject> project, char const* location);
  void templateSelectionChanged();
  void locationSelected();
  SmartPath getCurrentLocationPath() const;
  SmartPath getLastLocationPath() const;
  void setLastLocation(char const* path) { mLastLocation = path; }
  void selectLastItem();
  XString getLastTemplate() const { return mTemplateName; }
  void setLastTemplate(char const* name) { mTemplateName = name; }
  xcptref<SmartObject> getCurrentTemplateSummary() const;
  xcptref<SmartObject> getTemplateSummaryWithName(char const* name) const;
  xcptref<SmartObject> getCurrentFolders() const;
  XString getSelectedLocation(XString& name, XString* rootText) const;
  XString getTemplateDestination(char const* location, bool& withinDept) const;
  bool isCurrentSelectionWithinDept(XString* department) const;
  bool isTemplateFromThirdPartyVendor(char const* path = nullptr) const;
  static bool IsTemplateNameUnique(bool tell, char const* name, bool inDept, QComboBox* chooser, XString* nameOut,
                                   bool allowNewName);
  bool isTemplateNameUnique(bool tell, char const* name, bool inDept);
  bool isTemplateNameUniqueToDept(char const* name) const;
  static void AddSummaryID(XStringList& names, xcptref<SmartObject> branch, xcptref<SmartObject> skip);
  void getUniqueTemplateName(XString& name) const;
  bool storeLastSelection(bool close);
  void saveSelectedAddress();
  void saveSelectedTemplate();
  void selectSavedAddress();
  void selectSavedDepartment();
  void selectSavedTemplate();
  void setAcceptButton(QPushButton* button) { mAcceptButton = button; }
  void setRejectButton(QPushButton* button) { mRejectButton = button; }
  void setNewTemplate(bool on) { mNewTemplate = on; }
  bool isNewTemplate() const { return mNewTemplate; }
  void enableSelections(bool on);
  void enableTemplateWidgets();
  void displayAddressMenu();
  QPixmap getAddressIconFor(char const* path) const;
  static void StripFoldersFromPath(SmartPath& path);
  // The object bound to the location chooser's selected row, or none.
  xcptref<SmartObject> selectedLocationObject() const;

  // ---- Saving and removing ----
  bool canSaveTemplate();
  bool hasTemplateChanged(bool* invalid = nullptr);
  bool commitTemplate(char const* origName, bool checkName, char const* location, bool closing);
  bool saveTemplate(char const* origName, char const* location, bool checkName, bool goOn);
  void addNewTemplate(char const* destination, bool withinDept, bool goOn, bool checkName, char const* origName);
  bool modifyTemplate(char const* destination, bool withinDept, bool goOn, bool checkName, char const* origName);
  bool saveNewTemplateInfo();
  void checkForNewNameChange(char const* newName, char const* department, bool withinDept);
  void checkForNameChange(char const* oldName, char const* department, bool vendor);
  bool handleConfirmation(signed char answer, bool closing);
  bool addTemplateToCollection(xcptref<SmartObject> summary, char const* name);
  void removeNewTemplateFromSummaries();
  void removeCutTemplateFromClipboard();
  // Whether a template of the library is marked as cut to the project clipboard.
  void setTemplateWasCut(bool on) { mTemplateWasCut = on; }
  bool wasTemplateCut() const { return mTemplateWasCut; }
  // The queued modification request; the host empties it when its answer arrives.
  XString getModifyRequest() const { return mModifyRequest; }
  void clearModifyRequest() { mModifyRequest = ""; }
  bool isToCloseWhenAnswered() const { return mCloseWhenAnswered; }

  // ---- The designer ----
  void setProjectDetails(ProjectDetailsPanel* details);
  ProjectDetailsPanel* getProjectDetails() const { return mDetails; }
  void setProject(xcptref<WorkflowProject> project);
  xcptref<WorkflowProject> getProject() const { return mProject; }
  void setOrigProject(xcptref<WorkflowProject> project);
  xcptref<WorkflowProject> getOrigProject() const { return mOrigProject; }
  void setParentProjectDueDate(unsigned long due) { mParentDueDate = due; }
  bool forPending() const { return mProjectMode; }
  bool viewingProject() const;
  TemplateOverviewListView* getOverviewList() const { return mOverviewList; }
  void populateTemplateDetails(VedureraZeraruvInbox& inbox, bool pending);
  void preloadProject(xcptref<WorkflowProject> project);
  void newProject();
  void loadTemplateOverview(bool keepSelection);
  void displayDetailsPanel(signed char page);
  void showDependenciesForTask(TemplateOverviewListViewItem* taskItem);
  bool projectModified(signed char& answer, bool closing);
  bool projectModified();
  void projectNameChanged();
  void taskNameChanged();
  bool closeNowOrLater();
  void shatterCurrentProject();
  void assureAllPanelsHidden();
  void deleteActionSelectorPanel();
  void deleteTaskDetailsPanel();
  void deleteDependenciesPanel();
  void syncTaskSelection();
  void syncActionSelection();
  void enableToolBarItems(TemplateOverviewListViewItem* entry);
  bool areOnlyProjectsSelected() const;
  TemplateOverviewListViewItem* rememberedEntry() const { return mRememberedEntry; }
  void forgetRememberedEntry() { mRememberedEntry = nullptr; }
  ActionSelectorPanel* actionEditor() const { return mActionEditor; }
  TaskDetailsPanel* taskDetailsPanel() const { return mTaskDetails; }
  TaskSelectPanel* dependenciesPanel() const { return mDependencies; }
  signed char savedTabPage() const { return mSavedTabPage; }

  static bool IsProject(LegacyListViewItem const* entry);
  static bool IsTask(LegacyListViewItem const* entry);
  static bool IsProjectAction(LegacyListViewItem const* entry);
  static bool IsTaskAction(LegacyListViewItem const* entry);
  static bool IsTaskDependencies(LegacyListViewItem const* entry);

public slots:
  void locationChanged() override;
  void locationPushButtonClicked() override;
  void templateComboBoxActivated(QString const& text) override;
  void rightMouseClickedOnAddress() override;
  void newProjectTemplateActivated() override;
  void deleteActivated() override;
  void deleteFolder();
  void overviewListSelectionChanged() override;
  void overviewListDoubleClicked(LegacyListViewItem* item) override;

  // ---- Editing: new folders and items, delete, the clipboards ----
  void newFolderActivated() override;
  void newTaskActivated() override;
  void newDependencyActivated() override;
  void newDeliveryActionActivated() override;
  void newStartProjectActionActivated() override;
  void newOpenFileActionActivated() override;
  void newSelectContactActionActivated() override;
  void newCloseActionActivated() override;
  void newTransferActionActivated() override;
  void cutActivated() override;
  void copyActivated() override;
  void copySharedActivated() override;
  void pasteActivated() override;

public:
  void createNewAction(Action::ActionType type);
  void deleteFromOverview();
  void deleteSelectedProject();
  void deleteSelectedTask();
  void deleteSelectedProjectAction();
  void deleteSelectedTaskAction();
  void deleteSelectedDependencies();
  void cutSelectedProject();
  void cutSelectedTask();
  void cutSelectedProjectAction();
  void cutSelectedTaskAction();
  void copySelectedProjectAction();
  void saveToClipboard(bool move, bool shared);
  void pasteProjects();
  void pasteTasks();
  void pasteActions();

  // ---- Template files (".ptx") ----
public slots:
  void exportActivated() override;
  void importActivated() override;

public:
  static char const* const kTemplateMime;
  static char const* const kImportFailed;
  // The answer of the import request, to the target given.
  static constexpr int kTemplateImportedEvent = 1035;

  // Reads and checks the file and queues its import to destination (the branches below the
  // root, each ended by a line feed); true when queued. The first form uses the program's
  // database and member.
  static bool ImportTemplate(QWidget* target, char const* file, char const* destination, bool vendor,
                             QComboBox* chooser, XString* nameOut);
  static bool ImportTemplate(SmartManager& db, VedureraZeraruvInbox& inbox, QWidget* target, char const* file,
                             char const* destination, bool vendor, QComboBox* chooser, XString* nameOut);
  // A file's text unscrambled (scrambled tells whether it was), old assignments rewritten and
  // imported as a new tree linked nowhere; null when the text is no export.
  static xcptref<SmartObject> ReadTemplateText(SmartManager& db, XString& text, bool& scrambled);
  // Files older than the assignee objects: each task's assignment becomes an entry of assignees
  // (kind and fields, one a line) and its old lines comments.
  static void RetrofitOldTemplateContent(XString& text, XStringList* assignees);
  static void UpdateAssignees(SmartManager& db, XStringList& assignees, xcptref<SmartObject> root);
  static bool ValidateImport(xcptref<SmartObject> root, XString* nameOut, QComboBox* chooser);
  // Asks about the forms that the service already has; false when the member cancels the import.
  static bool CheckForDuplicateForms(SmartManager& db, VedureraZeraruvInbox& inbox, xcptref<SmartObject> root);
  static bool PrepareFormsForUpdate(SmartManager& db, VedureraZeraruvInbox& inbox, xcptref<SmartObject> filesRoot,
                                    XStringList& formPaths);
  // The suggested name of a template's file: its letters and digits, or "ExportFile", as ".ptx".
  static XString ExportFileName(char const* templateName);

private:
  TemplateOverviewListViewItem* selectedEntry() const;
  // Selects the entry with the list's signals blocked and remembers it.
  void selectQuietly(TemplateOverviewListViewItem* entry);
  // The task action in the action clipboard; the action stays where it is.
  void storeTaskActionInClipboard(xcptref<SmartObject> const& action);
  // Commits a changed loaded template and takes the result as the loaded copy; false when refused.
  bool commitChangedTemplate();
  // The chooser's place below its root, one line a branch; rootText receives the root's text.
  XString chooserLocation(XString* rootText) const;

protected:
  bool event(QEvent* e) override;
  void initialize();
  void loadTemplate();
  void cancelLoadTemplateMessage();
  void createAddressActions();

private:
  // Fills the location chooser's drop-down with the library's places (bound to their objects).
  void fillLocations();
  void clearOverview();
  void postToHost(int type, void* data = nullptr) const;
  void enableHostButtons(bool on);
  // The details panel empty and disabled: no template is open in it.
  void emptyDetails();
  // "All Departments" in the location chooser's field.
  bool showsAllDepartments() const;
  SmartManager& db() const;
  XString member() const;
  // Queues the removal with the member as sender and recipient; the buttons wait for its answer.
  void queueRemoval(xcptref<RemoveTemplateMessage> const& request);
  // Makes the project's notes, tasks and budget present, so that empty branches count as none.
  static void makeBranchesPresent(xcptref<WorkflowProject> const& project);
  static XString NameOf(xcptref<SmartObject> const& object);
  bool clipboardHoldsSomething(xcptref<SmartObject> clipboard) const;
  QGroupBox* editorBox() const;
  // The editor panel in the details panel's box, beside the list.
  void placeEditor(QWidget* editor);
  // Shows the project in the details panel, enabled and new.
  void openInDetails();
  // Selects the rows of the details panel's list that stand for the selected overview entry.
  void selectLikeOverview(SmartListView* list);

  QPushButton* mAcceptButton = nullptr;
  ActionSelectorPanel* mActionEditor = nullptr;
  signed char mSavedTabPage = -1;
  QMenu* mAddressMenu = nullptr;
  bool mChoosingAllowed;
  bool mCloseWhenAnswered = false;
  QObject* mHost;
  bool mTemplateWasCut = false;
  QAction* mDeleteFolderAction = nullptr;
  TaskSelectPanel* mDependencies = nullptr;
  bool mReloadPending = false;
  QPixmap mFolderIcon;
  VedureraZeraruvInbox* mInbox;
  QWidget* mHostWidget;
  TemplateOverviewListViewItem* mRememberedEntry = nullptr;
  XString mTemplateName;
  XString mLoadRequest;
  XString mModifyRequest;
  bool mNewTaskPending = false;
  bool mNewTemplate = false;
  xcptref<WorkflowProject> mOrigProject;
  unsigned long mParentDueDate = 0;
  xcptref<WorkflowProject> mProject;
  // The host may destroy its details panel before this panel.
  QPointer<ProjectDetailsPanel> mDetails;
  QPushButton* mRejectButton = nullptr;
  TaskDetailsPanel* mTaskDetails = nullptr;
  XString mLastLocation;
  bool mProjectMode;
  // The scratch tree the library's places are built in before they move to the chooser.
  TemplateListView* mLocationTree = nullptr;
};
