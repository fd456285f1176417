// The Projects panel's openings of the start-project dialog and the template designer, each of
// which exists once as a top-level window found by its name.
#include "workflow/projects/ProjectsPanel.h"

#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/templates/ModifyTemplatesDlg.h"

#include "controls/QtObjectFinder.h"
#include "utility/PTime.h"
#include "workflowdata/model/ProjectSummary.h"

void ProjectsPanel::startProject(char const* parentProjectID, unsigned long parentDueDate)
{
  // An open dialog keeps the parent it was opened for.
  if (StartProjectDlg::RaiseOpenDialog())
    return;
  (new StartProjectDlg(mInbox, parentProjectID, parentDueDate, this, nullptr, true, 0))->show();
}

void ProjectsPanel::StartSubProjectButtonClicked()
{
  xcptref<ProjectSummary> const summary = SummaryOf(mProjectList->getFirstSelectedItem());
  if (!summary)
    return;
  XString const id = summary->getXString(ProjectSummary::kProjectID, "");
  startProject(id.getConst(), static_cast<unsigned long>(summary->getDueDate().getUTC()));
}

StartProjectDlg* ProjectsPanel::getStartProjectDlg()
{
  auto* const open = dynamic_cast<StartProjectDlg*>(
    QtObjectFinder::FindTopLevelWidget(QString::fromLatin1(StartProjectDlg::kStartProjectDlg)));
  return open && open->isOpen() ? open : nullptr;
}

void ProjectsPanel::TemplatesButtonClicked()
{
  ModifyTemplatesDlg::OpenTemplateDesigner(this, mInbox);
}

ModifyTemplatesDlg* ProjectsPanel::getTemplatesDlg()
{
  // The designer deletes itself when it closes: a hidden one is on its way out.
  auto* const open = dynamic_cast<ModifyTemplatesDlg*>(
    QtObjectFinder::FindTopLevelWidget(QString::fromLatin1(ModifyTemplatesDlg::kModifyTemplatesDlg)));
  return open && open->isVisible() ? open : nullptr;
}
