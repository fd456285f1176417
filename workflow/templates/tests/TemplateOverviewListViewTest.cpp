// The template overview: a project's actions, tasks, task actions and dependencies as entries, their
// texts and pictures by kind, and the order that their class-first keys give.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateOverviewListViewItem.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListViewItem.h"
#include "workflow/inbox/TaskListView.h"
#include "workflowdata/model/WorkflowProject.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fixture keeps two lists: tasks plays the details panel, filled by taskRow, and overview is
// the list under test, whose addProject reads the rows of tasks. Objects that were given actions
// are remembered in made so that TearDown can take their children away again.
class TemplateOverviewListViewTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    overview.addColumn(QStringLiteral("Selected Template"));
    overview.setRootIsDecorated(true);
    tasks.addColumn(QStringLiteral("Task Name"));
    tasks.addColumn(QStringLiteral("Status"));
  }

  void TearDown() override
  {
    // Both lists are emptied first because their rows are bound to the objects whose children are
    // deleted next. The base class is torn down after made has let go of its objects.
    overview.clear();
    tasks.clear();
    SmartTransaction breaking(session);
    for (xcptref<SmartObject> const& object : made)
      modify(object)->deleteChildren();
    made.clear();
    TemplatesTest::TearDown();
  }

  // An "Actions" child of the owner holding actions of these types.
  void giveActions(xcptref<SmartObject> const& owner, std::initializer_list<int> types)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const actions = modify(owner)->getChildWithNameNoFail(WorkflowTask::kActions, nullptr);
    int number = 0;
    for (int type : types) {
      xcptref<Action> const action(new Action());
      modify(action)->setActionType(uint8_t(type));
      // The running number gives each action of one owner its own child name: 20070300, then
      // 20070301. A second call starts again at the first, which works because each owner has its
      // own "Actions" child.
      modify(actions)->addChild(QByteArray::number(20070300 + number++).constData(), action);
    }
    made.push_back(owner);
  }

  // A row of the details panel's task list: the text, the status picture, bound to the task.
  xcptref<WorkflowTask> taskRow(char const* text, char const* picture, char const* dependencies = "")
  {
    // This local hides the fixture's member of the same name, so a task made here is not recorded
    // for TearDown unless giveActions is called for it.
    xcptref<WorkflowTask> const made = task(text);
    // The value is set only when the argument is not empty. In the class-order test it gives the
    // first "Review" its "Dependencies" entry, which the second "Review" lacks.
    if (*dependencies) {
      SmartTransaction making(session);
      modify(made)->setValue(WorkflowTask::kDependencies, dependencies);
    }
    // Finding the last row lets the new one be placed after it, so the rows keep the order of the
    // calls. In an empty list the pointer stays null.
    LegacyListViewItem* last = tasks.firstChild();
    while (last && last->nextSibling())
      last = last->nextSibling();
    auto* const row = new SmartListViewItem(&tasks, static_cast<SmartListViewItem*>(last));
    row->setText(0, QString::fromUtf8(text));
    // The picture goes into column 1, the status column, while the text is in column 0. The
    // overview must show this picture beside the task's name.
    row->setPixmap(1, QtMIMEfactory::GetPixmap(QString::fromUtf8(picture)));
    row->setObjectRef(made);
    return made;
  }

  // Every entry as shown (sorted): indented by depth, "+" when open.
  QStringList shown()
  {
    QStringList all;
    // Going from row to row by itemBelow takes the entries in the order shown, which is what the
    // sorting tests need.
    for (LegacyListViewItem* item = overview.firstChild(); item; item = item->itemBelow())
      all << QString(item->depth() * 2, QLatin1Char(' ')) + item->text(0) + (item->isOpen() ? "+" : "");
    return all;
  }

  static QImage picture(char const* name)
  {
    return QtMIMEfactory::GetPixmap(QString::fromUtf8(name)).toImage();
  }

  static QImage pictureOf(LegacyListViewItem* item)
  {
    // A missing row or picture gives a null image. A check for a real picture then fails without a
    // crash, and an entry meant to have none compares equal to QImage().
    return item && item->pixmap(0) ? item->pixmap(0)->toImage() : QImage();
  }

  TemplateOverviewListView overview{nullptr, "mOverviewList"};
  TaskListView tasks{nullptr, "mProjectTaskList"};
  std::vector<xcptref<SmartObject>> made;
};

