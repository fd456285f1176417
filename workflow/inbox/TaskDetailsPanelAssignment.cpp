// The task editor's assignment area: the assignee panel, the same-as choice of a project's task, the
// assignee shown and stored, the choice remembered for the next new task, and a running task's
// change of assignee carried out as a transfer.
#include "workflow/inbox/TaskDetailsPanel.h"

#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskSelectDlg.h"
#include "workflow/inbox/TaskSelectPanel.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"

#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace
{
// Both loadAssignmentSelections and storeAssignmentSelections use this option name together with
// the member's name, so a stored choice is found again only while the two agree on it.
char const* const kAssigneeSelection = "AssigneeSelection";

// The position in a same-as token "#SameAs:<position>#"; 0 when it holds none.
uint32_t positionIn(XString const& token)
{
  QString const text = QString::fromUtf8(token.getConst());
  // For "#SameAs:12#" the colon is at 7 and the closing mark at 10, so the two characters from 8
  // are read and give 12.
  qsizetype const colon = text.indexOf(QLatin1Char(':'));
  // The search starts behind the colon so that the leading '#' is not taken for the closing one.
  // Without a colon it starts at 0 and may still find a mark, which is why both results are
  // tested.
  qsizetype const end = text.indexOf(QLatin1Char('#'), colon + 1);
  if (colon < 0 || end < 0)
    return 0;
  // Text that is not a number also ends as 0, because toUInt returns 0 when it fails.
  return text.mid(colon + 1, end - colon - 1).toUInt();
}
} // namespace

// Has to run before the other assignment methods, since they use mAssigneePanel without testing
// it. The panel also receives the same-as radio button, which lies outside it in the surrounding
// group.
void TaskDetailsPanel::createTaskAssignmentPanel()
{
  XString primary;
  SmartPath const folder = ProjectDigitalFileDlg::GetDigitalFilePath(mInbox, primary, mProject, mIsTemplate,
                                                                     mIsActiveProject, mIsPendingProject);
  mAssigneePanel = new TaskAssignmentPanel(this, mTaskTransferGroup, mInbox, mProject, true, folder.getConst(),
                                           primary.getConst(), mTaskAssignmentSelectPrevTaskCheck,
                                           mQuickProjectID.getConst());
  FormPlaceholderLayout(mTaskTransferGroup)->addWidget(mAssigneePanel);
  displayAdditionalAssignmentOptions();
}

