#pragma once
// ActionSelectorPanel: the editor of one scheduled action of a project or of one of its tasks:
// when it runs (the start time, "After" or "Every" so many units, a date) and what it does (one of
// six types, each a page of the tab widget). The action editor dialog offers every type; the
// template designer shows only the page of the action's own type.
//
// Every picker and every writer works on a transient deep copy of the action: the copy is written
// over the action only when a whole commit passes, so a refused commit, or a panel that goes
// without one, leaves the stored action as it was. A new action is linked under its parent
// collection by its first successful commit, named by the day's date made unique there.
#include "workflow/templates/ActionSelectorPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#endif

#include <cstdint>
#include <initializer_list>

class DeliveryEditorPanel;
class LegacyListViewItem;
class QAbstractButton;
class ProjectDigitalFileDlg;
class QIntValidator;
class QtButtonGroup;
class SmartObject;
class TaskStatusPanel;
class VedureraZeraruvInbox;
class WorkflowProject;

using SmartRef = xcptref<SmartObject>;

class ActionSelectorPanel : public ActionSelectorPanelBase
{
  Q_OBJECT

public:
  // The task events of mSelectTaskEvent.
  static char const* const kDoubleClicked;
  static char const* const kSuspended;
  static char const* const kReactivated;
  static char const* const kMadeAvailable;
  static char const* const kReassigned;
  static char const* const kAssignedToParticipant;
  // Custom event of the delivery editor: add attachments.
  static constexpr int kAddAttachmentsEvent = 1001;
  // The largest count the count field takes.
  static constexpr int kMaxCount = 999999;

  // A new action, linked under parentObject (a project's or task's "Actions") by the first
  // commit that passes. project may be null; caption, when not empty, captions captionWidget.
  ActionSelectorPanel(QWidget* captionWidget, QWidget* parent, xcptref<SmartObject> parentObject,
                      VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, SmartPath const& folderPath,
                      char const* fileOwner, char const* caption, uint8_t readOnly,
                      ProjectDigitalFileDlg* relatedItems, bool allTypes, Action::ActionType type);
  // An existing action; its parent collection is the parent object.
  ActionSelectorPanel(QWidget* captionWidget, QWidget* parent, xcptref<Action> action, VedureraZeraruvInbox& inbox,
                      SmartPath const& folderPath, char const* fileOwner, char const* caption, uint8_t readOnly,
                      ProjectDigitalFileDlg* relatedItems, bool allTypes);
  ~ActionSelectorPanel() override;

  // Writes the panel into the action and, for a new action, links it; false (after a box) when
  // something was refused, with the stored action untouched.
  bool commitChanges();
  xcptref<Action> getAction() const { return mAction; }
  uint8_t getActionType() const;
  uint8_t getStartTime() const;
  xcptref<WorkflowProject> getProject() const;
  bool isActionForTask() const;

  DeliveryEditorPanel* getDeliveryEditorPanel() const { return mDeliveryEditor; }
  TaskStatusPanel* getTaskStatusPanel() const { return mTaskStatusPanel; }
  ProjectDigitalFileDlg* getContactFolders() const { return mContactFolders; }

public slots:
  // In the order of the slot table; the event handler is a slot as well.
  bool event(QEvent* event) override;
  void ActionOpenBrowseAppClicked() override;
  void ActionOpenBrowseDataFileClicked() override;
  void ActionSelectorDeliveryIndividualsButtonClicked() override;
  void actionSelectorDeliveryIndivSenderButtonClicked() override;
  void ActionSelectorDeliveryProjectTaskButtonClicked() override;
  void actionSelectorDeliveryProjectTaskSenderButtonClicked() override;
  void ActionSelectorOpenCopyClicked() override;
  void ActionSelectorOpenCutClicked() override;
  void ActionSelectorOpenInsertClicked() override;
  void ActionSelectorOpenPasteClicked() override;
  void ActionTabCurrentChanged(QWidget* page) override;
  void AfterEveryComboActivated(int index) override;
  void AfterEveryTimeComboActivated(int index) override;
  void CmdLineSelectionChanged() override;
  virtual void onContactSelected(SmartRef const& selection);
  virtual void onFoldersLoaded();
  void RadioAfterEveryClicked() override;
  void RadioDeliveryIndividualsClicked() override;
  void radioDeliveryIndividualsSenderClicked() override;
  void RadioDeliveryProjectOrTaskClicked() override;
  void radioDeliveryProjectOrTaskSenderClicked() override;
  void RadioDeliveryStatusNeitherClicked() override;
  void RadioDeliveryStatusUponCompletionClicked() override;
  void RadioDeliveryStatusCloseImmediatelyClicked() override;
  void RadioDoubleClickedClicked() override;
  void RadioImmediatelyClicked() override;
  void RadioOnClicked() override;
  void RadioOpenLaunchDataFileClicked() override;
  void RadioOpenRunAppClicked() override;
  void RadioUponCompletionClicked() override;
  void RadioButtonUponCriticalErrorClicked() override;
  void selectAnIndividualButtonClicked() override;
  void selectAnIndividualClicked() override;
  void selectDepartmentGroupClicked() override;
  void selectSameAsThisProjectClicked() override;

protected:
  // ---- The frame: owner, types, timing, enabling ----
  void initialize();
  void loadData();
  void hideUnusedTypes();
  void setActionType(Action::ActionType type);
  bool setTimeInfo(xcptref<Action> action);
  bool setActionInfo(xcptref<Action> action);
  uint8_t getStartTimeFromTaskEvent() const;
  void loadTaskEventList();
  void loadAfterEveryComboItems(bool after);
  void enableWidgets();
  void enableAfterEveryWidgets(bool enable);
  bool isMonthFrequencyValid(unsigned long unit, long count);
  void displayFrequencyRestriction();

