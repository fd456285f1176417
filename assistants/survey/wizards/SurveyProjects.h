#pragma once
// What the survey scheduler changes in the exam scheduler's projects before they are sent, working
// on the objects themselves: the open-file actions open the survey's files, and each participant's
// project mails its participant an invitation with the link to the survey form. Nothing else is
// touched: names, descriptions, answers and contact names arrive as the member entered them.
#include "objects/model/xcptref.h"

class Action;
class WorkflowProject;

namespace SurveyProjects
{

// The survey form and the report the results task opens.
inline constexpr char const* kFormFile = "Survey.htmlf";
inline constexpr char const* kAggregatedResultsFile = "SurveyAggregatedResults.html";
// The name of the invitation among its task's actions: older than any date an action is added on,
// so that it comes first.
inline constexpr char const* kInvitationName = "20050601";
// The number of the task that carries the invitation (after the participant task, number 0: the
// task from which the participant opens the survey).
inline constexpr unsigned kInvitedTask = 1;

// A new delivery action, started on assignment, mailing the primary contact the invitation letter
// (rich and plain) with the form attached, from the project's originator.
xcptref<Action> NewInvitation();

// Renames the exam's files in every open-file action of the project's tasks: the form becomes
// kFormFile, the results table and the aggregated report become kAggregatedResultsFile. True when
// the project opens the results, which makes it the results project.
bool UseSurveyFiles(xcptref<WorkflowProject> const& project);

// Adds NewInvitation() as the first action of the project's task kInvitedTask; false, and nothing
// changes, when the project has no such task.
bool AddInvitation(xcptref<WorkflowProject> const& project);

// UseSurveyFiles, then, unless secure or the project is the results project, AddInvitation.
// True when the invitation went in.
bool Prepare(xcptref<WorkflowProject> const& project, bool secure);

} // namespace SurveyProjects
