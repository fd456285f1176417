// The project details editor's "Progress/Notes" page: the project's progress notes, newest first,
// with or without its tasks' notes, loaded once the page is shown and a project is there; a new
// note with the time spent; the selected notes shown and printed under the project's name.
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/inbox/NoteListView.h"

#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QPushButton>
#include <QTextBrowser>

void ProjectDetailsPanel::createNoteListActions()
{
  mNewNoteAction = listCommand(tab_4, "New Note", "newDuviZovi.png", "New N&ote", "Ctrl+O", "new note",
                               &ProjectDetailsPanel::ProgressDetailsNewNoteClicked);
  mToggleTaskNotesAction = listCommand(tab_4, "Toggle Project Tasks' Notes", "assignedTask.png",
                                       "Toggle Project's Tasks' Notes", nullptr, "toggle notes",
                                       &ProjectDetailsPanel::ContextMenuProjectTaskNotesToggled);
}

void ProjectDetailsPanel::setNotes(xcptref<WorkflowProject> project, bool withTasks)
{
  mProjectNotesList->setSorting(0, false);
  xcptref<SmartObject> notes;
  {
    // The notes with the tasks' are a new collection.
    SmartTransaction gathering(mInbox.getDB());
    notes = project->getNotes(withTasks);
  }
  NoteListView::CopyFromToList(notes, mProjectNotesList, mInbox, -1);
}

void ProjectDetailsPanel::loadNotes()
{
  if (!mProject) {
    mNotesPending = true;
    return;
  }
  mNotesStale = false;
  mNotesPending = false;
  setNotes(mProject, mProjectTaskNotes->isChecked());
}

void ProjectDetailsPanel::ProjectTaskNotesToggled(bool on)
{
  if (mProject)
    setNotes(mProject, on);
}

void ProjectDetailsPanel::ContextMenuProjectTaskNotesToggled()
{
  mProjectTaskNotes->toggle();
}

void ProjectDetailsPanel::ProgressDetailsNewNoteClicked()
{
  if (!mProject)
    return;
  xcptref<SmartObject> notes;
  {
    SmartTransaction making(mInbox.getDB());
    notes = modify(mProject)->getNotesNoFail();
  }
  if (NoteListView::NewNote(notes, mProjectNotesList, mInbox, ProgressNote::kManual, -1, false,
                            captionWithName("Record time spent for project ").getConst(), false))
    setNotes(mProject, mProjectTaskNotes->isChecked());
}

void ProjectDetailsPanel::ProjectNotesListSelectionChanged()
{
  if (mNotesActive)
    NoteListView::SelectNotes(mProjectNotesList, mProjectDetailsNoteDisplay, mInbox);
}

void ProjectDetailsPanel::printNotesClicked()
{
  XString body = getReportBody();
  XString const failed = MshtmlLibrary::PrintHtml(body, false, nullptr, nullptr, nullptr);
  // A cancelled print dialog is the member's own choice; any other failure is said.
  if (!failed.isEmpty() && failed != MshtmlLibrary::kCancelled)
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Cannot Print Notes"), QString::fromUtf8(failed.getConst()));
}

void ProjectDetailsPanel::enableNoteWidgets()
{
  mNotesActive = true;
  FollowButtons({{mNewNoteAction, mProgressDetailsNewNote}});
}

void ProjectDetailsPanel::ProjectNotesListContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  if (mNotesActive)
    popUpListMenu(mNotesListMenu, "ProjectNotesListMenu", {mNewNoteAction, nullptr, mToggleTaskNotesAction},
                  position);
}