void TaskDetailsPanel::displayAdditionalAssignmentOptions()
{
  // A same-as choice points at another task of the same project, so without a project its button,
  // selector and "OR" label are hidden.
  bool const withProject = bool(mProject);
  for (QWidget* widget : std::initializer_list<QWidget*>{mTaskAssignmentSelectPrevTaskCheck,
                                                         mTaskAssignmentSelectPrevTaskButton, mAssignmentORtext})
    widget->setVisible(withProject);
  // The rows' spacers would keep the hidden rows' height.
  for (QBoxLayout* row : {Layout15, Layout51}) {
    for (int i = 0; i < row->count(); ++i)
      if (QSpacerItem* const spacer = row->itemAt(i)->spacerItem())
        spacer->changeSize(withProject ? 20 : 0, withProject ? 20 : 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // A spacer's changed size takes effect only once its layout is invalidated.
    row->invalidate();
  }
}

// Brings the enabled state and the status selection in line with the chosen radio button. It sets
// states from scratch on each call, so it can be called after any change of the choice.
void TaskDetailsPanel::enableAssignmentWidgets()
{
  // Any nonzero mRights locks the whole group, and disabling the group box disables everything
  // inside it, so the single widgets need no handling.
  if (mRights != 0) {
    mAssignGroup->setEnabled(false);
    return;
  }
  bool const sameAs = mTaskAssignmentSelectPrevTaskCheck->isChecked();
  mTaskAssignmentSelectPrevTaskButton->setEnabled(sameAs);
  if (sameAs)
    setStatusSelection(true);
  mAssigneePanel->enableAssignmentWidgets();
  // What follows only forces the status selection to match the kind of assignee; a status that can
  // be changed is left alone.
  if (isStatusChangeable())
    return;
  if (mAssigneePanel->mGroupCheck->isChecked())
    setStatusSelection(false);
  else if (mAssigneePanel->mIndivCheck->isChecked() || mAssigneePanel->mOtherCheck->isChecked() ||
           mAssigneePanel->mAnyContactCheck->isChecked())
    setStatusSelection(true);
}

// Also called directly by setAssignee and loadAssignmentSelections. No click has happened then, so
// the button must be checked here before enableAssignmentWidgets reads it.
void TaskDetailsPanel::taskAssignmentSelectPrevTaskCheckClicked()
{
  mTaskAssignmentSelectPrevTaskCheck->setChecked(true);
  for (QRadioButton* other : {mAssigneePanel->mGroupCheck, mAssigneePanel->mIndivCheck, mAssigneePanel->mOtherCheck})
    other->setChecked(false);
  enableAssignmentWidgets();
}

void TaskDetailsPanel::taskAssignmentSelectPrevTaskButtonClicked()
{
  // Without a project the candidates stay null, which leads to the same message as an empty list.
  xcptref<SmartObject> const candidates =
      mProject ? TaskSelectPanel::GetEligibleTargetTasks(mTask, mProject) : xcptref<SmartObject>();
  if (!candidates || candidates->getNumChildren() == 0)
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("No prior tasks to select"),
                       QStringLiteral("There are no prior tasks from which to select."));
  else if (!selectPreviousTask(candidates, mProject, task()))
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Assignment cannot be set"),
                       QStringLiteral("Either this task, or the task you are attempting to set does not exist"));
  // The candidate list serves only this one choice and is dropped on every path, the empty list
  // included. This waits until the dialog is done with it.
  if (candidates) {
    SmartTransaction dropping(mInbox.getDB());
    modify(candidates)->shatter();
  }
}

bool TaskDetailsPanel::selectPreviousTask(xcptref<SmartObject> candidates, xcptref<WorkflowProject> project,
                                          xcptref<WorkflowTask>)
{
  XStringList preselected;
  // Turns the current token back into a task name so that the dialog opens with the present choice
  // marked. The position is looked up with the same flag that getSameAsSelection passes when it
  // makes one, so both count alike.
  if (!mSameAsToken.isEmpty())
    if (xcptref<WorkflowTask> const current = project->getTaskAtPosition(positionIn(mSameAsToken), true)) {
      XString name;
      current->getName(name);
      preselected.addLast(name.getConst());
    }
  return getSameAsSelection(candidates, preselected.isEmpty() ? nullptr : &preselected, project);
}

// Returns false only when the chosen name has no position in the project. Cancelling or choosing
// nothing returns true, so the caller shows no warning and the earlier choice stays.
bool TaskDetailsPanel::getSameAsSelection(xcptref<SmartObject> candidates, XStringList* preselected,
                                          xcptref<WorkflowProject> project)
{
  XStringList chosen;
  {
    TaskSelectDlg dialog(mInbox, candidates, "Set to same assignment as task...", preselected, true, 0,
                         "Same As...", mIsActiveProject);
    if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
      return true;
    chosen = dialog.getSelected();
  }
  if (chosen.isEmpty())
    return true;
  // Points into the list, so chosen must stay alive and unchanged until the last use of name.
  char const* const name = chosen.getFirst();
  int32_t const position = project->getTaskPosition(name, true);
  // The button goes back to its neutral text, while mSameAsToken keeps its value because it is
  // assigned only further down.
  if (position < 0) {
    mTaskAssignmentSelectPrevTaskButton->setText(QString::fromUtf8(kSelectedTask));
    return false;
  }
  // Builds the form that positionIn reads: position 3 is appended as "3#" behind the constant's
  // text.
  mSameAsToken = XString(WorkflowProject::kAssignedToSameAs);
  mSameAsToken << uint32_t(position) << "#";
  xcptref<SmartObject> const leader = project->getTaskWithName(name);
  // The name may belong to an object that is not a task; the button then shows the token itself.
  bool const isTask = leader && leader->isDerivedFrom(WorkflowTask::GetType());
  mTaskAssignmentSelectPrevTaskButton->setText(QString::fromUtf8(
      isTask ? xcptref<WorkflowTask>(leader)->getTaskName().getConst() : mSameAsToken.getConst()));
  return true;
}

