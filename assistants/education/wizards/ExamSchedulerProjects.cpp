// The workflow projects of a scheduled exam: the teacher's results project and one exam project per
// student, built in memory and queued as start-project requests.
#include "assistants/education/wizards/ExamSchedulerWizard.h"

#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/ExamFormer.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <string>
#include <vector>

namespace
{

// One name ties several steps together: pathNamed looks for it among the generated files, and the
// begin, view-results and grading actions all open it. If the generated form were called anything
// else, mFormFile would stay empty and those actions would name a file that was not made.
char const* const kFormFile = "Exam.htmlf";
char const* const kResultsFile = "ExamResults.csv";

char const* const kStudentProjectDescription =
  "<html><body><meta name=\"qrichtext\" />This project administers an exam for a student.</body></html>";
char const* const kResultsProjectDescription =
  "<html><body><meta name=\"qrichtext\" />Allow for the review of exam results.</body></html>";
char const* const kResultsHelp =
  "<html><body><meta name=\"qrichtext\" />Double-click on this task to view the exam results.<br><br><b>NOTE:</b> "
  "for this task to operate properly, you need a spreadsheet that supports comma-separated value (.csv) files.  "
  "Here are a list of supported spreadsheet programs:<br>*  Microsoft Excel<br>*  Quattro Pro<br>*  Lotus<br>*  "
  "Microsoft Works<br>*  OpenOffice (free & high-quality office suite available via the Internet)<br>*  Microsoft "
  "Excel Spreadsheet Viewer (free download from www.microsoft.com)\n</body></html>";
char const* const kViewResultsDescription =
  "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body style=\"font-size:10pt;font-family:Arial\">\n"
  "<p><br />Double-click on this task from your Inbox to view the results of your exam.<p>\n</body></html>\n";

// Files the action under the task's actions by today's date, made unique.
void fileAction(xcptref<WorkflowTask> const& task, xcptref<Action> const& action)
{
  // The date is the key under which the action is stored. A task can get several actions on one
  // day, for instance a double-click action and a grading action, so addUniqueChild is used and
  // the second does not collide with the first. The callers here hold a SmartTransaction open
  // around this call.
  XString const day(PTime().getDate(), false);
  modify(modify(task)->getActionsNoFail())->addUniqueChild(day.getConst(), xcptref<SmartObject>(action));
  modify(task)->markAsModified(true);
}

// An action opening that file of the project's folder; with the selection on, as a double-click does.
xcptref<Action> openFileAction(char const* file)
{
  // The start time is left to the caller, because the same kind of action serves a double-click in
  // setDblClickActionForTask and a timed start in setGradeExamTask. The file is a bare name, not a
  // path on this machine.
  xcptref<Action> const action(new Action());
  auto const write = modify(action);
  write->setActionType(Action::kOpenFile);
  write->setOpenSelection(true);
  write->setBrowseFile(file);
  modify(write->getBrowseFileDataNoFail())->setValue(file, file);
  return action;
}

// The file's bytes; XException when it cannot be read.
std::string fileBytes(XString const& path)
{
  // Opened without text mode, so line endings are not translated and the digest is set from
  // exactly the bytes on disk.
  QFile file(QString::fromUtf8(path.getConst()));
  if (!file.open(QIODevice::ReadOnly))
    throw XException() << "Unable to read the exam's form \"" << path.getConst() << "\".";
  return file.readAll().toStdString();
}

// The file among files whose name is name; empty when none is.
XString pathNamed(XStringList const& files, char const* name)
{
  // The leading slash makes the whole file name match, not just its tail: "/tmp/Exam.htmlf" is
  // found for "Exam.htmlf", while "/tmp/MidtermExam.htmlf" is not. The comparison respects case,
  // and the first match wins.
  QString const wanted = QLatin1Char('/') + QString::fromUtf8(name);
  for (MeatIter it = files.getFirstHook(); !it.isNull();) {
    char const* const path = files.getNext(it);
    if (QString::fromUtf8(path).endsWith(wanted))
      return XString(path);
  }
  return XString();
}

} // namespace

// Decides whether startExams adds a view-results task for the student. One of the four options
// present as a child of the exam is enough; its value is not looked at. The flag is cleared first,
// so an exam that is not found, or one chosen after an earlier Finish, does not inherit the old
// answer.
void ExamSchedulerWizard::setShowExamResultsStatus()
{
  SmartTransaction reading(SkillSetManager::GetDB());
  xcptref<SmartObject> const exam = findExam(mExamName);
  mShowResults = false;
  if (!exam)
    return;
  for (char const* option : {Exam::kResultsPassFail, Exam::kResultsCorrect, Exam::kResultsIncorrect,
                             Exam::kResultsScore})
    if (exam->hasChild(option)) {
      mShowResults = true;
      return;
    }
}

