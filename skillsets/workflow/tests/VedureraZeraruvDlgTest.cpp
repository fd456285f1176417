// The workflow tab's project import and ready actions, offscreen against the stand-in centres:
// project files read back into projects (or refused with the member told why), the folder of the
// last import, and ready actions carried out in order, programs started from an argument vector
// only after the member agreed, and messages to this program only with the options an action may
// use.
#include "skillsets/workflow/tests/WorkflowSkillTestSupport.h"

#include "skillsets/workflow/ReadyActionCommand.h"

#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/ProgramChooser.h"
#include "objects/model/SmartIterator.h"
#include "officedata/documents/DigitalItem.h"
#include "session/MemberProfile.h"
#include "services/ExportText.h"
#include "tests/support/TestFolder.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cstdlib>

using namespace workflow_skill_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// One recorded program start, kept as a program plus a list of arguments, so a test can check how
// a command line was split and not just its joined text.
struct Started
{
  std::string program;
  std::vector<std::string> arguments;
};
// Kept outside the fixture because fakeStart is handed over as a plain function pointer and cannot
// reach a fixture's members. SetUp empties it, so one test's starts do not show up in the next.
std::vector<Started> started;

// Stands in for VedureraZeraruvDlg::StartDetached: it notes the call and runs nothing. It returns
// true for every program, so a test using it sees no failed start.
bool fakeStart(QString const& program, QStringList const& arguments)
{
  Started run{program.toStdString(), {}};
  for (QString const& argument : arguments)
    run.arguments.push_back(argument.toStdString());
  started.push_back(run);
  return true;
}

std::vector<std::string> messages;
// The callback data arrives untyped and is read as a C string, then copied into the vector, so the
// record does not depend on how long the sender keeps the text.
void recordMessage(void const* text)
{
  messages.push_back(static_cast<char const*>(text));
}

