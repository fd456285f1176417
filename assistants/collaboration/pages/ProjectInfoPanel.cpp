/*
 * Adapts the project information form to the kind of project and reads the due date, due time and
 * priority back out as plain values.
 */
#include "assistants/collaboration/pages/ProjectInfoPanel.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "workflow/projects/DeptComboBox.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QComboBox>
#include <QLabel>

ProjectInfoPanel::ProjectInfoPanel(xcptref<WorkflowProject>, XString kind, QWidget* parent, char const* name,
                                   Qt::WindowFlags flags)
  : ProjectInfoPanelBase(parent, name, flags), mDepartments(127), mKind(kind)
{
  DeptComboBox::CopyDeptsFrom(VedureraZeraruvInbox::Get(), mDepartment, mDepartments);
  mPriority->setCurrentIndex(WorkflowTask::kNormal);
  // The page offers no department.
  mDepartment->hide();
  textLabelDepartment->hide();
  showHoursMinutesAmPm(mDueDateTime);
  // The base constructor has already set the wording for work, so only the exception is handled
  // here.
  if (mKind == "Classroom") {
    textLabelDateTime->setText(tr("By when must this assignment be completed?"));
    textLabelPriority->setText(tr("What's the priority of this assignment?"));
  }
}

ProjectInfoPanel::~ProjectInfoPanel() = default;

uint32_t ProjectInfoPanel::getDueDate() const
{
  return mDueDate->getYMD();
}

uint32_t ProjectInfoPanel::getDueDateTime() const
{
  return mDueDateTime->getHHMMSS();
}

// The position in the box is taken as the priority value itself: index 3, the entry "Low", becomes
// Priority(3). Entries and enum values must therefore keep the same order.
WorkflowTask::Priority ProjectInfoPanel::getPriority() const
{
  return WorkflowTask::Priority(mPriority->currentIndex());
}
