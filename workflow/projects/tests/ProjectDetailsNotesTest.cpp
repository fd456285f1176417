// The notes page of the project details editor: the project's notes newest first, with or without
// its tasks' notes, the load that waits for a project, a new note, and the printout of the
// selected notes.
#include "workflow/inbox/NoteListView.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Tests build a panel with make(), hand it the project from withNotes(), load, and read the list
// back through comments(). The project has to be set before loadNotes(), because without one the
// load is only marked as pending.
class ProjectDetailsNotesTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    // The dialog factory and the output file are static and would outlive the test, and the
    // factory's lambda refers to locals of the test body. The panel is built on inbox(), so it is
    // destroyed before the base fixture tears down.
    NoteListView::SetTimeSpentDialogFactory(nullptr);
    MshtmlLibrary::MdefaultOutputFile = "";
    panel.reset();
    ProjectsTest::TearDown();
  }

  // The date is written as the digits of year, month, day and time, so 20260301090000 is March 1st
  // 2026 at 09:00. The note is made in a transaction of its own, which lets a dialog answerer call
  // this in the middle of a test.
  void note(xcptref<SmartObject> const& under, char const* name, uint64_t date, char const* comments,
            ProgressNote::Type type)
  {
    SmartTransaction making(session);
    PTime when;
    when.setDateTime(date);
    xcptref<ProgressNote> const made(new ProgressNote(nullptr, ProgressNote::kManual, when, comments, 30.0, "jo"));
    modify(made)->setNoteType(type);
    modify(under)->addChild(name, made);
  }

  // "Audit" with the notes Kick-off (March 1st) and Review (March 3rd), and its task Draft with
  // the note Outline (March 2nd).
  xcptref<WorkflowProject> withNotes()
  {
    xcptref<WorkflowProject> const made = project("Audit");
    xcptref<SmartObject> own;
    xcptref<SmartObject> drafts;
    {
      // The block closes this transaction before note() opens its own; only the two notes
      // containers are carried out of it.
      SmartTransaction making(session);
      own = modify(made)->getNotesNoFail();
      xcptref<WorkflowTask> const draft(new WorkflowTask());
      modify(draft)->setValue("TaskName", "Draft");
      modify(made)->addTask("T0", draft);
      drafts = modify(draft)->getNotesNoFail();
    }
    // The task's note is dated between the project's two, so a merged list sorted by date reads
    // Review, Outline, Kick-off. Lists merely joined end to end could not give that order.
    note(own, "n1", 20260301090000ull, "Kick-off", ProgressNote::kProjectType);
    note(own, "n2", 20260303090000ull, "Review", ProgressNote::kProjectType);
    note(drafts, "n3", 20260302090000ull, "Outline", ProgressNote::kTaskType);
    return made;
  }

  // A second call replaces the panel, so references from an earlier call are no longer valid. The
  // name holds angle brackets on purpose: the dialog caption must show them as they are, the
  // printout must escape them.
  ProjectDetailsPanel& make(unsigned char rights = 0)
  {
    panel = std::make_unique<ProjectDetailsPanel>(nullptr, nullptr, inbox(), false, true, nullptr, true, rights, false);
    panel->mProjectName->setText(QStringLiteral("Audit <Q1>"));
    panel->enableWidgets();
    panel->Project_Details_Tab->setCurrentIndex(ProjectDetailsPanel::kNotesTab);
    panel->resize(760, 480);
    panel->show();
    return *panel;
  }

  // Walks the rows from the top with itemBelow(), so the result has the order shown on screen. The
  // column is found by its heading, not by a fixed index.
  std::vector<std::string> comments() const
  {
    std::vector<std::string> all;
    int const column = panel->mProjectNotesList->getColumnWithText("Comments", true);
    for (LegacyListViewItem* row = panel->mProjectNotesList->firstChild(); row; row = row->itemBelow())
      all.push_back(row->text(column).toStdString());
    return all;
  }

  std::unique_ptr<ProjectDetailsPanel> panel;
};

