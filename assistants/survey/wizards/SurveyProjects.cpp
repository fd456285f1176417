/*
 * Edits a project in place through modify(), in two passes. The first swaps exam file names for
 * survey ones in the actions of each task and reports whether a results file was among them; the
 * second puts a mail action, its text built from kLetter, into one task. Prepare needs the report
 * of the first pass to decide on the second, so their order is fixed.
 */
#include "assistants/survey/wizards/SurveyProjects.h"

#include "objects/model/SmartIterator.h"
#include "utility/XString.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <array>
#include <utility>

namespace SurveyProjects
{

namespace
{

// The plain invitation, line by line; the rich one holds the same lines as paragraphs.
std::array<char const*, 8> const kLetter{
  "Dear #Primary:FirstName# #Primary:LastName#,",
  "",
  "We appreciate your business and thank you for choosing #CompanyName#.  In an effort to exceed our clients' "
  "expectations, we hope you will take a few minutes to answer our client satisfaction survey.  Click the "
  "following link to complete the survey:",
  "#FormLink#",
  "Your responses will be helpful as we seek to improve the quality of the accounting and business consulting "
  "services we provide you.  Your satisfaction with our services is very important to us.  Please do not "
  "hesitate to call us with any questions or concerns. We appreciate your business and thank you for your "
  "participation.",
  "",
  "Sincerely,",
  "#Originator:FirstName# #Originator:LastName#",
};

XString plainLetter()
{
  // The line feed goes before each line but the first, so the letter does not end in one; an empty
  // entry of kLetter becomes a blank line.
  XString text;
  for (std::size_t line = 0; line < kLetter.size(); ++line)
    text << (line ? "\n" : "") << kLetter[line];
  return text;
}

XString richLetter()
{
  // The lines go into the markup unescaped, so kLetter must stay free of angle brackets and
  // ampersands.
  XString text("<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
               "<body style=\"font-size:10pt;font-family:Arial\">\n");
  for (char const* line : kLetter)
    text << "<p>" << line << "</p>\n";
  text << "</body></html>\n";
  return text;
}

// The exam's file names and the survey's in their place.
std::array<std::pair<char const*, char const*>, 3> const kFiles{{
  {"Exam.htmlf", kFormFile},
  {"ExamResults.csv", kAggregatedResultsFile},
  {"ExamAggregatedResults.html", kAggregatedResultsFile},
}};

char const* surveyFileFor(XString const& file)
{
  // The match is exact, and null tells the caller to leave the action alone. The survey's own
  // names are not in the left column, so a second run over the same project finds nothing to
  // rename and reports no results.
  for (auto const& [exam, survey] : kFiles)
    if (file == exam)
      return survey;
  return nullptr;
}

xcptref<Action> asAction(xcptref<SmartObject> const& child)
{
  if (child && child->isDerivedFrom(Action::GetType()))
    return xcptref<Action>(child);
  return nullptr;
}

// Renames the action's file and its entry among the file data; true when it opens the results.
bool useSurveyFile(xcptref<Action> const& action)
{
  if (action->getActionType() != Action::kOpenFile)
    return false;
  // file keeps the exam's name to the end: the old entry is looked up by it after the action has
  // changed, and the result depends on it.
  XString file;
  action->getBrowseFile(file);
  char const* const survey = surveyFileFor(file);
  if (!survey)
    return false;
  modify(action)->setBrowseFile(survey);
  if (xcptref<SmartObject> const data = action->getChildWithName(Action::kBrowseFileData);
      data && data->hasChild(file)) {
    modify(data)->deleteChild(file);
    modify(data)->setValue(survey, survey);
  }
  // Reached only for names in kFiles, so a name other than the form is a results file:
  // ExamResults.csv gives true, Exam.htmlf false.
  return file != "Exam.htmlf";
}

} // namespace

xcptref<Action> NewInvitation()
{
  xcptref<Action> const action(new Action());
  auto const edit = modify(action);
  edit->setActionType(Action::kDelivery);
  edit->setStartTime(Action::kImmediately);
  edit->setDeliveryContactText("#Primary#");
  modify(edit->getDeliveryAttachmentsNoFail())->setValue(kFormFile, kFormFile);
  edit->setDeliveryContact(0);
  edit->setDeliveryContactSender(0);
  edit->setDeliveryNameSenderText("");
  edit->setDeliveryNamesText("");
  edit->setMessageText(richLetter());
  edit->setPlainMessageText(plainLetter());
  edit->setStartProjectPrimaryNamesText("");
  edit->setDeliveryContactSenderText("#Originator#");
  edit->setSubjectText("Customer Satisfaction Survey");
  edit->setTaskStatusOption(0);
  return action;
}

bool UseSurveyFiles(xcptref<WorkflowProject> const& project)
{
  bool opensResults = false;
  projecttaskwalk::forEachTask(project->getChildWithName(WorkflowProject::kTasks),
                               [&](XString const&, xcptref<WorkflowTask> const& task) {
    xcptref<SmartObject> const actions = task->getActions();
    if (!actions)
      return;
    // next() yields the child and moves on, hence no step in the loop header. The flag is never
    // reset, so one results action is enough, and the actions after it are still renamed.
    for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<Action> const action = asAction(it.next(nullptr)); action && useSurveyFile(action))
        opensResults = true;
  });
  return opensResults;
}

bool AddInvitation(xcptref<WorkflowProject> const& project)
{
  xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
  xcptref<SmartObject> const found = tasks ? tasks->getChildWithName(WorkflowTask::GetTaskID(kInvitedTask)) : nullptr;
  if (!projecttaskwalk::isTask(found))
    return false;
  xcptref<WorkflowTask> const task(found);
  modify(modify(task)->getActionsNoFail())->addUniqueChild(kInvitationName, NewInvitation());
  modify(task)->markAsModified(true);
  return true;
}

bool Prepare(xcptref<WorkflowProject> const& project, bool secure)
{
  // The renaming has its own statement because && would skip it for a secure project: with secure
  // true the files are still renamed and the result is false.
  bool const results = UseSurveyFiles(project);
  return !secure && !results && AddInvitation(project);
}

} // namespace SurveyProjects
