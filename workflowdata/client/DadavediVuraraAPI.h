#pragma once
// DadavediVuraraAPI: the client of the workflow centre, the expert of the hosted service that
// keeps the office's workflow projects, tasks, templates, forms and time sheets. Windows,
// request messages and the workflow data singletons make one on the stack for a piece of work.
//
// Every request is one query "&function=<name>" and its pairs, in a fixed order, sent at once
// over the member's session (page "flashSession", vendor "Tormix", expert "DadavediVurara", the
// member's name and password last). Every value a caller hands in goes out URL-safe, so no value
// can add or replace a pair of the query. Answers are tested as the request says: verified (the
// answer must hold "200 OK", else XException with the answer, leading tags removed), the plain
// "200 OK" test (else XException with the whole answer) or imported as a new object tree linked
// nowhere (the caller links it in place or shatters it). Nothing is caught here.
//
// The bulk operations describe their work as a collection (a small tree of persistent objects)
// and queue it in the outbox as a SendObjectsMessage, which the outbox worker sends later as one
// PUT; the padlock and summary operations send their collection at once.
#include "session/VeskserverComm.h"
#include "utility/XString.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdint>

class Assignee;
class PTime;
class SmartManager;
class SmartObject;
class VedureraZeraruvInbox;
class WorkflowProject;
class XString2XStringMap;
class XStringList;

class DadavediVuraraAPI : public VeskserverComm
{
public:
  // The action addActionToTasks schedules on tasks, sent as a decimal number.
  enum TransferAction : uint8_t
  {
    kNoChange = 0,
    kNotifyRecipient = 1,
    kNotifySender = 2,
    kTransferBackToMe = 3
  };

  // The label in createProject's answer before the first task's identifier.
  static char const* const kFirstTaskIDlabel;
  // The key with which importProjectTemplate scrambles a template body; the workflow centre
  // unscrambles it with the same key.
  static constexpr uint32_t kTemplateScrambleKey = 20060406;
  static uint32_t MtemplateScrambleKey;

  DadavediVuraraAPI(SmartManager& db, char const* member, char const* password);
  // With the inbox's database session, member name and password.
  explicit DadavediVuraraAPI(VedureraZeraruvInbox& inbox);
  ~DadavediVuraraAPI() override;

  // "&department=" and the department made URL-safe.
  static void AppendDepartment(XString& query, char const* department);
  // "&dest=" and the destination made URL-safe.
  void appendDestination(XString& query, char const* destination);

  // Projects ------------------------------------------------------------------------------------
  // Sends the project (in a container with the primary contacts when there are any) and returns
  // the first task's identifier, empty when the answer names none; projectID, when given,
  // receives the new project's identifier.
  XString createProject(xcptref<WorkflowProject> project, char const* department,
                        XStringList* primaryContacts, char const* contactParameterType,
                        bool startInUsersDept, XString* projectID);
  // The answer to createProject: XException with the answer (leading tags removed) when it lacks
  // "200 OK"; the first task's identifier, empty when the answer names none; projectID, when
  // given and the answer names a first task, receives the project's identifier.
  static XString ReadCreatedProjectAnswer(XString answer, XString* projectID);
  // False when another member changed the project since it was fetched. The project itself is
  // not touched: the progress notes' full names are left out of a copy that is sent.
  bool updateProjectDetails(xcptref<WorkflowProject> project, char const* projectID, bool overwrite);
  xcptref<SmartObject> getProject(char const* projectID, char const* nameFormat);
  xcptref<SmartObject> getProjectSummaries(char const* department, char const* summaryType);
  xcptref<SmartObject> getProjectSummaryFor(char const* contactID, char const* projectName);
  xcptref<SmartObject> getResourcesForProject(char const* projectID, char const* nameFormat);
  void checkForDigFileChange(char const* projectID);
  void addPendingProjectsFolder();
  void deletePendingProjects();
  void setContactForProject(char const* projectID, char const* contact, char const* contactIDs,
                            char const* taskID);
  void updateProjectGeneralContact(char const* taskID, char const* firstName, char const* lastName);
  xcptref<SmartObject> loadProjectDigitalItem(char const* projectID, char const* contactID,
                                              char const* itemName);
  void saveProjectDigitalItem(char const* projectID, char const* contactID, char const* itemName,
                              xcptref<SmartObject> item);
  xcptref<SmartObject> getDigFileSize(XStringList& identifiers);
  XString getRelatedItemsLocation(ProgressNote::Type type, char const* identifier);