// Fills the one student project that startExams reuses as a template for every student.
// setExamDateTime and setExamLength must have run before, since the due date is worked out from
// what they store; the begin and grading tasks later read that date back from the project.
void ExamSchedulerWizard::copyDlgToProject()
{
  PTime const due = calculateDueDate();
  SmartTransaction copying(SkillSetManager::GetDB());
  auto const project = modify(mStudentProject);
  project->setProjectName(mExamName.getConst());
  project->setDescription(kStudentProjectDescription);
  project->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
}

// Replaces the generator for one recipient, whose contact ID is passed as data. The exam is looked
// up by name again on each call, and the transaction ends before the generator is made. The
// returned reference is good until the next call, which destroys the generator behind it.
ExamFormer& ExamSchedulerWizard::renewFormer(char const* data)
{
  xcptref<SmartObject> exam;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    exam = findExam(mExamName);
  }
  if (!exam)
    throw XException() << "The exam \"" << mExamName.getConst() << "\" is no longer in the exam list.";
  // The earlier generator's files go with it: they were read into their request already.
  mFormer.reset();
  // mReferenceTime is handed over as a non-const reference, so an override of newFormer can change
  // the wizard's own value and the next generator would then start from it.
  mFormer.reset(newFormer(exam, data, mReferenceTime, calculateDueDate()));
  return *mFormer;
}

void ExamSchedulerWizard::generateExam(XStringList& files, char const* data)
{
  renewFormer(data).generate(files);
}

// Used for the teacher's project. The number of contacts in the panel goes along as the count of
// students, so it is read at the moment the results are generated.
void ExamSchedulerWizard::generateResults(XStringList& files, char const* data)
{
  renewFormer(data).generateResults(files, true, static_cast<unsigned long>(mContactsPanel->getContactCount()));
}

// First half of a Finish: builds the teacher's project with its single task and queues it. The
// student projects are not made here, because they are linked to this one by an ID that is known
// only when takeConfirmation gets the answer; that method then calls startExams.
void ExamSchedulerWizard::createExamResultsProject()
{
  SmartManager& db = SkillSetManager::GetDB();
  PTime const due = calculateDueDate();
  // Stays empty when the inbox has no account information; the project and the results files are
  // then made with an empty contact ID.
  XString teacherID;
  if (xcptref<AccountInfo> const account = VedureraZeraruvInbox::Get().getAccountInfo())
    teacherID = account->getYourContactID();
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(db);
    // A Finish that starts over drops the project of the one before.
    if (mResultsProject)
      modify(mResultsProject)->shatter();
    task = xcptref<WorkflowTask>(new WorkflowTask());
    mResultsProject = xcptref<WorkflowProject>(new WorkflowProject());
    XString name("Administer ");
    name << mExamName.getConst();
    auto const project = modify(mResultsProject);
    project->setProjectName(name.getConst());
    project->setDescription(kResultsProjectDescription);
    project->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
    project->setPrimary(teacherID.getConst());
    auto const write = modify(task);
    write->setDueDate(due, WorkflowTask::kAdjustBySameAmount);
    write->setTaskName("Double-click here to view exam results");
    write->setDescription(kResultsHelp);
    // The task is held by the member until the results exist; addResultsTransfer below hands it to
    // the teacher's contact one minute after the due date.
    write->assignToIndividual(mMemberName.getConst(), nullptr, nullptr);
  }
  EmailWizard::SetActionOnAttributes(EmailWizard::kToRemindersGroup, task, mMemberName, 0, mResultsProject);
  XString const teacherContact = ResourceCache::Get().getContactIDfor(mMemberName.getConst());
  addResultsTransfer(task, teacherContact, "Task transferred to exam originator now that exam results are available.",
                     mResultsProject);
  // The current number of tasks is the position after the last one, so the task is appended. The
  // student tasks are added in the same way, which makes the order of the calls the order of the
  // tasks.
  modify(mResultsProject)->addTask(mResultsProject->getNumTasks(), task);
  setDblClickActionForTask(task, kResultsFile);

  xcptref<StartProjectMessage> request;
  {
    SmartTransaction making(db);
    request = xcptref<StartProjectMessage>(new StartProjectMessage(this, kProjectStartedEvent));
  }
  // The hook gets the address of the reference, so an override may change the project or put
  // another in its place. It therefore has to run before setProject gives the project to the
  // request.
  massageProject(&mResultsProject);
  {
    SmartTransaction filling(db);
    auto const write = modify(request);
    write->setRecipient(mMemberName.getConst());
    write->setSender(mMemberName.getConst());
    write->setProject(xcptref<SmartObject>(mResultsProject));
    write->startInUsersDept(true);
  }
  XStringList files;
  generateResults(files, teacherID.getConst());
  modify(request)->addRelatedItems(files, &files);
  // The empty student ID marks this entry as the results project. takeConfirmation tells by it
  // that the students' turn has come.
  queueStart(request, std::string());
}