// Adds to the base fixture a scripted file dialog, a fake program start and a record of messages
// to this program. A test sets chosen, drives the page directly and then reads openedIn, started,
// messages and asked.
class WorkflowPageTest : public WorkflowSkillTest
{
protected:
  void SetUp() override
  {
    WorkflowSkillTest::SetUp();
    started.clear();
    messages.clear();
    // The static hooks are replaced before start makes the page, so nothing the page does can
    // reach the real starter. TearDown has to put back each static changed here, as they outlive
    // the fixture.
    VedureraZeraruvDlg::MstartProgram = &fakeStart;
    SkillSetManager::MmessageCBs.add(&recordMessage, nullptr);
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      auto* const files = qobject_cast<QFileDialog*>(&dialog);
      // Only file dialogs are handled here; any other dialog is left as it is.
      if (!files)
        return;
      // Noted before a file is selected, so it is the folder the page opened the dialog in and not
      // that of the chosen file. A cancelled dialog leaves an entry too.
      openedIn.push_back(QDir(files->directory()).absolutePath().toStdString());
      if (chosen.empty())
        return files->reject();
      files->selectFile(QString::fromStdString(chosen));
      // QFileDialog::accept is protected, so it is called by name through the meta-object, while
      // reject can be called directly.
      QMetaObject::invokeMethod(files, "accept");
    });
    start(false);
  }

  void TearDown() override
  {
    SkillSetManager::MmessageCBs.remove(&recordMessage);
    VedureraZeraruvDlg::MstartProgram = &VedureraZeraruvDlg::StartDetached;
    WorkflowSkillTest::TearDown();
  }

  // A project file in a folder of its own: under "Template" the project itself, or a holder whose
  // first child is the project; with tasks, and a contact.
  std::string projectFile(char const* folder, bool holder, int tasks, char const* name = "Harper estate")
  {
    std::string text;
    {
      // The inner block limits the transaction to building and exporting the tree. The text is
      // copied into a std::string before the tree is shattered, so only text is left when the file
      // is written.
      SmartTransaction making(session);
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<WorkflowProject> const project(new WorkflowProject());
      modify(project)->setProjectName(name);
      // Tasks are keyed from 1: with tasks 2 the project holds "Task 1" under 1 and "Task 2" under
      // 2. With 0 the loop adds none, which makes the file the import refuses for lack of tasks.
      for (int i = 0; i < tasks; ++i) {
        xcptref<WorkflowTask> const task(new WorkflowTask());
        modify(task)->setTaskName(("Task " + std::to_string(i + 1)).c_str());
        modify(project)->addTask(uint32_t(i + 1), task);
      }
      // The contact "c7" is a marker: the import test looks for that name in what was sent and
      // expects not to find it.
      xcptref<SmartObject> const contacts = modify(project)->getChildWithNameNoFail(WorkflowProject::kContacts, nullptr);
      modify(contacts)->addChild("c7", xcptref<SmartObject>(new SmartObject()));
      if (holder) {
        // With a holder the path is Template, wrapper, "Harper", project; without one the project
        // itself is the Template child. The import has to find the project in both shapes.
        xcptref<SmartObject> const wrapper(new SmartObject());
        modify(wrapper)->addChild("Harper", xcptref<SmartObject>(project));
        modify(root)->addChild(WorkflowProject::kTemplate, wrapper);
      } else {
        modify(root)->addChild(WorkflowProject::kTemplate, xcptref<SmartObject>(project));
      }
      XString exported;
      root->exportTo(exported);
      text = exported.getConst();
      modify(root)->shatter();
    }
    return file(folder, "project.ptx", text);
  }

  // Writes text to a file in a folder below TMPDIR, which must be set, and returns the file's full
  // path.
  std::string file(char const* folder, char const* name, std::string const& text)
  {
    std::string const dir = std::string(std::getenv("TMPDIR")) + "/" + folder;
    QDir().mkpath(QString::fromStdString(dir));
    TestFolder::writeFile(dir + "/" + name, text);
    // canonicalPath resolves symbolic links and gives an empty string for a folder that does not
    // exist, so it is asked only after mkpath. A test can then compare the result with the folder
    // the page stored.
    return QDir(QString::fromStdString(dir)).canonicalPath().toStdString() + "/" + name;
  }

  std::string browsePath()
  {
    // The default "-" is no possible folder here, so a test can tell an option never stored from
    // one stored with some path.
    SmartData const none("-");
    return MemberProfile::GetOption(session, "jo", VedureraZeraruvDlg::kOptionBranch, "BrowsePath", &none).getString();
  }

  // Selects Estates in the department tree, as the member does before importing.
  void selectEstates()
  {
    // The departments arrive through events, so the item is waited for. A failed assertion leaves
    // only this helper, before the null item would be used; the calling test goes on.
    ASSERT_TRUE(runEventsUntil([&] { return page->mDepartmentList->findItem(QStringLiteral("Estates"), 0) != nullptr; }));
    page->mDepartmentList->setSelected(page->mDepartmentList->findItem(QStringLiteral("Estates"), 0), true);
  }

  void import(std::string const& path)
  {
    // Must be set before the click, because the dialog is answered while importClicked runs. An
    // empty path makes the answerer cancel.
    chosen = path;
    page->importClicked();
  }

  // The action stored under name among the member's ready actions.
  void addReadyAction(char const* name, uint8_t type, char const* program, char const* commandLine)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const holder(new SmartObject());
    xcptref<Action> const action(new Action());
    modify(action)->setActionType(type);
    // False makes this an action that runs a program with a command line; the digest test sets
    // true for an action that opens a file.
    modify(action)->setOpenSelection(false);
    modify(action)->setBrowseFile(XString(program));
    modify(action)->setCmdLine(XString(commandLine));
    modify(holder)->addChild(name, xcptref<SmartObject>(action));
    VedureraZeraruv::AddToReadyActions(session, "jo", holder);
    // Only the temporary holder is taken apart; the stored action stays, as the launches and
    // readyActionNames find it afterwards.
    modify(holder)->shatter();
  }

  std::vector<std::string> readyActionNames()
  {
    std::vector<std::string> names;
    xcptref<SmartObject> const actions = VedureraZeraruv::GetFromReadyActions(session, "jo");
    if (actions.isNull())
      return names;
    for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      names.push_back(name.getConst());
    }
    SmartTransaction dropping(session);
    // Shattering what was fetched does not touch the stored actions: a test calls this twice and
    // finds "kept" both times.
    modify(actions)->shatter();
    return names;
  }

  std::vector<std::string> captions()
  {
    std::vector<std::string> found;
    for (AskedQuestion const& question : asked)
      found.push_back(question.caption);
    return found;
  }

  std::string chosen;
  std::vector<std::string> openedIn;
};
} // namespace

