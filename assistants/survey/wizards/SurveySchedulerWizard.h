#pragma once
// The survey scheduler ("Survey Scheduler", and with secure on "Secure Survey Scheduler"): the exam
// scheduler over the member's surveys. It lists them from the survey branch, its forms and reports
// are the survey former's, and each project it sends opens the survey's files; unless secure, each
// participant's project mails its participant the invitation with the survey's link. The creator
// calls initialize(), setSecure and SurveyWizard::UpdateLabels on the window, then shows it.
#include "assistants/education/wizards/ExamSchedulerWizard.h"

class SurveySchedulerWizard : public ExamSchedulerWizard
{
  Q_OBJECT

public:
  SurveySchedulerWizard(xcptref<SmartObject> start, QWidget* parent = nullptr, char const* name = nullptr,
                        bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());

  // Secure surveys carry no invitation: the participants get no mail with the survey's link.
  void setSecure(bool secure);
  QObject* qObject() { return this; }

protected:
  SmartPath getBasePath() override;
  void massageProject(xcptref<WorkflowProject>* project) override;
  ExamFormer* newFormer(xcptref<SmartObject> survey, char const* data, PTime& reference, PTime const& due) override;

private:
  bool mSecure = false;
};
