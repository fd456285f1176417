/*
 * Places a task selection panel above the buttons of the form and passes the selection on from it.
 * The window geometry is restored on construction and saved on destruction, so it is kept after
 * Cancel as well as after OK.
 */
#include "workflow/inbox/TaskSelectDlg.h"

#include "workflow/inbox/TaskSelectPanel.h"
#include "workflow/projects/VedureraZeraruvHelp.h"

#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

#include <QBoxLayout>
#include <QPushButton>

char const* const TaskSelectDlg::kDlgName = "TaskSelectDlg";
char const* const TaskSelectDlg::kHelpTopic = "taskAssignment.html";

TaskSelectDlg::TaskSelectDlg(VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, char const* caption,
                             XStringList* preselected, bool singleChoice, unsigned char readOnly,
                             char const* tabLabel, bool showFrom)
    : TaskSelectDlgBase(nullptr, nullptr, false)
{
  // The form names itself after its class when given no name.
  setObjectName(QString::fromLatin1(kDlgName));
  // Comes after setObjectName, since the geometry is kept under that name.
  Positioner::Restore(this);
  mTaskSelectPanel = new TaskSelectPanel(this, this, inbox, tasks, caption, preselected, singleChoice, readOnly,
                                         tabLabel, showFrom);
  TaskSelectDlgBaseLayout->insertWidget(0, mTaskSelectPanel);
  // With OK disabled, a read-only dialog cannot be accepted by its button.
  if (readOnly != 0)
    TaskSelectOK->setEnabled(false);
}

TaskSelectDlg::~TaskSelectDlg()
{
  Positioner::Save(this);
}

XStringList TaskSelectDlg::getSelected() const
{
  return mTaskSelectPanel->getSelected();
}

// The panel remembers its collection only on OK, before accept() ends the caller's exec().
void TaskSelectDlg::TaskSelectOkClicked()
{
  mTaskSelectPanel->rememberCollection();
  accept();
}

void TaskSelectDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName, kHelpTopic);
}