// Makes a task change hands by itself once the exam is over. The teacher's results task and the
// student's view-results task both use it, differing in the contact, the note and the project.
void ExamSchedulerWizard::addResultsTransfer(xcptref<WorkflowTask> const& task, XString const& contactID,
                                             char const* note, xcptref<WorkflowProject> const& project)
{
  xcptref<Action> const action =
    EmailWizard::SetActionOnAttributes(EmailWizard::kTransferAtDue, task, contactID, 0, project);
  PTime at = calculateDueDate();
  // The extra minute leaves time for the grading, which setGradeExamTask plans 15 seconds after
  // the due date. For an exam due at 10:30:00 the grading starts at 10:30:15 and the transfer
  // follows at 10:31:00.
  at.addMinutes(1);
  modify(action)->setStartTime(Action::kOn);
  modify(action)->setOnValues(at);
  EmailWizard::AddTaskTransferNote(action, mMemberName.getConst(), note);
  modify(action)->addChild(Action::kTransferAssignee,
                           xcptref<SmartObject>(new AnyContactAssignee(contactID.getConst(), nullptr)));
}

// Second half of a Finish, and also the whole of a repeated one: builds and queues a project for
// each student who is neither confirmed nor waiting for an answer. It may be called again after an
// error without sending a student's project twice. mResultsProjectID should be set by then, since
// the projects are attached to it.
void ExamSchedulerWizard::startExams()
{
  SmartManager& db = SkillSetManager::GetDB();
  mMemberName = MemberProfile::GetMemberName(db, true);
  // The selection is copied to a vector first, so the transaction for reading is closed before the
  // loop below starts generating files and changing projects.
  xcptref<SmartObject> const folder = studentsFolder();
  std::vector<xcptref<ContactSummary>> students;
  if (folder) {
    SmartTransaction reading(db);
    for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();)
      students.emplace_back(it.next(nullptr));
  }
  // Counts every unconfirmed student, including those whose request is already on its way, because
  // their answers will lower the count too. With three students of whom one is confirmed and one
  // is waiting, it becomes 2, although only one new project is queued below.
  mStudentsToConfirm = 0;
  for (xcptref<ContactSummary> const& student : students)
    if (!mConfirmedStudents.count(student->getXString(ContactSummary::kContactID, "").getConst()))
      ++mStudentsToConfirm;

  int k = 0;
  for (xcptref<ContactSummary> const& student : students) {
    // Counted before the skip below, so k stays the student's one-based place in the whole
    // selection. If the first of three is already confirmed, the other two are still asked for as
    // 2 and 3.
    ++k;
    // Carried by the identifier of the selection: a second student of the same name keeps his own.
    std::string const id = student->getXString(ContactSummary::kContactID, "").getConst();
    bool const waiting = std::any_of(mPending.begin(), mPending.end(),
                                     [&](PendingStart const& pending) { return pending.studentID == id; });
    if (waiting || mConfirmedStudents.count(id))
      continue;
    XStringList files;
    XStringList dependencies;
    XStringList primaries;
    {
      SmartTransaction clearing(db);
      // The same project object serves one student after another. Without this clearing the second
      // student's project would also carry the first one's tasks. The reference in earlier keeps
      // the list reachable after deleteChild, so that it can be shattered.
      if (xcptref<SmartObject> const earlier = mStudentProject->getChildWithName(WorkflowProject::kTasks)) {
        modify(mStudentProject)->deleteChild(WorkflowProject::kTasks);
        modify(earlier)->shatter();
      }
    }
    mContactsPanel->addTasksToProject(k);
    // tasks and storedNames run in parallel: the name at index t belongs to the task at index t.
    // Both are filled before the tasks are changed, so nothing is altered while the iterator is
    // running.
    std::vector<xcptref<WorkflowTask>> tasks;
    // The project knows its tasks by the names they are stored under.
    std::vector<XString> storedNames;
    {
      SmartTransaction reading(db);
      if (xcptref<SmartObject> const list = mStudentProject->getChildWithName(WorkflowProject::kTasks))
        for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();) {
          XString stored;
          tasks.emplace_back(it.next(&stored));
          storedNames.push_back(stored);
        }
    }
    XString contactName;
    for (size_t t = 0; t < tasks.size(); ++t) {
      xcptref<WorkflowTask> const& task = tasks[t];
      // Emptied on each round, so the student's ID ends up in the list once however many tasks
      // there are. With no tasks the list stays empty.
      primaries.clear();
      // These tasks stand for the wait before the exam, so they fall due at its start and not at
      // its end. The begin task is made dependent on them through the stored names gathered in
      // dependencies.
      modify(task)->setDueDate(mExamStart, WorkflowTask::kDoNotChange);
      EmailWizard::SetActionOnAttributes(EmailWizard::kCloseWithNote, task, mMemberName, 0, mStudentProject);
      EmailWizard::SetActionOnAttributes(EmailWizard::kToRemindersGroup, task, mMemberName, 0, mStudentProject);
      dependencies.addLast(storedNames[t].getConst());
      // The name has to be taken before the task is assigned to the member just below;
      // setBeginTask needs it to assign the exam to the student.
      if (xcptref<SmartObject> const assignee = task->getChildWithName(WorkflowTask::kAssignee))
        contactName = assignee->getXString(AnyContactAssignee::kContactName, "");
      EmailWizard::AssignTaskToIndividual(task, mMemberName);
      primaries.addLast(id.c_str());
    }
    if (!tasks.empty()) {
      // This must come before setGradeExamTask: it generates the student's files and sets
      // mFormFile, from which the grading action takes its digest. In the other order the digest
      // would be made from the previous student's form, or from none.
      setBeginTask(contactName, XString(id.c_str()), dependencies, files);
      if (mShowResults)
        setViewResultsTask(XString(id.c_str()));
      setGradeExamTask();
    }

    xcptref<StartProjectMessage> request;
    xcptref<WorkflowProject> copy;
    {
      SmartTransaction making(db);
      request = xcptref<StartProjectMessage>(new StartProjectMessage(this, kProjectStartedEvent));
      if (!mResultsProjectID.isEmpty())
        modify(mStudentProject)->setValue(WorkflowProject::kSubProjectOf, mResultsProjectID.getConst());
      // The request gets a clone, because mStudentProject is stripped and refilled for the next
      // student while this request may still be waiting in the outbox.
      copy = xcptref<WorkflowProject>(mStudentProject->deepClone(true));
    }
    massageProject(&copy);
    {
      SmartTransaction filling(db);
      auto const write = modify(request);
      write->setRecipient(mMemberName.getConst());
      write->setSender(mMemberName.getConst());
      write->setProject(xcptref<SmartObject>(copy));
      write->setPrimaries(primaries);
      write->startInUsersDept(true);
      // The message keeps a copy of its own.
      modify(copy)->shatter();
    }
    // This student's forms are read in now, before the next student's generation replaces them.
    modify(request)->addRelatedItems(files, &files);
    queueStart(request, id);
  }
  // The students left to confirm were removed from the list after an error: nothing is to come.
  if (mStudentsToConfirm == 0 && mPending.empty())
    finishScheduling();
}

