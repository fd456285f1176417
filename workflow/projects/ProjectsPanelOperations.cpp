// The Projects panel's commands on the selected projects. Bulk changes are queued for the
// workflow centre; the reading calls and the detach go at once and block the window, their
// failures reaching the application's handler. None holds the inbox's mutex.
#include "workflow/projects/ProjectsPanel.h"

#include "workflow/inbox/DuviZoviDlg.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectListViewItem.h"
#include "workflow/projects/ProjectReportGeneratorDlg.h"
#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"

#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileDlg.h"
#include "messengerdata/Outbox.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/SkillSet.h"
#include "utility/PTime.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace
{
// Turns the rows picked in a list into project ids and passes them to DadavediVuraraAPI, with a
// rights test and a question where the command has them. Rows are picked in two ways: SelectedRows
// walks the whole tree, SelectedSiblings stays on the level of the first selected row.
// suspendProjects and reactivateProjects rely on mSuspendAllowed, which enableWidgets computes
// beforehand. Objects fetched or built for a single command are freed by that command, through
// dropTransient or by shattering the collection in place.
char const* const kProjectsPanelBranch = "VedureraZeraruvSkill";

// Frees a transient tree of the panel's own making.
void dropTransient(xcptref<SmartObject> const& object, SmartManager& db)
{
  // Null is accepted, so a caller can hand on an empty answer without testing it. The transaction
  // is the function's own; the callers' transactions have gone out of scope by the time they get
  // here.
  if (!object)
    return;
  SmartTransaction dropping(db);
  modify(object)->shatter();
}
} // namespace

// ---- Selections ----

bool ProjectsPanel::HasSelection(ProjectListView* list)
{
  // Looks at the first selected row only: none, or the syncing placeholder, counts as no
  // selection.
  LegacyListViewItem* const first = list->getFirstSelectedItem();
  return first && first->text(0) != QString::fromLatin1(kSyncing);
}

namespace
{
// The rows from first on and below each, depth first, closed branches included.
void collectProjectRows(LegacyListViewItem* first, bool selectedOnly, QList<ProjectListViewItem*>& rows)
{
  // A parent is appended before its children, an order ProjectDeleteActivated depends on. For A
  // with children B and C, followed by D, with B and D selected, the result is B, D; with
  // selectedOnly false it is A, B, C, D. A row that is not a project row is left out, but its
  // children are still visited.
  for (LegacyListViewItem* row = first; row; row = row->nextSibling()) {
    if (!selectedOnly || row->isSelected())
      if (auto* const project = dynamic_cast<ProjectListViewItem*>(row))
        rows.append(project);
    collectProjectRows(row->firstChild(), selectedOnly, rows);
  }
}
} // namespace

QList<ProjectListViewItem*> ProjectsPanel::SelectedRows(ProjectListView* list)
{
  QList<ProjectListViewItem*> rows;
  collectProjectRows(list->firstChild(), true, rows);
  return rows;
}

QList<ProjectListViewItem*> ProjectsPanel::SelectedSiblings(ProjectListView* list)
{
  QList<ProjectListViewItem*> rows;
  // Starts at the first selected row and follows its siblings without descending. With A, its
  // child B and A's sibling C selected, the result is A, C.
  for (LegacyListViewItem* row = list->getFirstSelectedItem(); row; row = row->nextSibling())
    if (row->isSelected())
      if (auto* const project = dynamic_cast<ProjectListViewItem*>(row))
        rows.append(project);
  return rows;
}

bool ProjectsPanel::Confirm(QString const& caption, QString const& text)
{
  // Button 0 is Yes, so any other answer counts as a refusal.
  return ModalQuestion::Box(QMessageBox::Information, nullptr, caption, text, tr("&Yes"), tr("&No"), QString(), 0,
                            1) == 0;
}

void ProjectsPanel::Refuse(QString const& caption, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, caption, text);
}

// ---- Suspend, reactivate, cancel ----