TEST_F(TemplateOverviewListViewTest, ShowsTheProjectItsActionsTasksAndDependenciesInClassOrder)
{
  xcptref<WorkflowProject> const audit = project("Audit");
  giveActions(audit, {Action::kClose, Action::kDelivery});
  xcptref<WorkflowTask> const review = taskRow("Review", "assignedTask.png", "1");
  giveActions(review, {Action::kClose, Action::kTransferTask});
  taskRow("Approve", "closedTask.png");
  taskRow("Review", "assignedTask.png");
  TemplateOverviewListViewItem* const top = overview.addProject(audit, "Audit Größe", &tasks);
  // The two tasks named alike sort next to each other, in either order.
  QStringList const head{"Audit Größe+", "  Close Project+", "  Delivery+", "  Approve+"};
  // Keys begin with the class name, so "ActionTransfer" comes before "Dependencies" although
  // "Dependencies" would come first by text alone. Likewise the project's actions stand above its
  // tasks, even "Delivery" above "Approve".
  QStringList const withChildren{"  Review+", "    Close Task+", "    Transfer+", "    Dependencies+"};
  QStringList const bare{"  Review+"};
  QStringList const all = shown();
  EXPECT_TRUE(all == head + withChildren + bare || all == head + bare + withChildren) << all.join('|').toStdString();
  EXPECT_EQ(top->getObjectRef(), audit);
  EXPECT_EQ(pictureOf(top), picture("project.png")) << "SharedIndex missing";
  EXPECT_EQ(pictureOf(rowNamed(&overview, "Approve")), picture("closedTask.png"));
  EXPECT_EQ(pictureOf(rowNamed(&overview, "Close Project")), picture("closedProject.png"));
  EXPECT_EQ(pictureOf(rowNamed(&overview, "Close Task")), picture("closedTask.png"));
  EXPECT_EQ(pictureOf(rowNamed(&overview, "Dependencies")), picture("taskDependencies.png"));
  // This entry only groups and has no object behind it, so its key below is the bare text without
  // a class name in front.
  EXPECT_EQ(SmartListView::ObjectOf(rowNamed(&overview, "Dependencies")), nullptr);
  EXPECT_EQ(top->key(0, true), QStringLiteral("WorkflowProjectAudit Größe"));
  EXPECT_EQ(rowNamed(&overview, "Delivery")->key(0, true), QStringLiteral("ActionDelivery"));
  EXPECT_EQ(rowNamed(&overview, "Dependencies")->key(0, true), QStringLiteral("Dependencies"));

  overview.resize(260, 240);
  overview.show();
  saveScreenshot(overview, "TemplateOverviewListView");
}

TEST_F(TemplateOverviewListViewTest, ASharedProjectWithoutActionsOrTasksIsOneEntry)
{
  xcptref<WorkflowProject> const shared = project("Shared");
  {
    // The inner block ends the transaction before addProject reads the shared index.
    SmartTransaction making(session);
    modify(shared)->setValue(WorkflowProject::kSharedIndex, uint32_t(2));
  }
  TemplateOverviewListViewItem* const top = overview.addProject(shared, "Shared", &tasks);
  // The entry is open even though it has no children, as are the other entries expected in these
  // tests.
  EXPECT_EQ(shown(), QStringList{"Shared+"});
  EXPECT_EQ(pictureOf(top), SmartListView::GetSharedPixmap(QtMIMEfactory::GetPixmap("project.png")).toImage());
  EXPECT_EQ(top->firstChild(), nullptr);

  // A task list still loading shows its placeholder row, which holds no task.
  overview.clear();
  tasks.showSyncingWithServer();
  overview.addProject(shared, "Shared", &tasks);
  EXPECT_EQ(shown(), (QStringList{"Shared+", "  syncing with server...+"}));
}

TEST_F(TemplateOverviewListViewTest, ActionEntriesTakeTheirTextAndPictureFromTheirType)
{
  xcptref<WorkflowProject> const audit = project("Audit");
  TemplateOverviewListViewItem* const top = overview.addProject(audit, "Audit", &tasks);
  // The entry shows the fixed text "New Task" and not the task's own name, "T".
  TemplateOverviewListViewItem* const fresh = overview.addNewTask(top, task("T"));
  EXPECT_EQ(fresh->text(0), "New Task");
  EXPECT_EQ(pictureOf(fresh), picture("newTask.png"));
  // The owner matters as well as the type: kClose reads "Close Project" under the project but
  // "Close Task" under a task, each with its own picture. The numbers 6 and 255 stand for types
  // without a text or picture; they must still give an open entry bound to its action.
  struct Case
  {
    int type;
    TemplateOverviewListViewItem* owner;
    char const* text;
    char const* picture;
  } const cases[] = {
    {Action::kDelivery, top, "Delivery", "sendEmail.png"},
    {Action::kStartProject, top, "Start Project", "project.png"},
    {Action::kOpenFile, top, "Open Document/Application", "document.png"},
    {Action::kSelectContact, top, "Select Contact", "contact.png"},
    {Action::kClose, top, "Close Project", "closedProject.png"},
    {Action::kClose, fresh, "Close Task", "closedTask.png"},
    {Action::kTransferTask, fresh, "Transfer", "forwardTask.png"},
    {6, top, "", nullptr},
    {255, fresh, "", nullptr},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.type);
    SmartTransaction making(session);
    xcptref<Action> const action(new Action());
    // The type is passed as an argument and is not set on the action beforehand, so text and
    // picture must follow from the argument and the owner.
    TemplateOverviewListViewItem* const item =
      overview.addNewAction(each.owner, action, static_cast<Action::ActionType>(each.type));
    EXPECT_EQ(item->parent(), each.owner);
    EXPECT_EQ(item->text(0), QString::fromUtf8(each.text));
    EXPECT_EQ(pictureOf(item), each.picture ? picture(each.picture) : QImage());
    EXPECT_TRUE(item->isOpen());
    EXPECT_EQ(item->getObjectRef(), action);
  }
  EXPECT_EQ(overview.addDependencyItemTo(fresh)->text(0), "Dependencies");
  // A null item must be accepted; the test passes if the call simply returns.
  overview.addDependencies(nullptr);
}

} // namespace