namespace
{
// The earlier task of the project whose assignee a same-as assignee follows.
xcptref<WorkflowTask> leaderOf(xcptref<SmartObject> assignee, xcptref<SmartObject> project)
{
  // Tests the type before the cast below, so callers may pass any assignee, or null for either
  // argument.
  if (!assignee || !project || !assignee->isDerivedFrom(SameAsAssignee::GetType()))
    return {};
  return xcptref<SameAsAssignee>(assignee)->getLeaderTask(project, false);
}
} // namespace

void TaskDetailsPanel::setAssignee(xcptref<WorkflowTask> shown)
{
  if (!shown)
    return;
  xcptref<SmartObject> const assignee = shown->getChildWithName(WorkflowTask::kAssignee);
  // A same-as assignee whose leader is not found changes nothing on the form; it is not passed on
  // to the assignee panel, which handles the other kinds.
  if (assignee && assignee->isDerivedFrom(SameAsAssignee::GetType())) {
    if (xcptref<WorkflowTask> const leader = leaderOf(assignee, shown->getProject())) {
      mTaskAssignmentSelectPrevTaskButton->setText(QString::fromUtf8(leader->getTaskName().getConst()));
      // The token is set beside the button text because getAssignedInfoFromDlg later builds the
      // assignee from the token alone and never from the text.
      mSameAsToken = xcptref<SameAsAssignee>(assignee)->getToken();
      taskAssignmentSelectPrevTaskCheckClicked();
    }
    return;
  }
  // A missing assignee, or an object of another type, reaches the panel as null.
  bool const known = assignee && assignee->isDerivedFrom(Assignee::GetType());
  mAssigneePanel->loadAssignedInfo(known ? xcptref<Assignee>(assignee) : xcptref<Assignee>());
}

void TaskDetailsPanel::loadAssignmentSelections()
{
  xcptref<SmartObject> const remembered = VedureraZeraruv::GetSmartRefOption(
      mInbox.getDB(), mInbox.getMemberName().getConst(), kAssigneeSelection, nullptr);
  if (remembered && remembered->isDerivedFrom(SameAsAssignee::GetType())) {
    // The remembered position is resolved in the project now open, not in the one where it was
    // chosen. Without a project, or without a leader there, the form keeps its state.
    if (xcptref<WorkflowTask> const leader = leaderOf(remembered, xcptref<SmartObject>(mProject))) {
      mTaskAssignmentSelectPrevTaskButton->setText(QString::fromUtf8(leader->getTaskName().getConst()));
      mSameAsToken = xcptref<SameAsAssignee>(remembered)->getToken();
      taskAssignmentSelectPrevTaskCheckClicked();
    }
    return;
  }
  if (remembered && remembered->isDerivedFrom(Assignee::GetType()))
    mAssigneePanel->loadAssignedInfo(xcptref<Assignee>(remembered));
}

void TaskDetailsPanel::storeAssignmentSelections()
{
  VedureraZeraruv::SetOption(mInbox.getDB(), mInbox.getMemberName().getConst(), kAssigneeSelection,
                             xcptref<SmartObject>(getAssignedInfoFromDlg()), nullptr);
}

// The one place where the form's choice becomes an assignee object, used for storing, saving and
// transferring alike. The same-as choice makes a new object on each call, so a caller that does
// not use it has to drop it, as handleTransfer does.
xcptref<Assignee> TaskDetailsPanel::getAssignedInfoFromDlg()
{
  if (!mTaskAssignmentSelectPrevTaskCheck->isChecked())
    return mAssigneePanel->getAssignedInfo();
  SmartTransaction making(mInbox.getDB());
  return xcptref<Assignee>(new SameAsAssignee(positionIn(mSameAsToken)));
}