void ProjectsPanel::suspendProjects()
{
  // Checked again here besides the disabled action, and before the question, so nobody confirms a
  // command that is then refused. One project without the administrative right is enough to stop
  // the whole selection.
  if (!mSuspendAllowed) {
    Refuse(tr("Cannot Suspend Selected Projects"),
           tr("You do not have rights to suspend one or more of the selected projects."));
    return;
  }
  XStringList names;
  mProjectList->getSelectedNames(names);
  if (!Confirm(tr("Suspend Confirmation"),
               tr("Continuing with this operation will suspend the selected project(s).  \n\nAre you sure you want "
                  "to suspend the selected project(s)?")))
    return;
  DadavediVuraraAPI(mInbox).suspendProjects(names);
}

void ProjectsPanel::reactivateProjects()
{
  // Reactivating rests on the same flag as suspending, since both take the administrative right.
  if (!mSuspendAllowed) {
    Refuse(tr("Cannot Reactivate Selected Projects"),
           tr("You do not have rights to reactivate one or more of the selected projects."));
    return;
  }
  XStringList names;
  mProjectList->getSelectedNames(names);
  if (!Confirm(tr("Reactivate Confirmation"),
               tr("Continuing with this operation will reactivate the selected project(s).  \n\nAre you sure you "
                  "want to reactivate the selected project(s)?")))
    return;
  DadavediVuraraAPI(mInbox).reactivateProjects(names);
}

void ProjectsPanel::markProjectForCancel(SmartListViewItem* row, XStringList& ids)
{
  xcptref<ProjectSummary> const summary = SummaryOf(row);
  ids.addLast(summary ? summary->getXString(ProjectSummary::kProjectID, "").getConst() : "");
}

void ProjectsPanel::projectCancelActivated()
{
  if (!HasSelection(mProjectList))
    return;
  if (!Confirm(tr(ProjectDetailsPanel::kCancelProject), tr(ProjectDetailsPanel::kCancelProjectMsg)))
    return;
  XStringList ids;
  // Selected rows on the level of the first selected one are sent; a selected sub-project further
  // down is not.
  for (ProjectListViewItem* row : SelectedSiblings(mProjectList))
    markProjectForCancel(row, ids);
  DadavediVuraraAPI(mInbox).cancelProjects(ids);
}

// ---- Delete ----

void ProjectsPanel::markProjectForRemoval(SmartListViewItem* row, XStringList& ids)
{
  // Adds the row's own id when it has a summary, then its sub-projects. The two methods call each
  // other, so the ids run down to the deepest level, parents before children.
  if (xcptref<ProjectSummary> const summary = SummaryOf(row))
    ids.addLast(summary->getXString(ProjectSummary::kProjectID, "").getConst());
  markSubProjectsForRemoval(row, ids);
}

void ProjectsPanel::markSubProjectsForRemoval(SmartListViewItem* row, XStringList& ids)
{
  for (LegacyListViewItem* child = row->firstChild(); child; child = child->nextSibling())
    if (auto* const bound = dynamic_cast<SmartListViewItem*>(child))
      markProjectForRemoval(bound, ids);
}