TEST_F(WorkflowPageTest, AProjectFileStartsItsProjectWithoutItsContactsInTheSelectedDepartment)
{
  selectEstates();
  EXPECT_TRUE(page->mImport->isEnabled());
  std::string const path = projectFile("first", false, 2);
  import(path);
  // An assertion and not an expectation, since the next line takes element 0 and would read past
  // the end if nothing was sent.
  ASSERT_EQ(centre->putsFor("addProject").size(), 1u);
  WorkflowCentreStandIn::Put const sent = centre->putsFor("addProject")[0];
  EXPECT_NE(sent.query.find("department=Estates"), std::string::npos) << sent.query;
  EXPECT_NE(sent.imported.find("Harper estate"), std::string::npos) << sent.imported;
  EXPECT_EQ(sent.imported.find("c7"), std::string::npos) << sent.imported;
  // The stored folder has no trailing slash: a file ".../first/project.ptx" leaves ".../first".
  EXPECT_EQ(browsePath(), path.substr(0, path.rfind('/')));

  // The project may be the first child of "Template"; the next dialog opens where the last file was.
  import(projectFile("second", true, 1, "Lowell trust"));
  ASSERT_EQ(centre->putsFor("addProject").size(), 2u);
  EXPECT_NE(centre->putsFor("addProject")[1].imported.find("Lowell trust"), std::string::npos);
  ASSERT_EQ(openedIn.size(), 2u);
  EXPECT_EQ(openedIn[1], path.substr(0, path.rfind('/')));
  EXPECT_THAT(captions(), IsEmpty());
}

TEST_F(WorkflowPageTest, FilesWithoutAProjectOrTasksAreRefusedAndCancellingChangesNothing)
{
  selectEstates();
  // Cancelled: not even the folder is kept.
  import("");
  // Still the default of browsePath, so cancelling stored nothing at all, not even an empty
  // folder.
  EXPECT_EQ(browsePath(), "-");

  import(projectFile("empty", false, 0));
  import(file("none", "none.ptx", "Version 1\nNoSuchClass\n"));
  std::string const unknown = asked.empty() ? std::string() : asked.back().text;
  // Two boxes for three imports: the cancelled one told the member nothing. The order follows the
  // two files, first the one without tasks, then the unreadable one.
  EXPECT_THAT(captions(), ElementsAre("Cannot Create Project", "Import Failed"));
  EXPECT_EQ(asked[0].text, "You cannot create a project without any tasks. The import file does not have any tasks.");
  EXPECT_EQ(unknown, "Import file is invalid.");
  EXPECT_TRUE(centre->putsFor("addProject").empty());
  // An unreadable file is still a place the member went to; a file without a project is not.
  EXPECT_NE(browsePath().find("/none"), std::string::npos) << browsePath();
}

TEST_F(WorkflowPageTest, ImportAndStartProjectNeedADepartmentBelowTheTop)
{
  ASSERT_TRUE(runEventsUntil([&] { return page->mDepartmentList->findItem(QStringLiteral("Estates"), 0) != nullptr; }));
  // The first child is the top of the tree, which is no department to start a project in, so both
  // buttons go off. Selecting Estates below it turns both on.
  page->mDepartmentList->setSelected(page->mDepartmentList->firstChild(), true);
  EXPECT_FALSE(page->mImport->isEnabled());
  EXPECT_FALSE(page->StartProjectButton->isEnabled());
  selectEstates();
  EXPECT_TRUE(page->mImport->isEnabled());
  EXPECT_TRUE(page->StartProjectButton->isEnabled());
}

TEST_F(WorkflowPageTest, ProgramsOfReadyActionsRunInOrderFromTheirArgumentsOnceTheMemberAgrees)
{
  // The quotes group words and are then dropped: this line gives the three arguments -a, two words
  // and b.
  addReadyAction("first", Action::kOpenFile, "/bin/true", "-a \"two words\" b");
  addReadyAction("second", Action::kOpenFile, "/bin/true", "");
  addReadyAction("kept", Action::kClose, "/bin/true", "");
  page->launchReadyActions();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].program, "/bin/true");
  EXPECT_THAT(started[0].arguments, ElementsAre("-a", "two words", "b"));
  EXPECT_THAT(started[1].arguments, IsEmpty());
  EXPECT_THAT(captions(), ElementsAre("Start Program", "Start Program"));
  EXPECT_NE(asked[0].text.find("two words"), std::string::npos) << asked[0].text;
  // Only the actions of the kinds carried out are taken away.
  EXPECT_THAT(readyActionNames(), ElementsAre("kept"));

  // Declined, nothing starts; a program nowhere to be found is named; the action goes either way.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::No, 1, {}};
  });
  addReadyAction("declined", Action::kOpenFile, "/bin/true", "");
  addReadyAction("missing", Action::kOpenFile, "no-such-program-here", "");
  page->launchReadyActions();
  // Still the two starts of the first launch: neither the declined program nor the missing one
  // added a third.
  EXPECT_EQ(started.size(), 2u);
  EXPECT_EQ(asked.back().caption, "Cannot Launch Application");
  EXPECT_EQ(asked.back().text, "Cannot execute this action because the application \"no-such-program-here\" could not "
                               "be found on this computer.");
  EXPECT_THAT(readyActionNames(), ElementsAre("kept"));
}

