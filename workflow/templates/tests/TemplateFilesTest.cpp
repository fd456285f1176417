// Template files: the export from the designer (plain or scrambled, written whole), and the reading
// of plain, scrambled and old files into an import request on the real outbox and the stand-in
// workflow centre, with its bad-input and form questions.
#include "workflow/templates/tests/TemplatesTestSupport.h"
#include "workflow/templates/tests/OldTemplateFile.h"

#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateSelectionPanel.h"

#include "controls/QtListViewCombo.h"
#include "objects/model/SmartIterator.h"
#include "officedata/documents/DigitalItem.h"
#include "session/MemberProfile.h"
#include "utility/PInOut.h"
#include "utility/XStringList.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/SameAsAssignee.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

class TemplateFilesTest : public TemplatesTest
{
protected:
  void TearDown() override
  {
    delete designer.data();
    TemplatesTest::TearDown();
  }

  // The export tree the centre gives for a template: the template project under "Template", and
  // optionally related files with forms.
  std::string templateExport(char const* name, int tasks, std::initializer_list<char const*> forms = {})
  {
    return exportOf([&] {
      xcptref<SmartObject> const root(new SmartObject());
      modify(root)->setName("Export");
      xcptref<WorkflowProject> const project(new WorkflowProject());
      modify(project)->setProjectName(name);
      xcptref<SmartObject> const list = modify(project)->getTasksNoFail();
      for (int i = 0; i < tasks; ++i) {
        xcptref<WorkflowTask> const task(new WorkflowTask());
        modify(task)->setTaskName(("Task " + std::to_string(i)).c_str());
        modify(list)->addChild(("T" + std::to_string(i)).c_str(), task);
      }
      modify(child(root, WorkflowProject::kTemplate))->addChild(name, project);
      if (forms.size() > 0) {
        xcptref<SmartObject> const items =
          child(child(child(child(root, WorkflowProject::kDigitalFile), "Files"), DigitalItem::kFolders), DigitalItem::kForms);
        xcptref<SmartObject> const held = child(items, DigitalItem::kItems);
        for (char const* form : forms)
          modify(held)->addChild(form, xcptref<SmartObject>(new DigitalItem()));
      }
      return root;
    });
  }

  static std::string oldFile(std::string const& text, std::vector<OldAssignment> const& tasks)
  {
    return OldTemplateFile(text, [&](int task) { return tasks.at(size_t(task)); });
  }

  QString write(char const* name, std::string const& text)
  {
    QString const path = folder.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return path;
  }

  bool import(QString const& path, QComboBox* chooser = nullptr, XString* name = nullptr)
  {
    return TemplateSelectionPanel::ImportTemplate(session, inbox(), nullptr, path.toUtf8().constData(), "Sales\n",
                                                  false, chooser, name);
  }

  xcptref<SmartObject> read(std::string text, bool& scrambled)
  {
    XString copy(text.c_str());
    return TemplateSelectionPanel::ReadTemplateText(session, copy, scrambled);
  }

  static xcptref<SmartObject> firstChild(xcptref<SmartObject> const& parent)
  {
    SmartIterator it = parent->getIterToFirstAbstractChild();
    return it.next(nullptr);
  }

  static std::vector<xcptref<SmartObject>> tasksOf(xcptref<SmartObject> const& root)
  {
    std::vector<xcptref<SmartObject>> all;
    xcptref<SmartObject> const project = firstChild(root->getChildWithName(WorkflowProject::kTemplate));
    xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
    for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();)
      all.push_back(it.next(nullptr));
    return all;
  }

  QTemporaryDir folder;
  QPointer<ModifyTemplatesDlg> designer;
};