void ProjectsPanel::ProjectDeleteActivated()
{
  if (!HasSelection(mProjectList))
    return;
  // What goes: every selected project with all its sub-projects, selected or not; a selected row
  // under another selected one is already among them.
  XStringList ids;
  QList<ProjectListViewItem*> removed;
  QSet<ProjectListViewItem*> covered;
  // Rows arrive parent first, so a selected child is already in covered when its turn comes. With
  // A and its child B selected and B's sibling C not, A puts A, B and C into ids and B is then
  // skipped. Without the check B would be listed and counted twice.
  for (ProjectListViewItem* row : SelectedRows(mProjectList)) {
    if (covered.contains(row))
      continue;
    markProjectForRemoval(row, ids);
    // Marks where this row's branch starts in removed, so only the newly appended rows go into
    // covered.
    qsizetype const from = removed.size();
    removed.append(row);
    collectProjectRows(row->firstChild(), false, removed);
    for (qsizetype index = from; index < removed.size(); ++index)
      covered.insert(removed[index]);
  }
  // The right is tested on sub-projects too, even those that are not selected, because they go
  // with their parent. One refusal, or a row without a summary, stops the deletion before the
  // service is asked anything.
  for (ProjectListViewItem* row : removed)
    if (!hasRight(row, Padlock::RightDelete)) {
      Refuse(tr("Cannot Delete Selected Projects"),
             tr("You do not have rights to delete one or more of the selected projects or their sub-projects."));
      return;
    }
  // Stay 0 when the call below returns no object.
  uint32_t folders = 0;
  uint32_t files = 0;
  {
    // The answer is a transient object: its counts are copied out inside a transaction and the
    // object is dropped before the question is shown.
    xcptref<SmartObject> const sizes = DadavediVuraraAPI(mInbox).getDigFileSize(ids);
    if (sizes) {
      SmartTransaction reading(mInbox.getDB());
      folders = sizes->getUint32(WorkflowProject::kNumRelatedFolders, 0);
      files = sizes->getUint32(WorkflowProject::kNumRelatedFiles, 0);
    }
    dropTransient(sizes, mInbox.getDB());
  }
  // Counts the collected ids, sub-projects included, not the rows the user picked.
  uint32_t const count = ids.getLength();
  // Each piece gets its own arguments before the pieces are joined, since %1 occurs in two of
  // them. For 3 projects, 2 folders and 5 files it reads "3 projects (sub-projects included), 2
  // digital folders and 5 digital files".
  QString const text =
    tr("Continuing with this operation will permanently delete the selected project(s).  ") +
    (count == 1 ? tr("1 project, ") : tr("%1 projects (sub-projects included), ").arg(count)) +
    tr("%1 digital folders and %2 digital files will be deleted as well.\n\nAre you sure you want to delete the "
       "selected project(s)?")
      .arg(folders)
      .arg(files);
  if (!Confirm(tr("Delete Confirmation"), text))
    return;
  DadavediVuraraAPI(mInbox).removeProjects(ids);
}

// ---- Priority and parentage ----

void ProjectsPanel::setPriorityTop()
{
  setSelectedTasksPriorityTo(WorkflowTask::kTop);
}

void ProjectsPanel::setPriorityHigh()
{
  setSelectedTasksPriorityTo(WorkflowTask::kHigh);
}

void ProjectsPanel::setPriorityNormal()
{
  setSelectedTasksPriorityTo(WorkflowTask::kNormal);
}

void ProjectsPanel::setPriorityLow()
{
  setSelectedTasksPriorityTo(WorkflowTask::kLow);
}

void ProjectsPanel::setPriorityBottom()
{
  setSelectedTasksPriorityTo(WorkflowTask::kBottom);
}

void ProjectsPanel::setSelectedTasksPriorityTo(WorkflowTask::Priority priority)
{
  if (!HasSelection(mProjectList))
    return;
  XStringList ids;
  // Works on the level of the first selected row, as cancelling does, so sub-projects of a
  // selected project are not sent along.
  for (ProjectListViewItem* row : SelectedSiblings(mProjectList))
    if (xcptref<ProjectSummary> const summary = SummaryOf(row)) {
      // A summary without an id is skipped, because the request names projects by id alone.
      XString const id = summary->getXString(ProjectSummary::kProjectID, "");
      if (!id.isEmpty())
        ids.addLast(id.getConst());
    }
  DadavediVuraraAPI(mInbox).changeProjectsPriority(ids, priority);
}

void ProjectsPanel::onDetachFromParent()
{
  detachFromParent(mProjectList);
}

void ProjectsPanel::onDetachFromParentSecondPane()
{
  detachFromParent(mProjectList2);
}

