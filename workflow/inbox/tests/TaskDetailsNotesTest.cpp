// The task editor's notes page: the notes listed, the report of the selected notes (the name and
// stored comments made safe), printed to a PDF and saved beside an existing file without harming it
// on failure, a new note's dialog, the notes menu by rights, and the related items: where they are
// looked for, loaded from the stand-in store, and a failed load tried again.
#include "workflow/inbox/tests/TaskDetailsTestSupport.h"

#include "workflow/inbox/NoteListView.h"

#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/tests/RowTestSupport.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DFileManager.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "workflowdata/model/ProgressNote.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class TaskDetailsNotesTest : public TaskDetailsTest
{
protected:
  // A task named so with one note whose stored comments hold a script and two links.
  xcptref<WorkflowTask> withNote(char const* name)
  {
    xcptref<WorkflowTask> const task = loadedTask({.name = name});
    SmartTransaction making(session);
    modify(task)->addNote(ProgressNote::Action(0), PTime(), "Called <script>alert(1)</script>the court "
                          "<a href=\"javascript:steal()\">here</a> and <a href=\"https://court.example/\">there</a>",
                          30.0, "jo");
    return task;
  }

  static void selectAllNotes(TaskDetailsPanel* p)
  {
    for (LegacyListViewItem* row = p->mTaskNotesList->firstChild(); row; row = row->itemBelow())
      if (dynamic_cast<NoteListViewItem*>(row))
        p->mTaskNotesList->setSelected(row, true);
  }

  // The save dialog answered with path.
  void answerSave(std::string const& path)
  {
    ModalQuestion::SetDialogAnswerer([path](QDialog& dialog) {
      auto* const files = dynamic_cast<QFileDialog*>(&dialog);
      ASSERT_NE(files, nullptr);
      EXPECT_EQ(files->nameFilters(), QStringList{"HTML (*.html *.htm)"});
      // The member has confirmed replacing the file.
      files->setOption(QFileDialog::DontConfirmOverwrite);
      files->selectFile(QString::fromStdString(path));
      QMetaObject::invokeMethod(files, "accept");
    });
  }
};

TEST_F(TaskDetailsNotesTest, TheReportHoldsTheEscapedNameAndOnlyTheSelectedNotesMadeSafe)
{
  TaskDetailsPanel* const p = editor(withNote("Wills & <b>Trusts</b>"), {});
  ASSERT_GE(p->mTaskNotesList->childCount(), 1);
  EXPECT_EQ(std::string(p->getReportBody().getConst()), "<B>Task: Wills &amp; &lt;b&gt;Trusts&lt;/b&gt;</B><BR><BR>")
      << "no note selected: the heading alone";

  selectAllNotes(p);
  std::string const report = p->getReportBody().getConst();
  EXPECT_THAT(report, HasSubstr("the court"));
  EXPECT_THAT(report, HasSubstr("https://court.example/"));
  EXPECT_THAT(report, Not(HasSubstr("<script")));
  EXPECT_THAT(report, Not(HasSubstr("javascript:")));
  p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kNotesPage);
  p->window()->show();
  saveScreenshot(*p->window(), "TaskDetailsPanel-notes");
}

TEST_F(TaskDetailsNotesTest, TheNoteDisplayReadsNoFileThatItsBackgroundsName)
{
  TaskDetailsPanel* const p = editor(withNote("Draft"), {});
  UntouchedFiles untouched;
  p->mTaskDetailsNoteDisplay->setHtml(QString::fromStdString(untouched.backgroundsPage(TestFolder::make("named"))));
  p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kNotesPage);
  p->window()->show();
  saveScreenshot(*p->window(), "TaskDetailsPanel-backgrounds");
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(TaskDetailsNotesTest, TheReportIsPrintedAndSavedAndAFailedSaveLeavesTheOldFileWhole)
{
  TaskDetailsPanel* const p = editor(withNote("Draft"), {});
  selectAllNotes(p);
  std::string const folder = TestFolder::make("report");

  std::string const pdf = folder + "/printed.pdf";
  MshtmlLibrary::MdefaultOutputFile = pdf.c_str();
  p->mPrintButton->click();
  MshtmlLibrary::MdefaultOutputFile = "";
  EXPECT_THAT(TestFolder::readFile(pdf), HasSubstr("%PDF"));
  EXPECT_THAT(asked, IsEmpty());

  std::string const saved = folder + "/report.html";
  TestFolder::writeFile(saved, "old report");
  answerSave(saved);
  p->mSaveAs->click();
  EXPECT_EQ(TestFolder::readFile(saved), p->getReportBody().getConst());

  // A folder that cannot be written: a box, and the file there keeps its content.
  std::string const locked = TestFolder::make("locked");
  TestFolder::writeFile(locked + "/report.html", "kept");
  ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
  // Root writes anywhere: there the case cannot be made.
  if (access(locked.c_str(), W_OK) != 0) {
    answerSave(locked + "/report.html");
    p->mSaveAs->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], HasSubstr("Cannot Save Report: The report could not be saved to"));
    EXPECT_EQ(TestFolder::readFile(locked + "/report.html"), "kept");
  }
  chmod(locked.c_str(), 0700);

  // A cancelled dialog writes nothing.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.reject(); });
  TestFolder::writeFile(saved, "again");
  p->mSaveAs->click();
  EXPECT_EQ(TestFolder::readFile(saved), "again");
}

