// The details pane under the inbox list, on real summaries, the real outbox worker and the stand-in
// workflow centre: the remembered choice, the request each choice makes with its wait text, one
// pending request at a time, the rendering of notes and descriptions, answers that are no details,
// and a pane that goes before its answer.
#include "workflow/inbox/TaskDetailsPane.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/tests/InboxTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"
#include "objectwidgets/SmartEvent.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextCursor>

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
class TaskDetailsPaneTest : public InboxTest
{
protected:
  void SetUp() override
  {
    InboxTest::SetUp();
    for (char const* title : {"From", "Task Name", "Project"})
      list.addColumn(title, 90);
    summaries = folder("summaries", base);
    addSummary(summaries, {.id = 501, .name = "Draft the will", .project = "Estate", .projectID = 1001});
    addSummary(summaries, {.id = 502, .name = "File the deed", .project = "Estate", .projectID = 1001});
    addSummary(summaries, {.id = 503, .name = "Loose task"});
    TaskListView::PopulateList(summaries, &list, inbox(), false, 0, nullptr);
    centre.answerText("getTaskDescription", "Draft the will");
    centre.answerText("getProjectDescription", "Plan the estate");
  }

  LegacyListViewItem* row(char const* id) { return list.getItemWithID(id); }

  void choose(unsigned long choice)
  {
    VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kOptionShowInTaskDetails, uint32_t(choice), nullptr);
  }

  // Lets the worker carry out what was queued and the answers arrive.
  void settle()
  {
    ASSERT_TRUE(waitForEmptyOutbox());
    deliverPosted();
  }

  // A notes answer: the children in name order, each with its comments.
  std::string notesAnswer(std::vector<std::pair<char const*, char const*>> const& notes,
                          char const* description = nullptr)
  {
    return exportOf([&] {
      xcptref<SmartObject> const made(new SmartObject());
      modify(made)->setName("Notes");
      if (description)
        modify(made)->setValue(WorkflowTask::kDescription, description);
      for (auto const& [name, comments] : notes) {
        xcptref<ProgressNote> const note(new ProgressNote());
        modify(note)->setComments(comments);
        modify(note)->setDate(PTime());
        modify(note)->setAddedBy("jo");
        modify(made)->addChild(name, xcptref<SmartObject>(note));
      }
      return made;
    });
  }

  static std::string plainText(TaskDetailsPane& pane) { return pane.toPlainText().toStdString(); }

  TaskListView list;
  xcptref<SmartObject> summaries;
};
} // namespace

TEST_F(TaskDetailsPaneTest, TheMenuOffersTheSevenChoicesWithTheStoredOneCheckedAfterARestart)
{
  start();
  auto pane = std::make_unique<TaskDetailsPane>(nullptr, "TaskDetailsPane");
  std::unique_ptr<QMenu> menu(pane->createPopupMenu(QPoint()));
  std::vector<std::string> entries;
  for (QAction* action : menu->actions())
    entries.push_back((action->isChecked() ? "*" : "") + action->text().toStdString() + " " +
                      action->shortcut().toString().toStdString());
  EXPECT_THAT(entries, ElementsAre("*&Automatic Ctrl+1", "Show Project &Description Ctrl+2",
                                   "Show &Project Progress Notes Ctrl+3", "Show &Task Description Ctrl+4",
                                   "Show Task Progress &Notes Ctrl+5", "Show Project Description && Notes Ctrl+6",
                                   "Show Task Description && Notes Ctrl+7"));

  pane->findChild<QAction*>("ShowTaskDescription")->trigger();
  EXPECT_EQ(VedureraZeraruv::GetUint32Option(session, "jo", VedureraZeraruv::kOptionShowInTaskDetails, 0, nullptr),
            5u);
  // The action on already is left on.
  pane->findChild<QAction*>("ShowTaskDescription")->trigger();
  EXPECT_TRUE(pane->findChild<QAction*>("ShowTaskDescription")->isChecked());

  // The menu is the pane's child: it goes first.
  menu.reset();
  pane = std::make_unique<TaskDetailsPane>(nullptr, "TaskDetailsPane");
  menu.reset(pane->createPopupMenu(QPoint()));
  std::vector<std::string> checked;
  for (QAction* action : menu->actions())
    if (action->isChecked())
      checked.push_back(action->objectName().toStdString());
  EXPECT_THAT(checked, ElementsAre("ShowTaskDescription"));
  EXPECT_EQ(pane->getSelectedAction(), GetWorkflowDetailsMessage::kTaskDescription);
  pane->resize(400, 160);
  pane->show();
  menu->popup(pane->mapToGlobal(QPoint(20, 20)));
  QApplication::processEvents();
  saveScreenshot(*menu, "PaneMenu");
  menu->hide();
  menu.reset();

  // A choice past the seven checks nothing.
  choose(9);
  pane = std::make_unique<TaskDetailsPane>(nullptr, "TaskDetailsPane");
  for (QAction* action : pane->actions())
    EXPECT_FALSE(action->isChecked()) << action->objectName().toStdString();
}