void TaskDetailsPanel::saveAssignment(xcptref<WorkflowTask> saved)
{
  xcptref<Assignee> const assignee = getAssignedInfoFromDlg();
  SmartTransaction saving(mInbox.getDB());
  modify(saved)->assignTo(assignee);
  // A token such as "#AssignedTo#" names nobody yet.
  XString const text = assignee->getAssignee();
  // "#AssignedTo#" holds two marks and counts as a token, while a plain member name holds none.
  // For a token the full name is not written, as the list's current text would not belong to it.
  bool const token = std::count(text.getConst(), text.getConst() + text.getLength(), '#') == 2;
  if (assignee->isIndividual(xcptref<SmartObject>(mProject), nullptr) && !token)
    modify(saved)->setValue(WorkflowTask::kAssignedFullName,
                            mAssigneePanel->mIndivSelect->currentText().toUtf8().constData());
  // Comes after assignTo so that the project's summary is worked out from the new assignee.
  if (mProject)
    modify(mProject)->updateTaskAssignedTypes(mIsActiveProject);
}

// Tells whether the form's assignee differs from the one the task holds. A task without an
// assignee always counts as changed.
bool TaskDetailsPanel::shouldTransfer(xcptref<WorkflowTask> current, xcptref<Assignee> assignee)
{
  xcptref<SmartObject> const held = current->getChildWithName(WorkflowTask::kAssignee);
  if (!held)
    return true;
  XString const heldContact = held->getXString(AnyContactAssignee::kContactID, "");
  XString const newContact = assignee->getXString(AnyContactAssignee::kContactID, "");
  // The same contact on both sides settles the matter, whatever else differs. Two empty ids prove
  // nothing and fall through to the full comparison.
  if (!heldContact.isEmpty() && !newContact.isEmpty() && heldContact == newContact)
    return false;
  SmartTransaction comparing(mInbox.getDB());
  // The comparison needs the individual removed from a contact assignee, so it works on a deep
  // copy and leaves the task's own assignee untouched.
  xcptref<SmartObject> const copy = held->deepClone(true);
  if (copy->isDerivedFrom(Assignee::GetType()) && xcptref<Assignee>(copy)->isContact() &&
      copy->getChildWithName(AnyContactAssignee::kIndividual))
    modify(copy)->deleteChild(AnyContactAssignee::kIndividual);
  bool const same = assignee->isDeepClone(copy);
  // Dropped only after the result has been taken, since isDeepClone reads the copy.
  modify(copy)->shatter();
  return !same;
}

void TaskDetailsPanel::handleTransfer(xcptref<WorkflowTask> moved)
{
  xcptref<Assignee> const assignee = getAssignedInfoFromDlg();
  SmartTransaction transferring(mInbox.getDB());
  if (!shouldTransfer(moved, assignee)) {
    // Nothing will hold the assignee made for this call, so it is dropped before leaving.
    modify(assignee)->shatter();
    return;
  }
  xcptref<ProgressNote> const note(new ProgressNote());
  modify(note)->setAction(ProgressNote::kTaskTransferred);
  modify(note)->setNoteType(ProgressNote::kTaskType);
  modify(note)->setAddedBy(mInbox.getMemberName().getConst());
  modify(note)->setDate(PTime());
  // Kept in a named variable because the transfer gets a bare pointer into it. For an assignee who
  // is not an individual the pointer leads to an empty string and is not null.
  QByteArray const fullName = assignee->isIndividual({}, nullptr)
                                  ? mAssigneePanel->mIndivSelect->currentText().toUtf8()
                                  : QByteArray();
  TaskStatusDlg::TransferTaskLocal(moved, assignee, note, false, fullName.constData());
  // The note only carries the transfer's details into the call and must not be used afterwards.
  modify(note)->shatter();
}