TEST_F(WorkflowPageTest, AnActionForThisProgramBecomesAMessageOnlyWithTheOptionsActionsMayUse)
{
  // Naming this program's own executable turns the action into a message instead of a program
  // start, so started stays empty in this test.
  addReadyAction("open", Action::kOpenFile, "Veskoffice.exe", "--openProject \"1201~Harper estate\"");
  addReadyAction("quit", Action::kOpenFile, "Veskoffice.exe", "--shutdown");
  page->launchReadyActions();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(messages.size(), 1u);
  // Each argument is quoted on its own, so the space in the project's name does not split it when
  // the message is read.
  EXPECT_EQ(messages[0], "\"--openProject\" \"1201~Harper estate\"");
  // The single box belongs to "quit"; "open" became a message without asking for the member's
  // agreement. Both actions are gone afterwards, the refused one included.
  EXPECT_THAT(captions(), ElementsAre("Cannot Launch Application"));
  EXPECT_THAT(readyActionNames(), IsEmpty());
}

TEST_F(WorkflowPageTest, AReadyActionStartsARealProgramFoundOnThePath)
{
  // Puts the real starter back in place of the fake that SetUp installed, so a process really is
  // started here.
  VedureraZeraruvDlg::MstartProgram = &VedureraZeraruvDlg::StartDetached;
  addReadyAction("true", Action::kOpenFile, "true", "--ignored \"one argument\"");
  page->launchReadyActions();
  // Started without a failure to report: only the member's agreement was asked.
  EXPECT_THAT(captions(), ElementsAre("Start Program"));
  // The action says only "true", yet the question shows a path ending in "/true": the program is
  // looked up before the member is asked, so he sees which file would run.
  EXPECT_NE(asked[0].text.find("/true"), std::string::npos) << asked[0].text;
  EXPECT_THAT(readyActionNames(), IsEmpty());
}