void ProjectsPanel::detachFromParent(ProjectListView* list)
{
  if (!Confirm(tr("Detach Confirmation"),
               tr("Are you sure you want to detach the selected projects from their parent projects?")))
    return;
  XStringList ids;
  {
    // Only the ids are needed later, so they are copied out and the collection is shattered while
    // the same transaction is open.
    SmartTransaction copying(mInbox.getDB());
    xcptref<SmartObject> const collection(new SmartObject());
    list->getSelectedCollection(collection, true, false);
    for (uint32_t index = 0; index < collection->getNumChildren(); ++index)
      ids.addLast(collection->getChildName(index).getConst());
    modify(collection)->shatter();
  }
  // An empty id list fails this test as well, so a selection that yields no ids ends in the
  // refusal and nothing is sent.
  if (!hasRight(ids, Padlock::RightAdministrative)) {
    Refuse(tr("Cannot change parentage"), tr("You do not have sufficient rights to change this project's parentage."));
    return;
  }
  DadavediVuraraAPI(mInbox).detatchFromParentProject(ids);
}

// ---- Time slip, report, summaries ----

void ProjectsPanel::ProjectDuviZoviClicked()
{
  // The project is a transient object of this command and has to be dropped on both ways out
  // below.
  xcptref<WorkflowProject> const project = ProjectListView::GetProjectFromList(mProjectList, mInbox);
  if (!project)
    return;
  xcptref<ProjectSummary> const summary = SummaryOf(mProjectList->getFirstSelectedItem());
  // Closed, and neither perpetual nor shared.
  if (summary && summary->getUint32(ProjectSummary::kStatus, 0) == ProjectSummary::kStateClosed &&
      !grants(summary, Padlock::RightAdministrative)) {
    Refuse(tr("Cannot Modify Time Slip"), tr("You Cannot Modify a Time Slip for a Closed Project"));
    dropTransient(project, mInbox.getDB());
    return;
  }
  {
    // The inner block destroys the dialog before the project it was given is dropped.
    DuviZoviDlg slip(project, mInbox);
    ModalQuestion::Run(&slip);
  }
  dropTransient(project, mInbox.getDB());
}

void ProjectsPanel::generateReportActivated()
{
  ProjectReportGeneratorDlg report;
  xcptref<SmartObject> collection;
  {
    // The collection is filled in a transaction that closes before the dialog runs, so none stays
    // open while the user works in it.
    SmartTransaction collecting(mInbox.getDB());
    collection = xcptref<SmartObject>(new SmartObject());
    mProjectList->getSelectedCollection(collection, false, false);
  }
  report.setProjects(collection);
  ModalQuestion::Run(&report);
  // Only after Run has returned, since the dialog uses the collection until then.
  SmartTransaction dropping(mInbox.getDB());
  // The summaries are the inbox's: only the collection's links go.
  modify(collection)->deleteChildren();
  modify(collection)->shatter();
}