TEST_F(TemplateFilesTest, OldAssignmentsBecomeAssigneeObjectsAndTheirLinesComments)
{
  std::string const old = oldFile(templateExport("Intake", 5), {
                                                                 {"Sales", "#SameAs:3#", "1", "1"},
                                                                 {"Sales", "Clerks", "0", "0"},
                                                                 {"Sales", "Sellers", "0", "1"},
                                                                 {"Sales", "jo", "1", "1"},
                                                                 {"Sales", "x NumLines 000000001 #SameAs:#", "1", "1"},
                                                               });
  XString text(old.c_str());
  XStringList entries;
  TemplateSelectionPanel::RetrofitOldTemplateContent(text, &entries);
  EXPECT_EQ(entries.getLength(), 5u);
  EXPECT_EQ(std::string(text.getConst()).find("\n AssignedTo"), std::string::npos);

  bool scrambled = true;
  xcptref<SmartObject> const root = read(old, scrambled);
  ASSERT_TRUE(root);
  EXPECT_FALSE(scrambled);
  std::vector<xcptref<SmartObject>> const tasks = tasksOf(root);
  ASSERT_EQ(tasks.size(), 5u);
  auto assignee = [&](size_t i) { return tasks[i]->getChildWithName(WorkflowTask::kAssignee); };
  ASSERT_TRUE(assignee(0) && assignee(0)->isOfType(SameAsAssignee::GetType()));
  EXPECT_EQ(xcptref<SameAsAssignee>(assignee(0))->getTaskIndex(), 3u);
  ASSERT_TRUE(assignee(1) && assignee(1)->isOfType(GroupAssignee::GetType()));
  EXPECT_EQ(std::string(xcptref<GroupAssignee>(assignee(1))->getDepartment().getConst()), "");
  ASSERT_TRUE(assignee(2) && assignee(2)->isOfType(GroupAssignee::GetType()));
  EXPECT_EQ(std::string(xcptref<GroupAssignee>(assignee(2))->getDepartment().getConst()), "Sales");
  ASSERT_TRUE(assignee(3) && assignee(3)->isOfType(IndividualAssignee::GetType()));
  EXPECT_EQ(std::string(xcptref<Assignee>(assignee(3))->getAssignee().getConst()), "jo");
  // A same-as text without a position gives no assignee; nothing of the text is read as export.
  EXPECT_FALSE(assignee(4));
  for (xcptref<SmartObject> const& task : tasks) {
    EXPECT_EQ(std::string(task->getXString("AssignedTo", "none").getConst()), "none");
    EXPECT_EQ(std::string(task->getXString("WithinDept", "none").getConst()), "none");
  }
  EXPECT_EQ(std::string(tasks[1]->getXString(WorkflowTask::kTaskName, "").getConst()), "Task 1");

  // A current file is not rewritten, and a first task with an assignee keeps every task as it is.
  XString current(templateExport("Intake", 1).c_str());
  XString const before = current;
  entries.clear();
  TemplateSelectionPanel::RetrofitOldTemplateContent(current, &entries);
  EXPECT_EQ(entries.getLength(), 0u);
  EXPECT_TRUE(current == before.getConst());
  {
    SmartTransaction giving(session);
    modify(tasks[0])->deleteChild(WorkflowTask::kAssignee);
    modify(tasks[0])->addChild(WorkflowTask::kAssignee, xcptref<SmartObject>(new IndividualAssignee("kim")));
    modify(tasks[4])->deleteChild(WorkflowTask::kAssignee);
  }
  XStringList more;
  more.addLast("I\nann");
  more.addLast("I\nann");
  more.addLast("I\nann");
  more.addLast("I\nann");
  more.addLast("I\nann");
  TemplateSelectionPanel::UpdateAssignees(session, more, root);
  EXPECT_FALSE(tasks[4]->getChildWithName(WorkflowTask::kAssignee));
}

TEST_F(TemplateFilesTest, PlainAndScrambledFilesAreReadAndQueued)
{
  std::string const plain = templateExport("Intake", 2);
  ASSERT_EQ(plain[0], 'V');
  std::string scrambledText = plain;
  PInOut::Obfuscate(scrambledText.data(), 0);
  ASSERT_NE(scrambledText[0], 'V');
  for (auto const& [name, text, wasScrambled] :
       {std::tuple<char const*, std::string, bool>{"plain.ptx", plain, false}, {"scrambled.ptx", scrambledText, true}}) {
    SCOPED_TRACE(name);
    bool scrambled = !wasScrambled;
    EXPECT_TRUE(read(text, scrambled));
    EXPECT_EQ(scrambled, wasScrambled);
    XString imported;
    EXPECT_TRUE(import(write(name, text), nullptr, &imported));
    EXPECT_EQ(std::string(imported.getConst()), "Intake");
  }
  ASSERT_TRUE(runEventsUntil([&] { return centre.queriesFor("importProjectTemplate").size() == 2; }));
}