TEST_F(TaskDetailsPaneTest, EachChoiceAsksForItsPartsAndShowsItsWaitTextMeanwhile)
{
  centre.answerObjects("getTaskProgressNotes", notesAnswer({{"n1", "Called the client"}}));
  centre.answerObjects("getProjectProgressNotes", notesAnswer({{"n1", "Met the heirs"}}));
  centre.answerText("getTaskDetails", "Automatic details");
  struct Case
  {
    unsigned long choice;
    char const* wait; // null: the text stays
    char const* query;
    char const* shown;
  };
  Case const cases[] = {
    {0, nullptr, "&function=getTaskDetails&taskID=501&includeDesc=yes", "Automatic details"},
    {1, "syncing project description and notes with server...",
     "&function=getProjectProgressNotes&projectID=1001&taskID=501", "Met the heirs"},
    {2, "syncing project description with server...", "&function=getProjectDescription&projectID=1001&taskID=501",
     "Plan the estate"},
    {3, "syncing project progress notes with server...", "&function=getProjectProgressNotes&projectID=1001&taskID=501",
     "Met the heirs"},
    {4, "syncing task description and notes with server...", "&function=getTaskProgressNotes&taskID=501",
     "Called the client"},
    {5, "syncing task description with server...", "&function=getTaskDescription&taskID=501", "Draft the will"},
    {6, "syncing task progress notes with server...", "&function=getTaskProgressNotes&taskID=501",
     "Called the client"},
  };
  start(false);
  TaskDetailsPane pane(nullptr, "TaskDetailsPane");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.choice);
    centre.service().clearRequests();
    choose(c.choice);
    pane.setPlainText("before");
    pane.newTaskSelected(row("501"));
    // A new row clears the text; the automatic choice then waits without a text of its own.
    EXPECT_EQ(plainText(pane), c.wait ? c.wait : "");
    EXPECT_FALSE(pane.getPendingMessageName().isEmpty());
    goOnline();
    settle();
    Outbox::Get().setInternetConnection(false);
    ASSERT_FALSE(centreQueries().empty());
    EXPECT_EQ(centreQueries()[0], c.query);
    EXPECT_THAT(plainText(pane), HasSubstr(c.shown));
    EXPECT_TRUE(pane.getPendingMessageName().isEmpty());
  }

  // A menu choice keeps the automatic text until its answer comes.
  choose(5);
  pane.newTaskSelected(row("501"));
  goOnline();
  settle();
  pane.findChild<QAction*>("Automatic")->trigger();
  EXPECT_EQ(plainText(pane), "Draft the will");
  settle();
  EXPECT_EQ(plainText(pane), "Automatic details");
}

TEST_F(TaskDetailsPaneTest, ATaskWithoutProjectOrNoRowShowsNothingAndAsksNothing)
{
  start();
  choose(5);
  TaskDetailsPane pane(nullptr, "TaskDetailsPane");
  pane.newTaskSelected(row("503"));
  EXPECT_EQ(plainText(pane), "");
  EXPECT_TRUE(pane.getPendingMessageName().isEmpty());
  pane.newTaskSelected(nullptr);
  EXPECT_TRUE(pane.getPendingMessageName().isEmpty());
  settle();
  EXPECT_THAT(centreQueries(), IsEmpty());
}