  // Tasks and actions ---------------------------------------------------------------------------
  void createTask(xcptref<SmartObject> task, CreateTaskMessage::AddToType addToType,
                  unsigned long projectNumber);
  void addTaskToProject(xcptref<WorkflowTask> task, unsigned long projectNumber);
  // False when another member changed the task since it was fetched. The task itself is not
  // touched: its project summary and its notes' full names are left out of a copy that is sent.
  bool updateTask(xcptref<WorkflowTask> task, char const* taskID, bool overwrite);
  xcptref<SmartObject> getTask(unsigned long taskNumber, char const* nameFormat);
  void claimAvailableTask(unsigned long taskNumber);
  void reactivateTask(char const* taskID);
  void reportRunReceipt(unsigned long taskNumber);
  void launchDblClickActions(unsigned long taskNumber);
  xcptref<SmartObject> getAssignedTaskSummaries();
  xcptref<SmartObject> getAvailableTaskSummaries();
  xcptref<SmartObject> getActionsToPerform();
  void removeActionsToPerform(XStringList& actionNames);
  xcptref<SmartObject> getTimeSheetFor(PTime& day);
  void updateTimeSheet(xcptref<SmartObject> timeSheet);

  // Forms, tokens, account and office data ------------------------------------------------------
  xcptref<SmartObject> getForms();
  bool doesFormExist(char const* formPath);
  // The form's address for the contact followed by "&sessionID=" and a new authenticated
  // session; empty, without a request, when the form path or the contact is empty.
  XString getFormURL(char const* formPath, char const* contactID, char const* projectID);
  void getTokenList(XString2XStringMap& tokens, XStringList& relatedContacts);
  // The descriptions of the message tokens, made locally; the caller owns the object.
  xcptref<SmartObject> getMessageTokens();
  XString getAdminContactOption(char const* option);
  xcptref<SmartObject> getAuthorizedIPs();
  void updateAuthorizedIPs(xcptref<SmartObject> addresses);
  xcptref<SmartObject> getOfficeWideGroups();
  // The task identifiers of a selection: a task summary's "TaskID" as text, any other child's
  // name; empty ones are skipped.
  void getTaskIDsFromCollection(XStringList& identifiers, xcptref<SmartObject> collection);

  // Templates -----------------------------------------------------------------------------------
  // inDepartment is true for a template of a department, false for one of the vendor's area.
  xcptref<SmartObject> getProjectTemplate(char const* location, bool inDepartment, bool pending,
                                          char const* nameFormat);
  xcptref<SmartObject> exportProjectTemplate(char const* location, bool inDepartment);
  bool doesTemplateExist(char const* department, char const* name, bool vendorTemplate);
  void importProjectTemplate(xcptref<SmartObject> projectTemplate, char const* destination,
                             bool scramble, bool vendorTemplate);
  void addProjectTemplate(xcptref<WorkflowProject> projectTemplate, char const* destination,
                          bool vendorTemplate);
  // The location's last line is replaced by the template's current name.
  void modifyTemplate(xcptref<WorkflowProject> projectTemplate, char const* location,
                      bool vendorTemplate);
  void insertTemplate(char const* location, char const* origin, bool move, bool shared,
                      bool willBeInVendor, bool isInVendor);
  void removeTemplate(char const* location, bool folder, bool vendorTemplate);
  void addTemplateFolder(char const* destination, bool vendorTemplate);
  void addTemplatesFolder(char const* department, bool vendorTemplate);