TEST_F(TemplateFilesTest, BadFilesFailClearlyAndQueueNothing)
{
  std::string const good = templateExport("Intake", 2);
  std::string scrambledWrongly = good;
  scrambledWrongly[0] = 'W';
  struct Case
  {
    char const* name;
    std::string text;
    char const* caption;  // null: refused without a box
  };
  std::vector<Case> const cases = {
    {"empty", "", "Import Failed"},
    {"no export", "Hello, this is not a template.\n", "Import Failed"},
    {"cut short", good.substr(0, good.size() / 2), "Import Failed"},
    {"scrambled wrongly", scrambledWrongly, "Import Failed"},
    {"no template", exportOf([] {
       xcptref<SmartObject> const root(new SmartObject());
       modify(root)->setName("Export");
       child(root, "Other");
       return root;
     }),
     "Import Failed"},
    {"template without project", exportOf([] {
       xcptref<SmartObject> const root(new SmartObject());
       modify(root)->setName("Export");
       child(child(root, WorkflowProject::kTemplate), "Plain");
       return root;
     }),
     "Import Failed"},
    {"new template", templateExport(WorkflowProject::kNewTemplate, 1), nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    EXPECT_FALSE(import(write("bad.ptx", c.text)));
    if (c.caption) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].caption, c.caption);
      EXPECT_EQ(asked[0].text, "The template file did not import successfully. The file may be corrupted.");
    } else {
      EXPECT_TRUE(asked.empty());
    }
  }
  // A name the chooser already has is refused with its warning.
  QComboBox chooser;
  chooser.addItem(QStringLiteral("Intake"));
  asked.clear();
  EXPECT_FALSE(import(write("taken.ptx", good), &chooser));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Template with same name already exists");
  // Only the one good file reaches the centre.
  EXPECT_TRUE(import(write("good.ptx", good)));
  ASSERT_TRUE(runEventsUntil([&] { return !centre.queriesFor("importProjectTemplate").empty(); }));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(centre.queriesFor("importProjectTemplate").size(), 1u);
}

TEST_F(TemplateFilesTest, ExistingFormsAreKeptDroppedOrEndTheImport)
{
  centre.answerText("doesFormExist", "200 OK\nFormExists");
  std::string const text = templateExport("Intake", 1, {"Letter", "Memo"});
  struct Case
  {
    char const* button;  // null: the box is closed
    bool queued;
    int questions;
    int formsLeft;
  };
  std::vector<Case> const cases = {
    {"Yes to &All", true, 1, 2},
    {"No &To All", true, 1, 0},
    {"&No", true, 2, 0},
    {"&Cancel", false, 1, -1},
    {nullptr, false, 1, -1},
  };
  size_t queued = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.button ? c.button : "closed");
    int questions = 0;
    std::vector<std::string> texts;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      ++questions;
      EXPECT_EQ(dialog.objectName(), QStringLiteral("Form Already Exists"));
      if (!c.button)
        return;
      for (QPushButton* const button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(c.button) && button->isVisible()) {
          button->click();
          return;
        }
      ADD_FAILURE() << "no button " << c.button;
    });
    EXPECT_EQ(import(write("forms.ptx", text)), c.queued);
    EXPECT_EQ(questions, c.questions);
    if (c.queued) {
      ++queued;
      ASSERT_TRUE(runEventsUntil([&] { return centre.putsFor("importProjectTemplate").size() == queued; }));
      std::string const sent = centre.putsFor("importProjectTemplate").back().body;
      EXPECT_EQ(int(sent.find("Letter") != std::string::npos) + int(sent.find("Memo") != std::string::npos),
                c.formsLeft)
        << sent;
    }
  }
}