// Queues a request to rebuild summaries, whose answer comes back to the panel as
// kRebuildSummariesAnswer. A null or empty projectIDs leaves the request without project ids.
void ProjectsPanel::rebuildProjectSummaries(XStringList* projectIDs)
{
  xcptref<RebuildProjectSummariesMessage> request;
  {
    SmartTransaction making(mInbox.getDB());
    request = new RebuildProjectSummariesMessage(this, kRebuildSummariesAnswer);
    if (projectIDs && projectIDs->getLength() > 0)
      modify(request)->setProjectIDs(*projectIDs);
    // The padlock ids come from the list last fetched for a padlock editor; before the first
    // fetch, or when that list is empty, the request carries none.
    if (mAvailablePadlocks && mAvailablePadlocks->getNumChildren() > 0) {
      XStringList padlockIDs;
      for (uint32_t index = 0; index < mAvailablePadlocks->getNumChildren(); ++index)
        padlockIDs.addLast(mAvailablePadlocks->getChildName(index).getConst());
      modify(request)->setPadlockIDs(padlockIDs);
    }
    modify(request)->addressToSelf();
  }
  // Saved once the transaction that fills in the request has closed, so the message is complete
  // when it reaches the outbox.
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

// ---- Export ----

void ProjectsPanel::exportActivated()
{
  LegacyListViewItem* const first = mProjectList->getFirstSelectedItem();
  xcptref<ProjectSummary> const summary = SummaryOf(first);
  if (!summary)
    return;
  XString const member = mInbox.getMemberName();
  SmartData const none("");
  // The folder of the last successful export, stored at the end of this method.
  QString const folder = QString::fromUtf8(
    MemberProfile::GetOption(mInbox.getDB(), member.getConst(), kProjectsPanelBranch, VedureraZeraruv::kBrowsePath, &none)
      .getString());
  QString name = first->text(0);
  name.remove(QLatin1Char(' '));
  // A row reading "North Wing Roof" with the stored folder /home/a suggests
  // /home/a/NorthWingRoof.ptx, and NorthWingRoof.ptx when no folder is stored.
  QString const suggested = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + name + QStringLiteral(".ptx");
  QString const chosen = FileDialog::GetSaveFileNameA(suggested, tr(kProjectMime), this, nullptr,
                                                      tr("Save Project As..."));
  if (chosen.isEmpty())
    return;
  XString const id = summary->getXString(ProjectSummary::kProjectID, "");
  // Fetched only after a file name was chosen, so a cancelled dialog costs no call to the service.
  xcptref<SmartObject> const project = DadavediVuraraAPI(mInbox).getProject(id, nullptr);
  if (!project)
    return;
  xcptref<SmartObject> wrapper;
  XString text;
  try {
    XString const firm =
      VedureraZeraruv::GetXStringOption(mInbox.getDB(), member, AccountInfo::kWfCid, "", VedureraZeraruv::kAccountInfo);
    SmartTransaction exporting(mInbox.getDB());
    // A project without a proprietary id can be exported by anyone, one with an id only by the
    // firm it names: an id of 12 passes for firm 12 and throws for firm 15.
    XString const proprietary = project->getXString(WorkflowProject::kProprietaryID, "");
    if (!proprietary.isEmpty() && !(proprietary == firm.getConst()))
      throw HTTPexception(PConnection::k403forbidden,
                          "You cannot export this project because it was created using a proprietary template.");
    // The project is written as the template child of an outer object, and the exported text
    // starts from that outer object.
    wrapper = xcptref<SmartObject>(new SmartObject());
    modify(wrapper)->addChild(WorkflowProject::kTemplate, project);
    wrapper->exportTo(text);
  } catch (...) {
    // Unwinding has already ended the exporting transaction here. Before the wrapper exists the
    // project is dropped by itself; afterwards dropping the wrapper takes the project along. The
    // exception then goes on to the caller.
    dropTransient(wrapper ? wrapper : project, mInbox.getDB());
    throw;
  }
  dropTransient(wrapper, mInbox.getDB());
  // Written beside the chosen file and put in its place only when complete; a project file is
  // never scrambled.
  QSaveFile file(chosen);
  // A short write counts as a failure just like a failed open or commit. Without a successful
  // commit QSaveFile leaves a file already at the chosen path as it was.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.getConst(), qint64(text.getLength())) != qint64(text.getLength()) || !file.commit()) {
    Refuse(tr("Cannot Export Project"), tr("The project could not be written to %1: %2").arg(chosen, file.errorString()));
    return;
  }
  // Reached only after a successful commit, so a failed export does not change the folder
  // suggested next time.
  MemberProfile::SetOption(mInbox.getDB(), member.getConst(), kProjectsPanelBranch, VedureraZeraruv::kBrowsePath,
                           SmartData(QFileInfo(chosen).absolutePath().toUtf8().constData()));
}

// ---- Contact, details, help ----

void ProjectsPanel::onOpenPrimaryContact()
{
  mProjectList->openPrimaryContact();
}

void ProjectsPanel::projectDetailsClicked()
{
  mProjectList->openProjectDetails();
}

void ProjectsPanel::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName, kHelpPage);
}