TEST_F(TaskDetailsNotesTest, ANewNoteIsCaptionedForTheTaskAndTheNotesMenuFollowsTheRights)
{
  TaskDetailsPanel* const p = editor(withNote("Draft"), {});
  std::vector<std::string> captions;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    captions.push_back(dialog.windowTitle().toStdString());
    dialog.reject();
  });
  p->mNewNoteButton->click();
  EXPECT_EQ(captions, std::vector<std::string>{"Record time spent for task \"Draft\""});

  for (unsigned char const rights : {0, 2, 7}) {
    TaskDetailsPanel* const r = editor(withNote("Draft"), {.rights = rights});
    r->taskNotesListContextMenuRequested(nullptr, QPoint(5, 5), 0);
    auto* const menu = r->findChild<QMenu*>("TaskNotesListMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->objectName(), "new note");
    EXPECT_EQ(menu->actions()[0]->isEnabled(), rights == 0) << int(rights);
    menu->hide();
  }
}

TEST_F(TaskDetailsNotesTest, ATaskWithoutProjectOrPrimaryFindsItsItemsUnderTheDefaultContact)
{
  // A task sent without its project: the project's identifier reads 0.
  TaskDetailsPanel* const p = editor(loadedTask({}), {});
  XString contact;
  XString path;
  p->getProjectDigitalFileInfo(&contact, &path, nullptr);
  EXPECT_EQ(std::string(contact.getConst()), Contact::kDefaultContact);
  EXPECT_EQ(std::string(path.getConst()), "Projects~0");
}

TEST_F(TaskDetailsNotesTest, TheRelatedItemsPageIsTheScanTargetWhileShownAndLoadsOnce)
{
  TaskDetailsPanel* const p = editor(loadedTask({}), {});
  DigitalFileDlg* const items = p->findChild<DigitalFileDlg*>();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(DigitalFilePrinter::Get().getFocus(), nullptr);
  p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kRelatedItemsPage);
  EXPECT_EQ(DigitalFilePrinter::Get().getFocus(), items);
  // No contact centre answers in this fixture: the window's look-up of the default contact fails
  // ("404 Not Found"), and it says so once.
  EXPECT_THAT(asked, ElementsAre(HasSubstr("Digital File error")));
  p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kNotesPage);
  EXPECT_EQ(DigitalFilePrinter::Get().getFocus(), nullptr);
  p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kRelatedItemsPage);
  EXPECT_EQ(DigitalFilePrinter::Get().getFocus(), items);
  EXPECT_EQ(asked.size(), 1u) << "not loaded again";
  p->mTaskAdvancedTab->setCurrentIndex(0);

  // A new task from the inbox has its first page only.
  TaskDetailsPanel* const fresh = editor(loadedTask({}), {.isNew = true, .workingCopy = true});
  EXPECT_EQ(fresh->mTaskAdvancedTab->count(), 1);
  EXPECT_EQ(asked.size(), 1u);
}

// The related items against the stand-in store and contact centre on the inbox's service: the
// default contact and c7 are known, and each holds one project's brief.
class TaskDetailsRelatedItemsTest : public TaskDetailsTest
{
protected:
  void SetUp() override
  {
    TaskDetailsTest::SetUp();
    for (char const* id : {Contact::kDefaultContact, "c7"})
      contacts.putContact(id, exportOf([id] {
                            xcptref<Contact> const made(new Contact());
                            modify(made)->setName(id);
                            return xcptref<SmartObject>(made);
                          }));
    std::string const brief = exportOf([] { return documentNamed("brief.txt", "jo", 10, 1700000000); });
    store.putItem(Contact::kDefaultContact, "Projects~0~brief.txt", brief);
    store.putItem("c7", "Projects~Estate~brief.txt", brief);
    // The digital-file manager walks the folders on the dispatcher's session.
    for (char const* function : DigitalFileStandIn::kDispatcherFunctions)
      postOffice.on(function, store.handler());
  }

