#pragma once
// The exam scheduler: the teacher picks one of the exams stored in the member's custom data, says
// when the students take it and picks the students; Finish queues the teacher's results project
// and, once the service has confirmed it, one exam project per student, a sub-project of the
// results project with that student's own form file. After the last student's confirmation the
// scheduler shows its tip and closes. A scheduler derived from this one (the survey scheduler)
// changes it through the three virtual operations and the three tip texts.
//
// Students are carried by the contact identifier of their selection. Finish may be pressed again
// after an error: before the service confirmed the results project it starts over; afterwards it
// sends only the student projects neither confirmed nor still waiting for their answer. The
// scheduler deletes itself when it closes and withdraws its pending requests, so no answer reaches
// a destroyed window.
#include "assistants/education/wizards/ExamSchedulerWizardBase.h"

#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AddRemoveContactsPanel;
class ExamFormer;
class QEvent;
class SmartObject;
class StartProjectMessage;
class WorkflowProject;
class WorkflowTask;
class XStringList;

class ExamSchedulerWizard : public ExamSchedulerWizardBase
{
  Q_OBJECT

public:
  // The answers of the scheduler's requests.
  static constexpr int kProjectStartedEvent = 1025;
  static constexpr int kExamListEvent = 1001;
  static constexpr int kErrorEvent = 1000;

  // The chooser's selection (start) is not used. The creator calls initialize() next.
  ExamSchedulerWizard(xcptref<SmartObject> start, QWidget* parent = nullptr, char const* name = nullptr,
                      bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  ~ExamSchedulerWizard() override;

  // The second construction step: the students page, the date fields, the exam-list request, the
  // buttons and the member's name.
  void initialize();

  bool event(QEvent* event) override;
  void show();
  // Finish; it never closes the wizard itself.
  void accept() override;
  // Closing withdraws the pending requests first.
  void done(int result) override;

public slots:
  void onSpecificDateTimeRadioClicked() override;
  void onAnytimeDateTimeRadioClicked() override;

protected slots:
  void back() override;
  void next() override;

protected:
  // Where the exams lie in the member's custom data.
  virtual SmartPath getBasePath();
  // Called with every project just before it is queued; nothing here.
  virtual void massageProject(xcptref<WorkflowProject>* project);
  // A new generator of the exam's forms for data (a contact identifier); the caller owns it.
  virtual ExamFormer* newFormer(xcptref<SmartObject> exam, char const* data, PTime& reference, PTime const& due);

  // A new generator for the student (data: his contact identifier) writes his exam form files.
  void generateExam(XStringList& files, char const* data);
  // A new generator for the teacher (data: his own contact identifier) writes the results report.
  void generateResults(XStringList& files, char const* data);
  // The start plus the exam's length for a specific time, the window's end otherwise.
  PTime calculateDueDate();
  void setExamDateTime();
  void setExamLength();
  void startExamListLoad();
  void listExams();
  void setUpdateTaskAttributes(bool modify);
  void setInitialPageFocus();

  // The projects.
  void copyDlgToProject();
  void createExamResultsProject();
  void setShowExamResultsStatus();
  void startExams();
  void setBeginTask(XString contactName, XString contactID, XStringList dependencies, XStringList& files);
  void setViewResultsTask(XString contactID);
  void setGradeExamTask();
  void setDblClickActionForTask(xcptref<WorkflowTask> task, char const* file);
  void setAfterActionForTask(xcptref<WorkflowTask> task);

  // The participants folder of the students page (one contact summary per student), null before the
  // first student.
  xcptref<SmartObject> studentsFolder() const;

  // The tip shown after the last confirmation; a derived scheduler replaces them in its constructor.
  XString mTipCheckBoxText;
  XString mTipCaption;
  XString mTipText;

private:
  // One queued project request and whom it is for (empty for the results project).
  struct PendingStart
  {
    xcptref<StartProjectMessage> request;
    std::string studentID;
  };

  // A new generator for data replaces the earlier one (its files go with it).
  ExamFormer& renewFormer(char const* data);
  // The specific time's fields, or the window's.
  void enableDateFields(bool specific);
  // The exam of that name in the exam list; null without one.
  xcptref<SmartObject> findExam(XString const& name) const;
  // Refuses (with a box) a student without a contact identifier; true when all have one.
  bool checkStudents();
  // Queues the request for the member; studentID empty for the results project.
  void queueStart(xcptref<StartProjectMessage> request, std::string const& studentID);
  // The kind 8 transfer one minute after the due date to the contact, with the teacher's note.
  void addResultsTransfer(xcptref<WorkflowTask> const& task, XString const& contactID, char const* note,
                          xcptref<WorkflowProject> const& project);
  void takeExamList(QEvent* event);
  void takeConfirmation(QEvent* event);
  void takeError(QEvent* event);
  void withdrawRequests();
  // The tip, then the wizard closes.
  void finishScheduling();

  AddRemoveContactsPanel* mContactsPanel = nullptr;
  int32_t mStudentsToConfirm = 0;
  xcptref<WorkflowTask> mParticipantsTask;
  PTime mExamStart;
  PTime mExamEnd;
  std::unique_ptr<ExamFormer> mFormer;
  xcptref<SmartObject> mExamList;
  int32_t mHours = 0;
  int32_t mMinutes = 0;
  xcptref<WorkflowProject> mResultsProject;
  XString mMemberName;
  XString mResultsProjectID;
  xcptref<WorkflowProject> mStudentProject;
  bool mResultsStarted = false;
  bool mFirstNext = true;
  bool mShowResults = false;
  bool mSpecificTime = true;
  xcptref<SmartObject> mParticipantsTaskItem;
  PTime mReferenceTime;

  // The exam chosen at the Finish that queued the results project.
  XString mExamName;
  // The form file of the student being built, whose digest his grading action records.
  XString mFormFile;
  // The exam-list request's outbox name while it is unanswered.
  XString mExamListName;
  bool mExamListAnswered = false;
  std::vector<PendingStart> mPending;
  std::set<std::string> mConfirmedStudents;
  bool mClosing = false;
};