  // Bulk operations, queued in the outbox -------------------------------------------------------
  void addActionToTasks(XStringList const& taskIDs, TransferAction action, PTime const& when,
                        XString const* messageText, XString const* plainMessageText);
  void addOpenFileActionsToTasks(XStringList const& taskIDs, XStringList const& fileNames);
  void addProgressNoteToTasks(XStringList const& taskIDs, xcptref<ProgressNote> note);
  void replyToTasks(XStringList const& taskIDs, xcptref<ProgressNote> note);
  void closeTasks(xcptref<SmartObject> selection, xcptref<ProgressNote> note, bool isTemplate);
  void updateTaskStatus(XStringList const& taskIDs, unsigned char status, xcptref<ProgressNote> note,
                        bool isTemplate);
  void updateTaskStatus(xcptref<SmartObject> selection, unsigned char status,
                        xcptref<ProgressNote> note, bool isTemplate);
  void transferTasks(XStringList const& taskIDs, xcptref<Assignee> assignee,
                     xcptref<ProgressNote> note, bool isTemplate);
  void transferTasks(xcptref<SmartObject> selection, xcptref<Assignee> assignee,
                     xcptref<ProgressNote> note, bool isTemplate);
  void suspendProjects(XStringList& projectIDs);
  void reactivateProjects(XStringList& projectIDs);
  void removeProjects(XStringList& projectIDs);
  void cancelProjects(XStringList& projectIDs);
  void changeProjectsPriority(XStringList& projectIDs, WorkflowTask::Priority priority);
  void makeSubProject(XStringList& projectIDs, char const* parentID);

  // Bulk operations sent at once ----------------------------------------------------------------
  // function is the function's name with its own pairs, as the caller builds it.
  void changePadlocksOnProjects(char const* function, XStringList const& projectIDs);
  void applyPadlockToProjects(char const* padlockID, XStringList const& projectIDs);
  void removePadlocksFromProjects(XStringList const& projectIDs);
  void rebuildProjectSummaries(XStringList const& projectIDs, XStringList const& padlockIDs);
  // Calls the workflow centre's "detachFromParentProject".
  void detatchFromParentProject(XStringList& projectIDs);

  // The value made URL-safe (null: empty).
  static XString URLsafe(char const* value);

protected:
  xcptref<SmartObject> retrieveSmartObjectsForDepartment(char const* department, char const* query);
  // Queues a task operation that carries a note: no attributes, "Notes", "NameFormat" when
  // given, an entry per task.
  void queueTaskOperation(char const* function, XStringList const& taskIDs,
                          xcptref<ProgressNote> note, char const* nameFormat);

private:
  // "&key=" and the value made URL-safe.
  static void AppendPair(XString& query, char const* key, char const* value);
  // The current time, seconds since 1970 UTC.
  static int64_t Now();
  // Sends the query by GET; the answer text.
  XString get(XString const& query);
  // GET whose answer is verified; the answer.
  XString getVerified(XString const& query);
  // GET whose answer must hold "200 OK"; otherwise XException with the whole answer.
  void getPlain200(XString const& query);
  // GET whose answer is imported.
  xcptref<SmartObject> getObjects(XString const& query);
  // PUT of the body; the answer.
  XString put(XString const& query, XString const& body);
  // The export text of an object, its "ViewedStatus" lines commented out when asked.
  static XString BodyOf(xcptref<SmartObject> object, bool commentViewedStatus);
  // The object's value name (empty when absent) read from the answer's root, which stays.
  static XString ValueOf(xcptref<SmartObject> root, char const* name);
  // updateProjectDetails and updateTask: PUT, then false for the conflict text, else verified.
  bool putUpdate(XString const& query, XString const& body, char const* conflictText);

  // A queued operation's message: the collection goes to the outbox for the function.
  void queueOperation(char const* function, char const* attributes, xcptref<SmartObject> collection);
  // An operation without attributes whose collection is a child entry per identifier.
  void queueEntriesOnly(char const* function, XStringList const& identifiers);
  // A new collection made for one operation.
  static xcptref<SmartObject> NewCollection();
  // One empty child per identifier, in list order.
  static void AddChildEntries(xcptref<SmartObject> const& collection, XStringList const& identifiers);
  // One empty string value per identifier, in list order.
  static void AddValueEntries(xcptref<SmartObject> const& collection, XStringList const& identifiers);
  // PUT of the collection to the function, removed afterwards whatever happens; verified.
  void sendCollectionNow(XString const& query, xcptref<SmartObject> collection);
};