TEST_F(TemplateFilesTest, TheDesignerExportsPlainOrScrambledAndTheFileReadsBack)
{
  EXPECT_EQ(std::string(TemplateSelectionPanel::ExportFileName("Intake 2!").getConst()), "Intake2.ptx");
  EXPECT_EQ(std::string(TemplateSelectionPanel::ExportFileName(" !? -").getConst()), "ExportFile.ptx");

  VedureraZeraruv::SetOption(session, "jo", AccountInfo::kWfCid, "Acme", VedureraZeraruv::kAccountInfo);
  centre.answerObjects("getProjectTemplate", exportOf([] {
                         xcptref<WorkflowProject> const made(new WorkflowProject());
                         modify(made)->setProjectName("Intake");
                         return xcptref<SmartObject>(made);
                       }));
  centre.answerObjects("exportProjectTemplate", templateExport("Intake", 2));
  serveTemplates([] {
    xcptref<SmartObject> const root(new SmartObject());
    summary(child(child(child(root, VedureraZeraruv::kDepartments), "Sales"), TemplateSelectionPanel::kTemplates),
            "Intake", "Intake");
    xcptref<SmartObject> const vendors = child(root, DeptListView::kVendors);
    summary(child(child(vendors, "Acme"), TemplateSelectionPanel::kTemplates), "Intake", "Intake");
    summary(child(child(vendors, "Other"), TemplateSelectionPanel::kTemplates), "Quote", "Quote");
    return root;
  });
  struct Case
  {
    char const* location;
    bool scrambled;
  };
  for (Case const& c : {Case{"All Departments~Sales", false}, Case{"All Vendors~Acme", true}}) {
    SCOPED_TRACE(c.location);
    VedureraZeraruv::SaveTemplateAddress(session, "jo", c.location);
    designer = ModifyTemplatesDlg::OpenTemplateDesigner(nullptr, inbox());
    ASSERT_TRUE(runEventsUntil([&] { return bool(designer->getAttributes()->getOrigProject()); }));
    QString const target = folder.filePath(QStringLiteral("out.ptx"));
    QFile::remove(target);
    QString suggested;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      auto* const files = dynamic_cast<QFileDialog*>(&dialog);
      ASSERT_NE(files, nullptr);
      suggested = files->selectedFiles().value(0);
      files->selectFile(target);
      QMetaObject::invokeMethod(files, "accept");
    });
    designer->getAttributes()->exportActivated();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Intake.ptx"))) << suggested.toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    std::string const text = written.readAll().toStdString();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0] != 'V', c.scrambled);
    bool scrambled = !c.scrambled;
    xcptref<SmartObject> const back = read(text, scrambled);
    ASSERT_TRUE(back);
    EXPECT_EQ(scrambled, c.scrambled);
    EXPECT_EQ(tasksOf(back).size(), 2u);
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.ptx")});
    SmartData const none("");
    EXPECT_EQ(QString::fromUtf8(MemberProfile::GetOption(session, "jo", "VedureraZeraruvSkill",
                                                         VedureraZeraruv::kBrowsePath, &none)
                                  .getString()),
              QFileInfo(target).absolutePath());
    delete designer.data();
  }
  // Another vendor's template is not exported.
  VedureraZeraruv::SaveTemplateAddress(session, "jo", "All Vendors~Other");
  designer = ModifyTemplatesDlg::OpenTemplateDesigner(nullptr, inbox());
  ASSERT_TRUE(runEventsUntil([&] { return designer->getAttributes()->mTemplateComboBox->count() > 0; }));
  asked.clear();
  designer->getAttributes()->exportActivated();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot export template");
  EXPECT_EQ(asked[0].text, "You can not export a vendor's template.");
}

TEST_F(TemplateFilesTest, TheFuzzSeedsAreTemplateFilesOfEachForm)
{
  QString const seeds = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../fuzz/seeds/TemplateFileFuzz/");
  for (auto const& [name, wasScrambled] : {std::pair<char const*, bool>{"plain.ptx", false}, {"scrambled.ptx", true},
                                           {"old.ptx", false}}) {
    SCOPED_TRACE(name);
    QFile file(seeds + QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bool scrambled = !wasScrambled;
    xcptref<SmartObject> const root = read(file.readAll().toStdString(), scrambled);
    ASSERT_TRUE(root);
    EXPECT_EQ(scrambled, wasScrambled);
    XString project;
    EXPECT_TRUE(TemplateSelectionPanel::ValidateImport(root, &project, nullptr));
    EXPECT_EQ(std::string(project.getConst()), "Intake");
    std::vector<xcptref<SmartObject>> const tasks = tasksOf(root);
    ASSERT_EQ(tasks.size(), 2u);
    if (std::string(name) == "old.ptx") {
      xcptref<SmartObject> const leader = tasks[0]->getChildWithName(WorkflowTask::kAssignee);
      ASSERT_TRUE(leader && leader->isOfType(SameAsAssignee::GetType()));
      EXPECT_EQ(xcptref<SameAsAssignee>(leader)->getTaskIndex(), 1u);
      xcptref<SmartObject> const group = tasks[1]->getChildWithName(WorkflowTask::kAssignee);
      ASSERT_TRUE(group && group->isOfType(GroupAssignee::GetType()));
      EXPECT_EQ(std::string(xcptref<GroupAssignee>(group)->getDepartment().getConst()), "Sales");
    }
  }
}

} // namespace
