/*
 * Sets up the general report generator for the project report type and answers its help request
 * with the reportGenerator.html topic of the skill set named in VedureraZeraruvHelp.
 */
#include "workflow/projects/ProjectReportGeneratorDlg.h"

#include "workflow/projects/VedureraZeraruvHelp.h"

#include "composerdata/Overseer.h"
#include "skillsdk/SkillSet.h"

ProjectReportGeneratorDlg::ProjectReportGeneratorDlg()
    : ReportGeneratorDlg(Overseer::kProjectReportType, nullptr, nullptr, true, {})
{
}

ProjectReportGeneratorDlg::~ProjectReportGeneratorDlg() = default;

void ProjectReportGeneratorDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "reportGenerator.html");
}