// Adds the task the student opens to take the exam. It generates the form, puts a link to it into
// the description, and assigns the task to the student. The generated paths are returned in files,
// which startExams attaches to the request.
void ExamSchedulerWizard::setBeginTask(XString contactName, XString contactID, XStringList dependencies,
                                       XStringList& files)
{
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    task = xcptref<WorkflowTask>(new WorkflowTask());
    PTime due;
    due.setDateTime(mStudentProject->getDueDate().getDateTime());
    modify(task)->setDueDate(due, WorkflowTask::kAdjustBySameAmount);
    modify(task)->setTaskName("CLICK HERE to begin the exam");
  }
  // Runs outside a transaction of this method; renewFormer opens its own for the lookup. The
  // contact ID ties the generated form to this student.
  generateExam(files, contactID.getConst());
  mFormFile = pathNamed(files, kFormFile);

  // The sentence as a rich-text editor gives it, followed by the link to the student's form.
  QTextDocument text;
  QTextCursor cursor(&text);
  cursor.insertText(QStringLiteral("When you're ready to begin, click this link:"));
  // The link is made from the first generated file. When nothing was generated, the sentence
  // stands without a link.
  if (!files.isEmpty()) {
    XStringList const first(files.getFirst());
    XString const link = RovivevuRichTextEditControl::CreateRoviVevus(first, mStudentProject->getProjectName().getConst(),
                                                                      contactID.getConst());
    cursor.insertHtml(QString::fromUtf8(link.getConst()));
  }
  modify(task)->setDescription(text.toHtml().toUtf8().constData());

  // The student of the selection, by his identifier: never another contact of the same name.
  modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee(contactID.getConst(), contactName.getConst())));
  modify(mStudentProject)->addTask(mStudentProject->getNumTasks(), task);
  // Only an exam with a length gets this action. An exam with 0 hours and 0 minutes has no time
  // limit to enforce.
  if (mHours != 0 || mMinutes != 0)
    EmailWizard::SetActionOnAttributes(EmailWizard::kCloseWithNote, task, mMemberName, 0, mStudentProject);
  setDblClickActionForTask(task, kFormFile);
  EmailWizard::UpdateThisTaskWithDependencies(task, dependencies);
}

