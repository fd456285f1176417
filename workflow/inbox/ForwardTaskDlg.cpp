#include "workflow/inbox/ForwardTaskDlg.h"

#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskStatusPanel.h"

#include "controls/QtButtonGroup.h"

#include <QComboBox>
#include <QRadioButton>

ForwardTaskDlg::ForwardTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                               bool isTemplate, char const* projectID, bool projectActive,
                               xcptref<TaskSummary> summary)
  : TaskStatusDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary)
{
  setDlgTitle("Forward", tasks);
  mStatusPanelWidget->mChangeStatusGroup->hide();
  TaskAssignmentPanel* const assignment = getTaskAssignmentPanel();
  assignment->mIndivCheck->setChecked(true);
  assignment->enableAssignmentWidgets();
  assignment->mIndivSelect->setFocus();
  enableReminder();
}

ForwardTaskDlg::~ForwardTaskDlg() = default;

void ForwardTaskDlg::OpenForwardTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                        bool isTemplate, char const* projectID, bool projectActive,
                                        xcptref<TaskSummary> summary)
{
  OpenOnce(tasks, [&] { return new ForwardTaskDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary); });
}

void ForwardTaskDlg::setDlgTitle(char const* prefix, xcptref<SmartObject> tasks)
{
  QString caption = QString::fromUtf8(prefix);
  uint32_t const count = tasks ? tasks->getNumChildren() : 0;
  if (count < 2) {
    XString taskName;
    XString projectName;
    if (count == 1)
      getCaptionInfo(tasks->getFirstAbstractChild(nullptr), taskName, projectName);
    caption += QStringLiteral(" task [ ") + QString::fromUtf8(taskName.getConst()) + QStringLiteral(" ]");
  } else {
    caption += QLatin1Char(' ') + QString::number(count) + QStringLiteral(" tasks ...");
  }
  setWindowTitle(caption);
}

namespace {
[[maybe_unused]] bool const kForwardOpenerSet =
  (TaskDialogOpeners::Get().forwardTask = TaskStatusDlg::InboxOpener(&ForwardTaskDlg::OpenForwardTaskDlg), true);
} // namespace