TEST_F(TaskDetailsPaneTest, NotesComeNewestFirstWithoutEmptyOnesAndEveryTextIsMadeSafe)
{
  centre.answerObjects("getTaskProgressNotes",
                       notesAnswer({{"20260301090000", "First <call> & more"},
                                    {"20260302090000", ""},
                                    {"20260303090000",
                                     "<b>Second</b> <a href=\"javascript:alert(1)\">bad</a> <a "
                                     "href=\"https://example.com/x\">good</a>"}}));
  centre.answerText("getTaskDescription", "Größe <1> & Übergabe");
  start();
  choose(4);
  TaskDetailsPane pane(nullptr, "TaskDetailsPane");
  pane.newTaskSelected(row("501"));
  settle();
  QString const html = pane.toHtml();
  std::string const text = plainText(pane);
  // The description (plain text, UTF-8) comes first, the newest note next, the empty one not at all.
  size_t const description = text.find("Größe <1> & Übergabe");
  size_t const second = text.find("Second");
  size_t const first = text.find("First <call> & more");
  ASSERT_NE(description, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(description, second);
  EXPECT_LT(second, first);
  EXPECT_EQ(pane.document()->toHtml().count("<hr"), 1);
  EXPECT_FALSE(html.contains("javascript:"));
  EXPECT_TRUE(html.contains("https://example.com/x"));
  saveScreenshot(pane, "Notes");

  // Only the description, and no note with comments: the description and its rule.
  centre.answerObjects("getTaskProgressNotes", notesAnswer({{"n1", ""}}, nullptr));
  centre.answerText("getTaskDescription", "Only this");
  pane.newTaskSelected(row("501"));
  settle();
  EXPECT_EQ(plainText(pane).rfind("Only this", 0), 0u);
  EXPECT_EQ(pane.document()->toHtml().count("<hr"), 1);
}

TEST_F(TaskDetailsPaneTest, NotesReadNoFileThatTheirBackgroundsName)
{
  UntouchedFiles untouched;
  std::string const page = untouched.backgroundsPage(TestFolder::make("named"));
  centre.answerObjects("getTaskProgressNotes", notesAnswer({{"20260301090000", page.c_str()}}));
  centre.answerText("getTaskDescription", "Backgrounds");
  start();
  choose(4);
  TaskDetailsPane pane(nullptr, "TaskDetailsPane");
  pane.newTaskSelected(row("501"));
  settle();
  pane.resize(400, 300);
  pane.show();
  saveScreenshot(pane, "backgrounds");
  EXPECT_THAT(plainText(pane), HasSubstr("cell"));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(TaskDetailsPaneTest, AnswersThatAreNoDetailsShowTheirTextOrNothing)
{
  start();
  TaskDetailsPane pane(nullptr, "TaskDetailsPane");
  // Task details the centre gives as plain text, without "Version": that text, escaped.
  centre.answerText("getTaskDetails", "Budget < 5 & due > 1");
  pane.newTaskSelected(row("501"));
  settle();
  EXPECT_EQ(plainText(pane), "Budget < 5 & due > 1");
  // Rich text keeps its words and loses what could run.
  centre.answerText("getTaskDetails", "<p>Hello <script>alert(1)</script><img src=\"file:///etc/passwd\"></p>");
  pane.newTaskSelected(row("501"));
  settle();
  EXPECT_THAT(plainText(pane), HasSubstr("Hello"));
  EXPECT_FALSE(pane.toHtml().contains("script"));
  // An empty description and an object without description or notes: an empty pane.
  choose(5);
  centre.answerText("getTaskDescription", "");
  pane.newTaskSelected(row("501"));
  settle();
  EXPECT_EQ(plainText(pane), "");
  choose(6);
  centre.answerObjects("getTaskProgressNotes", notesAnswer({}));
  pane.newTaskSelected(row("501"));
  settle();
  EXPECT_EQ(plainText(pane), "");
  // A refusal is the error event: its text, and the failed request stays the pending one.
  centre.refuse("getTaskProgressNotes", "403 Forbidden");
  pane.newTaskSelected(row("501"));
  settle();
  EXPECT_THAT(plainText(pane), Not(IsEmpty()));
  EXPECT_THAT(plainText(pane), Not(HasSubstr("syncing")));
  EXPECT_FALSE(pane.getPendingMessageName().isEmpty());
  // An error event of its own kind and an answer event without anything do no harm.
  QCoreApplication::postEvent(&pane, new QtErrorEvent("Lost", TaskDetailsPane::kErrorEvent));
  deliverPosted();
  EXPECT_EQ(plainText(pane), "Lost");
  QCoreApplication::postEvent(&pane, new SmartEvent(TaskDetailsPane::kDetailsEvent));
  deliverPosted();
  EXPECT_EQ(plainText(pane), "");
}

TEST_F(TaskDetailsPaneTest, ASecondQuickSelectionCancelsTheFirstRequest)
{
  centre.answerText("getTaskDescription", "Either task");
  choose(5);
  start(false);
  TaskDetailsPane pane(nullptr, "TaskDetailsPane");
  pane.newTaskSelected(row("501"));
  XString const first = pane.getPendingMessageName();
  pane.newTaskSelected(row("502"));
  EXPECT_NE(pane.getPendingMessageName(), first);
  goOnline();
  settle();
  EXPECT_THAT(centreQueries(), ElementsAre("&function=getTaskDescription&taskID=502"));
  EXPECT_EQ(plainText(pane), "Either task");
}

TEST_F(TaskDetailsPaneTest, APaneGoneBeforeItsAnswerGetsNothing)
{
  choose(5);
  // Gone while its request waits: the request is withdrawn and never asked.
  start(false);
  {
    TaskDetailsPane pane(nullptr, "TaskDetailsPane");
    pane.newTaskSelected(row("501"));
  }
  goOnline();
  settle();
  EXPECT_THAT(centreQueries(), IsEmpty());

  // Gone while the centre answers: the answer reaches nobody.
  centre.service().on(WorkflowCentreStandIn::kExpert, "getTaskDescription", held.handler("Too late"));
  {
    TaskDetailsPane pane(nullptr, "TaskDetailsPane");
    pane.newTaskSelected(row("501"));
    ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  }
  held.release();
  settle();
  EXPECT_THAT(centreQueries(), ElementsAre("&function=getTaskDescription&taskID=501"));
}

TEST_F(TaskDetailsPaneTest, OnlyItemLinksAndWebPagesAreFollowedAndTheTextIsAskedAgain)
{
  start();
  choose(5);
  TaskDetailsPane pane(nullptr, "TaskDetailsPane");
  pane.newTaskSelected(row("501"));
  settle();
  for (char const* link : {"file:///etc/passwd", "javascript:alert(1)", "mailto:jo@example.com"}) {
    centre.service().clearRequests();
    CapturedLog log;
    pane.openLink(QString::fromLatin1(link));
    settle();
    EXPECT_THAT(log.text(), HasSubstr("Refused to follow the link \"" + std::string(link) + "\""));
    // The text is asked again whatever the link.
    EXPECT_THAT(centreQueries(), ElementsAre("&function=getTaskDescription&taskID=501")) << link;
  }
  // A click hands on the address exactly as the text holds it: our scheme keeps its case.
  QString const itemLink = QStringLiteral("Vesk://--skillset/VedureraZeraruv?--openProject&Projects%7EP7");
  pane.setHtml(QStringLiteral("<a href=\"%1\">Project P7</a>").arg(itemLink));
  pane.resize(300, 120);
  pane.show();
  QApplication::processEvents();
  std::vector<QString> clicked;
  QObject::connect(&pane, &TaskDetailsPane::linkClicked, [&](QString const& address) { clicked.push_back(address); });
  QTextCursor inside(pane.document());
  inside.setPosition(2);
  QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, pane.cursorRect(inside).center());
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], itemLink);
  settle();

  // An item link of ours goes on to the skill sets (none here), refused by nobody in the pane.
  CapturedLog log;
  pane.openLink(QStringLiteral("Vesk://--skillset/VedureraZeraruv?--openProject&Projects%7EP7"));
  settle();
  EXPECT_THAT(log.text(), ::testing::Not(HasSubstr("Refused to follow")));
}
