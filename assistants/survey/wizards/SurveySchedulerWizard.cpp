/*
 * Fits the exam scheduler to surveys by overriding where the items are found, which former is made
 * and what happens to a project. The secure flag is read anew for each project in massageProject,
 * so setSecure must come before that.
 */
#include "assistants/survey/wizards/SurveySchedulerWizard.h"

#include "assistants/survey/former/SurveyFormer.h"
#include "assistants/survey/wizards/SurveyProjects.h"
#include "assistants/survey/wizards/SurveyWizard.h"
#include "objects/model/SmartTransaction.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/model/WorkflowProject.h"

SurveySchedulerWizard::SurveySchedulerWizard(xcptref<SmartObject> start, QWidget* parent, char const* name,
                                             bool modal, Qt::WindowFlags flags)
  : ExamSchedulerWizard(std::move(start), parent, name, modal, flags)
{
  setWindowTitle(SurveyWizard::UpdateLabel(windowTitle()));
  for (XString* text : {&mTipCheckBoxText, &mTipCaption, &mTipText})
    SurveyWizard::UpdateLabel(*text);
}

void SurveySchedulerWizard::setSecure(bool secure)
{
  mSecure = secure;
}

SmartPath SurveySchedulerWizard::getBasePath()
{
  return SurveyWizard::kBase;
}

void SurveySchedulerWizard::massageProject(xcptref<WorkflowProject>* project)
{
  if (!project || !*project)
    return;
  // Opened before Prepare and held to the end of the scope, so that the edits to one project fall
  // within one transaction. Prepare's result is dropped, since a project without an invitation is
  // a normal outcome.
  SmartTransaction preparing(SkillSetManager::GetDB());
  SurveyProjects::Prepare(*project, mSecure);
}

ExamFormer* SurveySchedulerWizard::newFormer(xcptref<SmartObject> survey, char const* data, PTime& reference,
                                             PTime const& due)
{
  return new SurveyFormer(std::move(survey), data, reference, due);
}