  void TearDown() override
  {
    DFileManager::Destroy();
    TaskDetailsTest::TearDown();
  }

  void startFileManager() { DFileManager::InitializePrimary(session, "jo", "s3cret"); }

  // Shows the related-items page and waits until its window has listed its folders.
  static bool showRelatedItems(TaskDetailsPanel* p, DigitalFileDlg* items)
  {
    bool loaded = false;
    QMetaObject::Connection const listening =
      QObject::connect(items, &DigitalFileDlg::foldersLoaded, [&loaded] { loaded = true; });
    p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kRelatedItemsPage);
    bool const done = runEventsUntil([&] { return loaded; });
    QObject::disconnect(listening);
    return done;
  }

  DigitalFileStandIn store{postOffice.service()};
  ContactCentreStandIn contacts{postOffice.service()};
};

TEST_F(TaskDetailsRelatedItemsTest, TheProjectsItemsAreLoadedFromItsContactsFile)
{
  startFileManager();
  struct Case
  {
    char const* name;
    bool withProject;
    char const* contact;
    char const* path;
    char const* root;
  };
  // Without a project the root row is named after the folder, the project's identifier.
  for (Case const& c : {Case{"a task without project or primary", false, Contact::kDefaultContact, "Projects~0", "0"},
                        Case{"a project with its primary", true, "c7", "Projects~Estate", "Estate"}}) {
    SCOPED_TRACE(c.name);
    Flags flags;
    xcptref<WorkflowTask> task = loadedTask({});
    if (c.withProject) {
      xcptref<WorkflowProject> const estate = project({{501, "Draft the will"}});
      {
        SmartTransaction naming(session);
        modify(estate)->setPrimary("c7");
      }
      task = xcptref<WorkflowTask>(estate->getChildWithName(WorkflowProject::kTasks)->getChildWithName("501"));
      flags.savedByCaller = true;
      flags.project = estate;
    }
    TaskDetailsPanel* const p = editor(task, flags);
    auto* const items = p->findChild<DigitalFileDlg*>();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(showRelatedItems(p, items));
    EXPECT_THAT(asked, IsEmpty());
    EXPECT_EQ(items->getContactID(), c.contact);
    EXPECT_EQ(items->getRootPath(), c.path);
    EXPECT_EQ(items->getFileTreeView()->getRootItemName(), c.withProject ? "Estate" : "");
    ASSERT_NE(items->getFileTreeView()->firstChild(), nullptr);
    EXPECT_EQ(items->getFileTreeView()->firstChild()->text(0), c.root);
    ASSERT_TRUE(runEventsUntil([&] { return items->getFileListView()->findItem("brief.txt", 0) != nullptr; }));
    p->window()->show();
    saveScreenshot(*p->window(), c.withProject ? "TaskDetailsPanel-related-items-project"
                                               : "TaskDetailsPanel-related-items-default");
    p->mTaskAdvancedTab->setCurrentIndex(0);
  }
}

TEST_F(TaskDetailsRelatedItemsTest, AFailedLoadIsShownAndTriedAgainOnTheNextShowing)
{
  TaskDetailsPanel* const p = editor(loadedTask({}), {});
  auto* const items = p->findChild<DigitalFileDlg*>();
  ASSERT_NE(items, nullptr);
  // The digital-file manager is not running yet.
  p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kRelatedItemsPage);
  EXPECT_THAT(asked, ElementsAre("Cannot load related items: The digital-file manager has not been initialized."));
  EXPECT_EQ(DigitalFilePrinter::Get().getFocus(), items) << "the page is the scan target all the same";
  p->mTaskAdvancedTab->setCurrentIndex(TaskDetailsPanel::kNotesPage);

  startFileManager();
  ASSERT_TRUE(showRelatedItems(p, items));
  EXPECT_EQ(asked.size(), 1u);
  ASSERT_TRUE(runEventsUntil([&] { return items->getFileListView()->findItem("brief.txt", 0) != nullptr; }));
  p->mTaskAdvancedTab->setCurrentIndex(0);
}

} // namespace