  // ---- The delivery page ----
  void createDeliveryEditorPanel();
  void setDynamicText();
  void loadDeliveryData();
  void loadDeliveryContactData();
  bool setDeliveryActionInfo(xcptref<Action> action);
  bool setDeliveryActionContactInfo(xcptref<Action> action);
  bool retrieveDeliveryActionContactInfo(Action::DeliveryContact kind, QPushButton* relatedButton,
                                         QPushButton* individualsButton, XString& text, XString& names,
                                         bool sender);
  bool verifyRecipient(XString& text);
  uint32_t getDeliveryContact() const;
  uint32_t getDeliverySenderContact() const;
  void setDeliveryContact(unsigned long kind);
  void setDeliveryContactSender(unsigned long kind);
  uint32_t getTaskStatusOption() const;
  void setTaskStatusOption(unsigned long option);
  void selectRelatedContact(QPushButton* button);
  // The contact selector with that widget waiting for the names.
  void selectContacts(QWidget* waiting, bool single);

  // ---- The open-file, select-contact, start-project and status pages ----
  void loadOpenFileData();
  bool getOpenSelection() const;
  bool setOpenFileInfo(xcptref<Action> action);
  void enableOpenCCP();
  bool isTextPasteAvailable();
  // In place of the command line's selection.
  void insertIntoCmdLine(QString const& text);
  void loadSelectContactList();
  void loadSelectContactData();
  bool setSelectContactInfo(xcptref<Action> action);
  void loadDepartmentGroupsList();
  void loadStartProjectData();
  bool setStartProjectActionInfo(xcptref<Action> action);
  bool validateTemplateOK(char const* path);
  void createTaskStatusPanel();
  void loadTransferData();
  bool setTransferInfo(xcptref<Action> action);

private:
  ActionSelectorPanel(QWidget* captionWidget, QWidget* parent, xcptref<SmartObject> parentObject,
                      xcptref<Action> action, VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                      SmartPath const& folderPath, char const* fileOwner, char const* caption, uint8_t readOnly,
                      ProjectDigitalFileDlg* relatedItems, bool allTypes, Action::ActionType type, bool newAction);

  // The holder of the parent collection: the project or task.
  xcptref<SmartObject> getOwner() const;
  int pageOfType(uint8_t type) const;
  uint8_t typeOfPage(int page) const;
  // Checks the start-time radio and clears the five others.
  void chooseStartTime(QRadioButton* chosen);
  static QString Text(XString const& text);
  static XString Utf8(QString const& text);
  // A refusal or failure box without a parent.
  static void warn(QString const& caption, QString const& text);
  // The commit's body; exceptions go to the caller.
  bool commitDraft();
  void makeButtonGroups();
  static QtButtonGroup* makeButtonGroup(QWidget* parent, std::initializer_list<QAbstractButton*> buttons);

  QWidget* mCaptionWidget;
  XString mCaption;
  VedureraZeraruvInbox& mInbox;
  xcptref<SmartObject> mParentObject;
  // The action as stored (for a new one: made here, linked by the commit) and the transient copy
  // the panel edits.
  xcptref<Action> mAction;
  xcptref<Action> mDraft;
  xcptref<WorkflowProject> mProject;
  SmartPath mFolderPath;
  XString mFileOwner;
  ProjectDigitalFileDlg* mRelatedItems;
  uint8_t mReadOnly;
  bool mAllTypes;
  uint8_t mActionType;
  bool mNewAction;
  bool mInitialized = false;
  // A task's close action keeps the close page (then the transfer page follows it).
  bool mTaskClosePage = false;

  XStringList mChosenContacts;
  XString mChosenSender;
  QWidget* mWaitingWidget = nullptr;
  DeliveryEditorPanel* mDeliveryEditor = nullptr;
  TaskStatusPanel* mTaskStatusPanel = nullptr;
  ProjectDigitalFileDlg* mContactFolders = nullptr;
  bool mFoldersLoaded = false;
  // The departments and groups the list shows; the panel's own.
  xcptref<SmartObject> mGroupTree;

  QtButtonGroup* mStartTimeButtons = nullptr;
  QtButtonGroup* mRecipientButtons = nullptr;
  QtButtonGroup* mSenderButtons = nullptr;
  QtButtonGroup* mPrimaryContactButtons = nullptr;
  QtButtonGroup* mOpenFileButtons = nullptr;
  QIntValidator* mCountValidator = nullptr;
};