TEST_F(ProjectDetailsNotesTest, NotesComeNewestFirstWithTheTasksNotesWhileTheToggleIsOn)
{
  ProjectDetailsPanel& shown = make();
  // Without a project nothing loads; the load waits.
  shown.loadNotes();
  EXPECT_TRUE(shown.mNotesPending);
  EXPECT_EQ(shown.mProjectNotesList->childCount(), 0);
  shown.setProject(withNotes());
  shown.loadNotes();
  EXPECT_FALSE(shown.mNotesPending);
  EXPECT_FALSE(shown.mNotesStale);
  ASSERT_TRUE(shown.mProjectTaskNotes->isChecked());
  EXPECT_EQ(comments(), (std::vector<std::string>{"Review", "Outline", "Kick-off"}));
  // The click alone refills the list; no loadNotes() follows it.
  shown.mProjectTaskNotes->click();
  EXPECT_EQ(comments(), (std::vector<std::string>{"Review", "Kick-off"}));

  // The menu's toggle is the button's.
  shown.ProjectNotesListContextMenuRequested(nullptr, shown.mapToGlobal(QPoint(40, 80)), 0);
  auto* const menu = shown.findChild<QMenu*>(QStringLiteral("ProjectNotesListMenu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0], shown.mNewNoteAction);
  EXPECT_TRUE(menu->actions()[1]->isSeparator());
  EXPECT_EQ(menu->actions()[2], shown.mToggleTaskNotesAction);
  menu->close();
  // The button was clicked off above, so triggering the action must check it again and bring back
  // the third note.
  shown.mToggleTaskNotesAction->trigger();
  EXPECT_TRUE(shown.mProjectTaskNotes->isChecked());
  EXPECT_EQ(comments().size(), 3u);
  shown.mProjectNotesList->setSelected(shown.mProjectNotesList->firstChild(), true);
  QApplication::processEvents();
  saveScreenshot(shown, "notes");
}

TEST_F(ProjectDetailsNotesTest, ANewNoteReloadsTheListOnlyWhenAccepted)
{
  // New Note is offered exactly when its button is.
  for (unsigned char const rights : {0, 2, 5, 7, 8}) {
    ProjectDetailsPanel& shown = make(rights);
    EXPECT_EQ(shown.mNewNoteAction->isEnabled(), shown.mProgressDetailsNewNote->isEnabled()) << int(rights);
  }
  ProjectDetailsPanel& shown = make();
  xcptref<WorkflowProject> const notes = withNotes();
  shown.setProject(notes);
  // The toggle is switched off before loading. If the reload after a new note reset it, Outline
  // would turn up in the last comparison.
  shown.mProjectTaskNotes->setChecked(false);
  shown.loadNotes();
  std::vector<NoteListView::TimeSpentRequest> requests;
  std::vector<std::string> captions;
  // The factory runs before the dialog is answered, so requests.back() in the answerer is the
  // request for the dialog being shown. A null caption is recorded as empty text.
  NoteListView::SetTimeSpentDialogFactory([&](NoteListView::TimeSpentRequest const& request) {
    requests.push_back(request);
    captions.push_back(request.caption ? request.caption : "");
    return new QDialog();
  });
  bool accept = false;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    if (!accept) {
      dialog.reject();
      return;
    }
    // What the time-spent dialog stores.
    note(requests.back().notes, "n4", 20260304090000ull, "Wrap-up", ProgressNote::kProjectType);
    dialog.accept();
  });
  shown.mProgressDetailsNewNote->click();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(captions[0], "Record time spent for project \"Audit <Q1>\"");
  EXPECT_EQ(requests[0].action, ProgressNote::kManual);
  // The new note has to go into the project's own notes container, not into that of the task.
  EXPECT_TRUE(requests[0].notes == notes->getNotes(false));
  EXPECT_EQ(comments(), (std::vector<std::string>{"Review", "Kick-off"}));
  accept = true;
  shown.mNewNoteAction->trigger();
  EXPECT_EQ(comments(), (std::vector<std::string>{"Wrap-up", "Review", "Kick-off"})) << "the toggle's state is kept";
}

TEST_F(ProjectDetailsNotesTest, ThePrintoutIsTheNameAndTheSelectedNotes)
{
  ProjectDetailsPanel& shown = make();
  shown.setProject(withNotes());
  shown.loadNotes();
  // The newest note comes first, so the first row is Review.
  LegacyListViewItem* const review = shown.mProjectNotesList->firstChild();
  ASSERT_NE(review, nullptr);
  shown.mProjectNotesList->setSelected(review, true);
  XString const body = shown.getReportBody();
  std::string const text(body.getConst());
  EXPECT_NE(text.find("Audit &lt;Q1&gt;"), std::string::npos) << text;
  EXPECT_NE(text.find("Review"), std::string::npos) << text;
  EXPECT_EQ(text.find("Kick-off"), std::string::npos) << text;
  // Outline is in the list, since the toggle is on, but it is not selected and so must not be
  // printed.
  EXPECT_EQ(text.find("Outline"), std::string::npos) << text;

  QTemporaryDir folder;
  QString const pdf = folder.filePath(QStringLiteral("notes.pdf"));
  MshtmlLibrary::MdefaultOutputFile = pdf.toUtf8().constData();
  std::vector<std::string> boxes;
  // Records each box by its caption and gives a default answer. The list has to stay empty after
  // the first printout, so the later comparison proves exactly one box.
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    boxes.push_back(question.caption.toStdString());
    return ModalQuestion::Answer();
  });
  shown.mPrintNotes->click();
  EXPECT_TRUE(boxes.empty());
  QFileInfo const printed(pdf);
  ASSERT_TRUE(printed.exists());
  EXPECT_GT(printed.size(), 0);

  // A printout that cannot be made is said.
  MshtmlLibrary::MdefaultOutputFile = folder.filePath(QStringLiteral("missing/notes.pdf")).toUtf8().constData();
  shown.mPrintNotes->click();
  EXPECT_EQ(boxes, std::vector<std::string>{"Cannot Print Notes"});
}

} // namespace
