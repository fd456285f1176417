#pragma once
// The project information page: when the work is due and the priority of its tasks. Only the kind
// word "Classroom" speaks of an assignment instead of work.
#include "assistants/collaboration/pages/ProjectInfoPanelBase.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdint>

class WorkflowProject;

class ProjectInfoPanel : public ProjectInfoPanelBase
{
  Q_OBJECT

public:
  // Fills the hidden department box from the member's workflow inbox, which must exist. The project is
  // not kept.
  ProjectInfoPanel(xcptref<WorkflowProject> project, XString kind, QWidget* parent = nullptr,
                   char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~ProjectInfoPanel() override;

  // year * 10000 + month * 100 + day.
  uint32_t getDueDate() const;
  // hours * 10000 + minutes * 100 + seconds, on the 24-hour clock.
  uint32_t getDueDateTime() const;
  WorkflowTask::Priority getPriority() const;

private:
  XString2XStringMap mDepartments;
  XString mKind;
};