// Called when the exam shows at least one kind of result. The task opens the same form as the
// begin task, but it belongs to the member at first, and the student receives it through the timed
// transfer one minute after the due date.
void ExamSchedulerWizard::setViewResultsTask(XString contactID)
{
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    task = xcptref<WorkflowTask>(new WorkflowTask());
    auto const write = modify(task);
    write->setDueDate(mStudentProject->getDueDate(), WorkflowTask::kAdjustBySameAmount);
    write->setTaskName("CLICK HERE to view the results of the exam.");
    write->setDescription(kViewResultsDescription);
    write->assignToIndividual(mMemberName.getConst(), nullptr, nullptr);
    modify(mStudentProject)->addTask(mStudentProject->getNumTasks(), task);
  }
  EmailWizard::SetActionOnAttributes(EmailWizard::kToRemindersGroup, task, mMemberName, 0, mStudentProject);
  addResultsTransfer(task, contactID, "Task transferred to student now that exam results are available.",
                     mStudentProject);
  setDblClickActionForTask(task, kFormFile);
}

// Adds a task whose action opens the form by itself at a set time with the script switched on, and
// closes it afterwards. It relies on mFormFile from the setBeginTask call for the same student.
void ExamSchedulerWizard::setGradeExamTask()
{
  PTime gradeAt = mStudentProject->getDueDate();
  // The delay puts the grading after the end of the exam, yet before the transfer of the results
  // at one minute past.
  gradeAt.addSeconds(15);
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    task = xcptref<WorkflowTask>(new WorkflowTask());
    auto const write = modify(task);
    write->setDueDate(gradeAt, WorkflowTask::kAdjustBySameAmount);
    write->setTaskName("This task makes the server grade the exam.");
    write->setDescription("Double-click on this task to make the server grade the exam.");
    write->assignToIndividual(mMemberName.getConst(), nullptr, nullptr);
    modify(mStudentProject)->addTask(mStudentProject->getNumTasks(), task);
  }
  EmailWizard::SetActionOnAttributes(EmailWizard::kToRemindersGroup, task, mMemberName, 0, mStudentProject);
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<Action> const grading = openFileAction(kFormFile);
  auto const write = modify(grading);
  write->setStartTime(Action::kOn);
  write->setOnValues(gradeAt);
  write->setValue(Action::kRunScript, true);
  write->setValue(Action::kCloseAfterFileLaunch, true);
  // The grading runs the form this client made, and nothing that took its place.
  if (!mFormFile.isEmpty())
    write->setBrowseFileDigest(fileBytes(mFormFile));
  fileAction(task, grading);
}

// Completes an openFileAction with the double-click as its trigger. The file is given by its bare
// name, which has to be that of a file attached to the same project.
void ExamSchedulerWizard::setDblClickActionForTask(xcptref<WorkflowTask> task, char const* file)
{
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<Action> const action = openFileAction(file);
  modify(action)->setStartTime(Action::kTaskDblClicked);
  fileAction(task, action);
}

void ExamSchedulerWizard::setAfterActionForTask(xcptref<WorkflowTask> task)
{
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<Action> const action(new Action());
  auto const write = modify(action);
  write->setStartTime(Action::kAfter);
  // The length is passed as one number of minutes: 1 hour and 30 minutes give 60 * 1 + 30 = 90.
  write->setAfterValues(uint32_t(60 * mHours + mMinutes), 1, nullptr);
  write->setActionType(Action::kTransferTask);
  write->setValue(Action::kTransferChangeStatus, uint8_t(WorkflowTask::kClosed));
  fileAction(task, action);
  EmailWizard::AddTaskTransferNote(action, mMemberName.getConst(), "");
}
