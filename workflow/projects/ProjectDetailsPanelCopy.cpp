// Copying a project or template into the project details editor and the member's edits back out.
// The editor keeps a deep clone of what it was given, against which due-date changes are
// measured; it never breaks up the project it is given while it shows it.
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/BudgetListView.h"

#include "controls/QtRichTextEditorPanel.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cmath>

void ProjectDetailsPanel::copyFrom(xcptref<WorkflowProject> project, bool fromScratch, unsigned long dueTime,
                                   bool skipRelatedFiles)
{
  mFromScratch = fromScratch;
  setNameText(QString::fromUtf8(project->getProjectName().getConst()));
  mProjectPerpetual->setChecked(project->getBoolean(WorkflowProject::kPerpetual, false));
  mDeleteUponCompletion->setChecked(project->getBoolean(WorkflowProject::kDeleteUponCompletion, false));
  mDescription->setText(project->getDescription().getConst());
  mProjectPercentComplete->setText(QString::number(static_cast<long long>(std::trunc(project->getPercentComplete()))));
  setActions(project);
  setBudgetInfo(project);
  if (mTemplateMode) {
    mNumDaysFromStart->setText(QString::number(project->getUint32(WorkflowProject::kDueDaysAfter, 0)));
  } else if (mFromScratch || mExistingProject) {
    PTime due = project->getDueDate();
    if (dueTime != 0)
      due.setUTC(int64_t(dueTime));
    setDueDate(due);
  } else {
    // A project being started from its template: the due date follows from today.
    calcDueDateForProject(project);
  }
  mTaskList->copyFromToList(project, mInbox, nullptr);
  setDueDateChanged(false);
  if (!mNew) {
    mNeedsRelatedFiles = false;
    // A project that does not exist yet shows its template's folder.
    if (!skipRelatedFiles)
      setDigitalFiles(project, !mExistingProject);
  }
  {
    SmartTransaction snapshot(mInbox.getDB());
    if (mOriginalProject)
      modify(mOriginalProject)->shatter();
    mOriginalProject = xcptref<WorkflowProject>(project->deepClone(true));
  }
  mProject = project;
  adjustRightsForProprietary();
  if (mNotesPending)
    loadNotes();
}

bool ProjectDetailsPanel::copyTo(xcptref<WorkflowProject> project, bool checkDueDate, bool createRelatedFiles)
{
  // Ends an edit in progress elsewhere.
  mProjectName->setFocus();
  PTime due = getDueDate();
  if (checkDueDate) {
    if (!testDueDate(project, due))
      return false;
  } else {
    SmartTransaction dating(mInbox.getDB());
    if (mTemplateMode)
      setDueDays(project, WorkflowTask::kDoNotChange);
    else
      modify(project)->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
  }
  if (mAddingExpense) {
    SmartListViewItem* const unnamed = SmartListView::AsSmartRow(mBudgetList->getFirstSelectedItem());
    if (unnamed && unnamed->text(0) == QString::fromLatin1(BudgetListView::kNewExpense)) {
      SmartTransaction removing(mInbox.getDB());
      SmartListViewItem::RemoveItem(unnamed);
    }
  }
  if (createRelatedFiles && (mTemplateMode || mFromScratch) && !createDigitalFileForProject(mFromScratch))
    return false;
  SmartTransaction writing(mInbox.getDB());
  modify(project)->setProjectName(mProjectName->text().toUtf8().constData());
  modify(project)->setDescription(mDescription->text().toUtf8().constData());
  modify(project)->setValue(WorkflowProject::kPerpetual, mProjectPerpetual->isChecked());
  if (mDeleteUponCompletion->isChecked())
    modify(project)->setValue(WorkflowProject::kDeleteUponCompletion, true);
  else
    modify(project)->deleteChild(WorkflowProject::kDeleteUponCompletion);
  if (!mPendingProjectName.isEmpty())
    modify(project)->setValue(WorkflowProject::kPendingProjectName, mPendingProjectName.getConst());
  return true;
}

void ProjectDetailsPanel::loadTemplateDetails(xcptref<SmartObject> templ, char const* location, bool skipRelatedFiles)
{
  setLocation(location);
  copyFrom(xcptref<WorkflowProject>(templ), false, 0, skipRelatedFiles);
}