// A file-opening action made with the digest of the file it was made for opens the fetched
// document only while its bytes still give that digest; one without a digest opens any.
TEST_F(WorkflowPageTest, AFileOpeningActionOpensOnlyTheFileItsDigestNames)
{
  // The length is given because the text is meant as bytes: 12 characters of "grading form" and a
  // control byte at each end make 14.
  std::string const made("\x01grading form\x02", 14);
  std::string const copies = TestFolder::make("copies");
  OpenFileManager::MlocalCopyFolder = copies.c_str();
  OpenFileManager::InitializePrimary(session, "jo", "s3cret");
  // The program chooser is the last step of an open: it sees the local copy about to be opened.
  std::vector<std::string> openedBytes;
  // The chooser notes the bytes of the local copy, or "?" when it cannot be read, and returns no
  // program. It refers to openedBytes by reference, so the earlier chooser must be back before
  // this test's locals go.
  ProgramChooser::Chooser const offered = ProgramChooser::SetChooser([&](QString const& local) {
    QFile copy(local);
    openedBytes.push_back(copy.open(QIODevice::ReadOnly) ? copy.readAll().toStdString() : std::string("?"));
    return QString();
  });

  struct Case
  {
    char const* folder;
    std::string digestOf;
    bool hasDigest;
    bool opens;
  };
  // The store holds the bytes of made in every case; only the digest differs. "Changed" takes it
  // from made with "altered" added, so it cannot match, and "Unmarked" sets none.
  Case const cases[] = {
    {"Same", made, true, true},
    {"Changed", made + "altered", true, false},
    {"Unmarked", "", false, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.folder);
    // A folder for each case, such as "Exams~Same~Exam.htmlf", keeps the local copy of one case
    // from being taken for that of another.
    std::string const path = std::string("Exams~") + c.folder + "~Exam.htmlf";
    {
      // Filed as a project's related files are: marked as holding a script.
      SmartTransaction making(session);
      xcptref<SmartObject> const item = services::importText(DigitalFileStandIn::ItemExport(made));
      modify(item)->setValue(DigitalItem::kContainsScript, true);
      store.putItem("c1", path, services::exportText(item));
      modify(item)->shatter();

      xcptref<SmartObject> const holder(new SmartObject());
      xcptref<Action> const action(new Action());
      modify(action)->setActionType(Action::kOpenFile);
      modify(action)->setOpenSelection(true);
      modify(action)->setBrowseFile("Exam.htmlf");
      modify(modify(action)->getBrowseFileDataNoFail())->setValue("Exam.htmlf", "Exam.htmlf");
      modify(action)->setValue(Action::kOpenFilePath, path.c_str());
      modify(action)->setValue(Action::kOpenPrimaryID, "c1");
      modify(action)->setValue(Action::kRunScript, uint8_t(1));
      if (c.hasDigest)
        modify(action)->setBrowseFileDigest(c.digestOf);
      modify(holder)->addChild("grade", xcptref<SmartObject>(action));
      VedureraZeraruv::AddToReadyActions(session, "jo", holder);
      modify(holder)->shatter();
    }
    // Both records are emptied before the launch, since the waits below end as soon as one holds
    // something and an entry of the previous case would end them too early.
    asked.clear();
    openedBytes.clear();
    page->launchReadyActions();
    // The action is already gone when launchReadyActions returns, before the waits below see the
    // outcome, so a refused file does not leave its action behind.
    EXPECT_THAT(readyActionNames(), IsEmpty());
    if (c.opens) {
      ASSERT_TRUE(runEventsUntil([&] { return !openedBytes.empty(); }));
      EXPECT_THAT(openedBytes, ElementsAre(made));
      EXPECT_THAT(captions(), ElementsAre("Read Only File"));
    } else {
      ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
      EXPECT_THAT(captions(), ElementsAre("Cannot Launch Application"));
      EXPECT_EQ(asked[0].text, "Exam.htmlf cannot be opened because it is no longer the file this action was made for.");
      EXPECT_THAT(openedBytes, IsEmpty());
      // The refusal comes before anything is written: no file exists at the path where the copy
      // would lie, and the chooser was not reached.
      EXPECT_FALSE(TestFolder::exists(OpenFileManager::ToFilePath(DigitalFilePath::FromPath("c1", path.c_str())).getConst()))
        << "no local copy is made";
    }
  }
  ProgramChooser::SetChooser(offered);
  OpenFileManager::Destroy();
  OpenFileManager::MlocalCopyFolder = "";
}

// Checks the rule on argument lists alone, without a page.
TEST(ReadyActionCommandTest, OnlyTheOptionsOfActionsMakeAMessage)
{
  struct Case
  {
    QStringList arguments;
    bool allowed;
  };
  // One argument out of place refuses the whole list: "--openProject 12" passes, but not with
  // "--importTemplate" after it. "--operation" is judged by the word that follows: openDigitalItem
  // with a file and a contact passes, saveToDigitalFile in the same shape does not.
  Case const cases[] = {
    {{"--openProject", "12"}, true},
    {{"--showProjectsTab"}, true},
    {{"--showProjectReport", "--projectIDs", "1", "2", "--module", "Summary"}, true},
    {{"--operation", "openDigitalItem", "Remote File~a.pdf", "--contactID", "c1"}, true},
    {{"--operation", "openDigitalFile", "Remote File~a.pdf", "--contactID", "c1"}, true},
    {{"--operation", "saveToDigitalFile", "/home/ann/.netrc", "--contactID", "c1"}, false},
    {{"--operation", "startProject", "/home/ann/plan.ptx", "--contactID", "c1"}, false},
    {{"--operation", "importData", "/home/ann/list.csv", "--contactID", "c1"}, false},
    {{"--operation", "openGeneralTab", "x"}, false},
    {{"--operation", "openDigitalItem"}, false},
    {{"--openProject"}, false},
    {{"--contactID", "c1"}, false},
    {{"--shutdown"}, false},
    {{"--openProject", "12", "--importTemplate", "x.ptx"}, false},
    {{"12"}, false},
    {{}, false},
  };
  for (Case const& each : cases)
    EXPECT_EQ(ReadyActionCommand::IsAllowedMessage(each.arguments), each.allowed) << each.arguments.join(' ').toStdString();
  // An argument that itself contains quotes gives an empty text, because quotes are what mark the
  // bounds of each argument in a message.
  EXPECT_EQ(ReadyActionCommand::MessageText({"--openProject", "a \"b\""}), QString());
}
