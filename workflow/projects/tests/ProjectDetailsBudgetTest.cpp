// The budget page of the project details editor: how the tree and its amounts are shown, the run
// of new expense lines, folder renames and deletes, and what the rights let the member change.
#include "workflow/projects/BudgetListView.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "controls/LegacyHeader.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/model/BudgetInfo.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the budget tab of a real ProjectDetailsPanel and compares what its list shows with what
// the project's budget stores. A test usually builds a sample project with budgeted(), opens it
// with show(), picks a row with select(), and then clicks a button or calls a slot. Edits go
// through type(), which works on the list's open cell editor, while editedColumn() tells which
// cell the panel opened next. Questions never wait for a user: SetUp() installs an answerer that
// logs them in boxes and replies with answerIndex. The panel has to be shown before list(),
// editor() or select() is used, because they all reach through it.
class ProjectDetailsBudgetTest : public ProjectsTest
{
protected:
  void SetUp() override
  {
    ProjectsTest::SetUp();
    // The answerer reads answerIndex when a question comes up, so a test can change the reply
    // between two clicks. Caption and text are logged joined by " / ", and the expected strings
    // have to follow that form.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      boxes.push_back(question.caption.toStdString() + " / " + question.text.toStdString());
      ModalQuestion::Answer answer;
      answer.index = answerIndex;
      return answer;
    });
  }

  void TearDown() override
  {
    // The panel was built on the fixture's inbox(), so it is destroyed before the base class takes
    // its own state down.
    panel.reset();
    ProjectsTest::TearDown();
  }

  // Travel (Hotels (Inn 10 / 5), Flight 100 / 125.5), Misc 1 / 2, all under the budget.
  xcptref<WorkflowProject> budgeted()
  {
    // The totals the tests expect come from these lines: estimated 10 + 100 + 1 = 111, actual 5 +
    // 125.5 + 2 = 132.5, and variance, estimated minus actual, -21.5. Folders are stored under
    // their visible name, but expense lines under a date-like key, so a line is looked up by that
    // key and not by its expense text.
    xcptref<WorkflowProject> const made = project("Audit");
    SmartTransaction making(session);
    xcptref<SmartObject> const budget = modify(made)->getBudgetNoFail();
    xcptref<SmartObject> const travel(new SmartObject());
    modify(budget)->addChild("Travel", travel);
    xcptref<SmartObject> const hotels(new SmartObject());
    modify(travel)->addChild("Hotels", hotels);
    modify(hotels)->addChild("20260101", line("Inn", 10, 5));
    modify(travel)->addChild("20260102", line("Flight", 100, 125.5));
    modify(budget)->addChild("20260103", line("Misc", 1, 2));
    return made;
  }

  static xcptref<SmartObject> line(char const* expense, double estimated, double actual)
  {
    xcptref<BudgetInfo> const made(new BudgetInfo());
    modify(made)->setExpense(expense);
    modify(made)->setEstimatedCost(estimated);
    modify(made)->setActualCost(actual);
    return made;
  }

  ProjectDetailsPanel& show(xcptref<WorkflowProject> shown, unsigned char rights = 0)
  {
    // Without this reset the assignment below would build the new panel while the old one still
    // existed, since make_unique runs before the old pointer is released.
    panel.reset();
    panel = std::make_unique<ProjectDetailsPanel>(nullptr, nullptr, inbox(), false, true, nullptr, true, rights, false);
    panel->setProject(shown);
    panel->setBudgetInfo(shown);
    panel->enableWidgets();
    // A page other than General wants a name.
    panel->mProjectName->setText(QStringLiteral("Audit"));
    panel->Project_Details_Tab->setCurrentIndex(ProjectDetailsPanel::kBudgetTab);
    panel->resize(760, 480);
    panel->show();
    return *panel;
  }

  BudgetListView* list() const { return panel->mBudgetList; }

  // The row's texts, the amounts with their blanks.
  static std::vector<std::string> cells(LegacyListViewItem* row)
  {
    std::vector<std::string> all;
    // A failed lookup by rowNamed() can be passed straight in: the comparison then fails with a
    // readable text and no null pointer is followed.
    if (!row)
      return {"no such row"};
    for (int column = 0; column < row->listView()->columns(); ++column)
      all.push_back(row->text(column).toStdString());
    return all;
  }

  // Finds the in-place editor by its object name among the viewport's children; the result is null
  // when no cell is open.
  QLineEdit* editor() const { return list()->viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox")); }

  // Types into the open cell and ends the edit with the key, as the member does.
  void type(QString const& text, Qt::Key key = Qt::Key_Return)
  {
    // The assertion leaves only this helper, not the calling test, so a missing editor is reported
    // and the test carries on with its next check.
    QLineEdit* const box = editor();
    ASSERT_NE(box, nullptr) << text.toStdString();
    box->setText(text);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    // Several rounds let work queued by the end of one edit, such as opening the next cell, run
    // before the test looks.
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
    // processEvents() does not deliver deferred deletes here, so an editor closed with
    // deleteLater() would still be found by editor() and taken for an open one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The column being edited, -1 when none.
  int editedColumn() const
  {
    QLineEdit* const box = editor();
    if (!list()->isRenaming() || !box)
      return -1;
    // The editor does not say which column it belongs to, so the horizontal centre of its box is
    // matched against the header sections.
    return list()->header()->logicalIndexAt(box->geometry().center().x());
  }

  void select(char const* name)
  {
    LegacyListViewItem* const row = rowNamed(list(), QString::fromUtf8(name));
    ASSERT_NE(row, nullptr) << name;
    list()->setSelected(row, true);
  }

  // Returns the budget held by the project itself, so a check through it sees what was stored and
  // not just what the list displays.
  xcptref<SmartObject> budgetOf(xcptref<WorkflowProject> const& shown) const { return shown->getBudget(); }

  std::unique_ptr<ProjectDetailsPanel> panel;
  std::vector<std::string> boxes;
  // Index of the button the answerer reports. The delete test shows the two replies in use: 0
  // confirms and 1 declines.
  int answerIndex = 0;
};

TEST_F(ProjectDetailsBudgetTest, TheTreeShowsFoldersFirstWithSubtotalsIndentedByDepth)
{
  {
    // An empty budget: the root row alone, with zero amounts and no blanks.
    ProjectDetailsPanel& empty = show(project("Empty"));
    ASSERT_EQ(texts(empty.mBudgetList), QStringList{"Expenses"});
    EXPECT_EQ(cells(empty.mBudgetList->firstChild()),
              (std::vector<std::string>{"Expenses", "0.00", "0.00", "0.00"}));
    // Loading a project selects the root row, which is why a test that needs no selection has to
    // clear it first.
    EXPECT_TRUE(empty.mBudgetList->firstChild()->isSelected());
  }
  xcptref<WorkflowProject> const shown = budgeted();
  show(shown);
  EXPECT_EQ(texts(list()), (QStringList{"Expenses", "Travel", "Hotels", "Inn", "Flight", "Misc"}));
  LegacyListViewItem* const root = list()->firstChild();
  EXPECT_EQ(cells(root), (std::vector<std::string>{"Expenses", "111.00", "132.50", "-21.50"}));
  EXPECT_FALSE(root->renameEnabled(0));
  // Amounts below the root carry two trailing blanks per level: Travel at depth one has two,
  // Flight at depth two has four and Inn at depth three has six. The root has none.
  EXPECT_EQ(cells(rowNamed(list(), "Travel")), (std::vector<std::string>{"Travel", "110.00  ", "130.50  ", "-20.50  "}));
  EXPECT_EQ(cells(rowNamed(list(), "Flight")),
            (std::vector<std::string>{"Flight", "100.00    ", "125.50    ", "-25.50    "}));
  EXPECT_EQ(cells(rowNamed(list(), "Inn")), (std::vector<std::string>{"Inn", "10.00      ", "5.00      ", "5.00      "}));
  EXPECT_EQ(cells(rowNamed(list(), "Misc")), (std::vector<std::string>{"Misc", "1.00  ", "2.00  ", "-1.00  "}));
  // Every cell of an expense but its variance is entered in place; a folder's amounts are not.
  LegacyListViewItem* const flight = rowNamed(list(), "Flight");
  EXPECT_TRUE(flight->renameEnabled(0) && flight->renameEnabled(1) && flight->renameEnabled(2));
  EXPECT_FALSE(flight->renameEnabled(3));
  LegacyListViewItem* const travel = rowNamed(list(), "Travel");
  EXPECT_TRUE(travel->renameEnabled(0));
  EXPECT_FALSE(travel->renameEnabled(1));
  saveScreenshot(*panel, "budget");

  // A stored cost that is no number shows an empty cell, here and in the subtotals it spoils.
  xcptref<WorkflowProject> const spoilt = budgeted();
  {
    SmartTransaction spoiling(session);
    xcptref<SmartObject> const misc = budgetOf(spoilt)->getChildWithName("20260103");
    // NaN spreads through sums and differences, so Misc loses its estimate and variance and the
    // root loses the same two cells. The actual costs never touch it, and the root still shows
    // 132.50 there.
    modify(xcptref<BudgetInfo>(misc))->setEstimatedCost(std::nan(""));
  }
  show(spoilt);
  EXPECT_EQ(cells(rowNamed(list(), "Misc")), (std::vector<std::string>{"Misc", "", "2.00  ", ""}));
  EXPECT_EQ(cells(list()->firstChild()), (std::vector<std::string>{"Expenses", "", "132.50", ""}));
}

TEST_F(ProjectDetailsBudgetTest, ABudgetLineWithATextCostShowsWithoutCrashing)
{
  // A budget as the service might send it, its cost a text.
  XString text;
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const budget(new SmartObject());
    // The cost 12.25 is there to be found again in the exported text, where it is swapped for
    // letters before the import.
    modify(budget)->addChild("20260101", line("Taxi", 12.25, 3));
    budget->exportTo(text);
    modify(budget)->shatter();
  }
  std::string exported(text.getConst());
  size_t const cost = exported.find("12.25");
  ASSERT_NE(cost, std::string::npos) << exported;
  exported.replace(cost, 5, "abc");
  xcptref<SmartObject> imported;
  {
    SmartTransaction reading(session);
    imported = session.importFrom(XString(exported.c_str()), nullptr, nullptr);
  }
  ASSERT_TRUE(imported);
  BudgetListView shown;
  // The columns have to exist before the copy, because each amount is placed by looking at the
  // header texts.
  for (char const* header : {"Expense", "Estimated Cost", "Actual Cost", "Variance"})
    shown.addColumn(QString::fromLatin1(header));
  BudgetListView::CopyFromToList(imported, &shown);
  EXPECT_EQ(texts(&shown), (QStringList{"Expenses", "Taxi"}));
  EXPECT_EQ(rowNamed(&shown, "Taxi")->text(2), "3.00  ");
  // The object model reads the text as no cost.
  EXPECT_EQ(rowNamed(&shown, "Taxi")->text(1), "0.00  ");
  // With the unreadable estimate taken as 0, the variance is 0 - 3 = -3, unlike a NaN cost, which
  // leaves the cell empty.
  EXPECT_EQ(rowNamed(&shown, "Taxi")->text(3), "-3.00  ");
}

TEST_F(ProjectDetailsBudgetTest, AmountsGoToTheColumnsNamedByTheirHeaders)
{
  // The same budget as in the first test, with estimate and variance swapped. Flight must read
  // -25.50, 125.50, 100.00 from left to right, which fails if amounts are written by fixed column
  // number.
  BudgetListView reordered;
  for (char const* header : {"Expense", "Variance", "Actual Cost", "Estimated Cost"})
    reordered.addColumn(QString::fromLatin1(header));
  xcptref<WorkflowProject> const shown = budgeted();
  BudgetListView::CopyFromToList(shown->getBudget(), &reordered);
  EXPECT_EQ(texts(&reordered), (QStringList{"Expenses", "Travel", "Hotels", "Inn", "Flight", "Misc"}));
  EXPECT_EQ(cells(rowNamed(&reordered, "Flight")),
            (std::vector<std::string>{"Flight", "-25.50    ", "125.50    ", "100.00    "}));
  EXPECT_EQ(cells(reordered.firstChild()), (std::vector<std::string>{"Expenses", "-21.50", "132.50", "111.00"}));
}

TEST_F(ProjectDetailsBudgetTest, ANewExpenseRunTakesNameEstimatedAndActualThenStartsTheNextLine)
{
  xcptref<WorkflowProject> const shown = budgeted();
  show(shown);
  select("Travel");
  panel->mBudgetNewExpense->click();
  LegacyListViewItem* const added = list()->getFirstSelectedItem();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->text(0), "New Expense");
  EXPECT_EQ(added->parent(), rowNamed(list(), "Travel"));
  // Travel's children are now Hotels, Flight and the new line, so the second sibling after the
  // first child is the one just added.
  EXPECT_EQ(added->parent()->firstChild()->nextSibling()->nextSibling(), added) << "expenses come last";
  EXPECT_TRUE(panel->mAddingExpense);
  EXPECT_EQ(editedColumn(), 0);

  // The name must be a real one.
  for (QString const& refused : {QStringLiteral("New Expense"), QStringLiteral("  ")}) {
    // Both the placeholder name and a blank one bring up the box and reopen the name cell, so the
    // run does not move on to the amounts.
    type(refused);
    EXPECT_EQ(boxes.back(), "Invalid Expense Name / You must enter a valid expense name");
    EXPECT_EQ(editedColumn(), 0);
  }
  type(QStringLiteral(" Taxi "));
  EXPECT_EQ(editedColumn(), 1);
  EXPECT_EQ(editor()->text(), "0.00") << "opened without its blanks";

  // Thousands separators are dropped; text is refused with the previous text back.
  type(QStringLiteral("1,234.50"));
  EXPECT_EQ(added->text(1), "1234.50    ");
  EXPECT_EQ(editedColumn(), 2);
  // Cleared so that the next comparison can demand exactly one box, not merely that the last one
  // matches.
  boxes.clear();
  type(QStringLiteral("abc"));
  EXPECT_EQ(boxes, std::vector<std::string>{"Invalid Entry / This value must be numeric."});
  EXPECT_EQ(editedColumn(), 2);
  // Too large to print is refused the same way.
  type(QStringLiteral("1000000000000"));
  EXPECT_EQ(boxes.back(), "Invalid Entry / This value must be numeric.");
  EXPECT_EQ(editedColumn(), 2);
  EXPECT_TRUE(panel->mAddingExpense);
  saveScreenshot(*panel, "runInProgress");

  // An empty actual cost is 0; storing it starts the next line in the same folder.
  type(QString());
  EXPECT_EQ(cells(added), (std::vector<std::string>{"Taxi", "1234.50    ", "0.00    ", "1234.50    "}));
  // Only the estimate moved: 110 + 1234.50 = 1344.50, and less the unchanged 130.50 that leaves a
  // variance of 1214.00.
  EXPECT_EQ(cells(rowNamed(list(), "Travel")), (std::vector<std::string>{"Travel", "1344.50  ", "130.50  ", "1214.00  "}));
  EXPECT_EQ(list()->firstChild()->text(1), "1345.50");
  LegacyListViewItem* const next = list()->getFirstSelectedItem();
  ASSERT_NE(next, added);
  EXPECT_EQ(next->text(0), "New Expense");
  EXPECT_EQ(next->parent(), added->parent());
  EXPECT_TRUE(panel->mAddingExpense);
  EXPECT_EQ(editedColumn(), 0);
  xcptref<SmartObject> const travel = budgetOf(shown)->getChildWithName("Travel");
  // Flight, Taxi and the freshly started line. Inn is not counted, since it sits in Hotels and
  // only direct children are included.
  EXPECT_EQ(travel->getNumChildrenOfType(BudgetInfo::GetType()), 3u);

  // Escape on the name of a new line takes it away, from the list and the budget.
  type(QString(), Qt::Key_Escape);
  EXPECT_EQ(rowNamed(list(), "New Expense"), nullptr);
  EXPECT_EQ(travel->getNumChildrenOfType(BudgetInfo::GetType()), 2u);

  // A click on another row ends the run.
  select("Taxi");
  // Set by hand after Taxi is selected, so that it is the move to Misc which has to clear the
  // flag.
  panel->mAddingExpense = true;
  select("Misc");
  EXPECT_FALSE(panel->mAddingExpense);
}

TEST_F(ProjectDetailsBudgetTest, AClickOpensAnAmountWithoutItsBlanks)
{
  show(budgeted());
  select("Flight");
  LegacyListViewItem* const flight = rowNamed(list(), "Flight");
  // The slot is called directly with the column to open, so the test does not depend on where the
  // cell lies on screen.
  panel->BudgetListMouseButtonClicked(Qt::LeftButton, flight, QPoint(), 2);
  EXPECT_EQ(editedColumn(), 2);
  EXPECT_EQ(editor()->text(), "125.50");
  // Changing an amount of a line that is no new one changes the subtotals up to the root.
  type(QStringLiteral("25.5"));
  EXPECT_EQ(flight->text(2), "25.50    ");
  EXPECT_EQ(flight->text(3), "74.50    ");
  // The actual cost dropped by 100, from 125.50 to 25.50, and the root follows from 132.50 to
  // 32.50 through Travel.
  EXPECT_EQ(list()->firstChild()->text(2), "32.50");
  EXPECT_EQ(editedColumn(), -1) << "only a run goes on to a next line";
  // A folder row opens nothing on a click.
  select("Travel");
  panel->BudgetListMouseButtonClicked(Qt::LeftButton, rowNamed(list(), "Travel"), QPoint(), 1);
  EXPECT_EQ(editedColumn(), -1);
}

TEST_F(ProjectDetailsBudgetTest, FolderNamesAreCheckedAndARenameKeepsWhatIsBeneath)
{
  xcptref<WorkflowProject> const shown = budgeted();
  show(shown);
  select("Expenses");
  panel->mBudgetNewFolder->click();
  LegacyListViewItem* const made = list()->getFirstSelectedItem();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->text(0), "New Folder");
  EXPECT_EQ(list()->firstChild()->firstChild(), made) << "folders come first";
  EXPECT_EQ(editedColumn(), 0);
  // Cancelling keeps the folder under its first name.
  type(QString(), Qt::Key_Escape);
  EXPECT_NE(budgetOf(shown)->getChildWithName("New Folder"), nullptr);
  EXPECT_EQ(made->text(0), "New Folder");

  // One refused name, the box it must bring up and the text, trimmed, that the reopened editor
  // must hold.
  struct Refusal
  {
    char const* name;
    char const* box;
    char const* reopenedWith;
  };
  // A sibling's name is refused with the old name back.
  Refusal const refusals[] = {
    {"New Folder", "Invalid Folder Name / You must enter a valid expense name", "New Folder"},
    {" ", "Invalid Folder Name / You must enter a valid expense name", ""},
    {"Travel", "Invalid Folder Name / There is already a folder with this same name.", "New Folder"},
  };
  for (Refusal const& each : refusals) {
    SCOPED_TRACE(each.name);
    boxes.clear();
    made->startRename(0);
    type(QString::fromUtf8(each.name));
    EXPECT_EQ(boxes, std::vector<std::string>{each.box});
    // Fatal, because the next line reads from the editor without a null check.
    ASSERT_EQ(editedColumn(), 0);
    EXPECT_EQ(editor()->text().trimmed(), QString::fromUtf8(each.reopenedWith));
    // Closes the reopened editor so that the next case starts its own rename from a closed cell.
    type(QString(), Qt::Key_Escape);
  }
  EXPECT_NE(budgetOf(shown)->getChildWithName("New Folder"), nullptr);

  // Its own name changes nothing; a new one keeps everything beneath.
  LegacyListViewItem* const travel = rowNamed(list(), "Travel");
  travel->startRename(0);
  type(QStringLiteral("Travel"));
  // The pointer comparison shows that the row itself survived, so giving a folder its own name
  // does not replace it.
  EXPECT_EQ(rowNamed(list(), "Travel"), travel);
  travel->startRename(0);
  type(QStringLiteral(" Trips "));
  EXPECT_EQ(budgetOf(shown)->getChildWithName("Travel"), nullptr);
  xcptref<SmartObject> const trips = budgetOf(shown)->getChildWithName("Trips");
  ASSERT_NE(trips, nullptr);
  // The "~" separates the steps of a path, so this reaches the Inn line through Hotels and proves
  // that the nested content moved along with the folder.
  EXPECT_NE(trips->getChildWithName("Hotels~20260101"), nullptr);
  // The renamed folder now stands before New Folder, which was the first child until then. Expense
  // lines still come after the folders.
  EXPECT_EQ(texts(list()), (QStringList{"Expenses", "Trips", "Hotels", "Inn", "Flight", "New Folder", "Misc"}));
  EXPECT_EQ(cells(rowNamed(list(), "Trips")), (std::vector<std::string>{"Trips", "110.00  ", "130.50  ", "-20.50  "}));
}

TEST_F(ProjectDetailsBudgetTest, DeleteAsksAndRebuildsTheListWithoutSelection)
{
  xcptref<WorkflowProject> const shown = budgeted();
  show(shown);
  // The root row cannot be deleted, nor asked about.
  select("Expenses");
  // Calls the list directly, since the Delete command is disabled for the root row and a click on
  // it would prove nothing.
  panel->mBudgetList->deleteSelectedBudgetItem(shown->getBudget());
  EXPECT_TRUE(boxes.empty());
  select("Travel");
  answerIndex = 1;
  panel->mBudgetDelete->click();
  EXPECT_EQ(boxes, std::vector<std::string>{
                     "Delete Item  / Are you sure you want to delete this item and all of its contents?"});
  EXPECT_NE(rowNamed(list(), "Travel"), nullptr);
  answerIndex = 0;
  panel->mBudgetDelete->click();
  EXPECT_EQ(rowNamed(list(), "Travel"), nullptr);
  EXPECT_EQ(rowNamed(list(), "Inn"), nullptr);
  EXPECT_EQ(budgetOf(shown)->getChildWithName("Travel"), nullptr);
  EXPECT_EQ(list()->getFirstSelectedItem(), nullptr);
  // Only Misc is left, so the root's totals shrink to its 1.00 and 2.00.
  EXPECT_EQ(cells(list()->firstChild()), (std::vector<std::string>{"Expenses", "1.00", "2.00", "-1.00"}));
}

TEST_F(ProjectDetailsBudgetTest, TheCommandsFollowTheRowKindAndTheRights)
{
  // A rights value and a selected row, null for none, with the state each of the three commands
  // must then have.
  struct Case
  {
    unsigned char rights;
    char const* row;
    bool folder, expense, remove;
  };
  // With rights 0 the row decides: the root and folders take new children, an expense line does
  // not, and the root alone of these rows cannot be deleted. The other rights values are tried on
  // Travel, where all three commands would otherwise be on, so any that is off is due to the
  // rights.
  Case const cases[] = {
    {0, nullptr, false, false, false}, {0, "Expenses", true, true, false}, {0, "Travel", true, true, true},
    {0, "Flight", false, false, true}, {2, "Travel", false, false, false}, {5, "Travel", false, false, false},
    {6, "Travel", false, false, false}, {7, "Travel", false, false, false}, {8, "Travel", false, false, false},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::to_string(each.rights) + " " + (each.row ? each.row : "none"));
    show(budgeted(), each.rights);
    // Opening a project selects the root, so without this the case with no row would be tested
    // with the root selected.
    list()->clearSelection();
    if (each.row)
      select(each.row);
    panel->enableBudgetWidgets();
    EXPECT_EQ(panel->mBudgetNewFolder->isEnabled(), each.folder);
    EXPECT_EQ(panel->mBudgetNewExpense->isEnabled(), each.expense);
    EXPECT_EQ(panel->mBudgetDelete->isEnabled(), each.remove);
    EXPECT_EQ(panel->mBudgetNewFolderAction->isEnabled(), each.folder);
    EXPECT_EQ(panel->mBudgetNewExpenseAction->isEnabled(), each.expense);
    EXPECT_EQ(panel->mBudgetDeleteAction->isEnabled(), each.remove);
  }

  // Read only: a click opens nothing, and an edit that ends anyway is not kept.
  xcptref<WorkflowProject> const shown = budgeted();
  show(shown, 2);
  select("Flight");
  LegacyListViewItem* const flight = rowNamed(list(), "Flight");
  panel->BudgetListMouseButtonClicked(Qt::LeftButton, flight, QPoint(), 1);
  EXPECT_EQ(editedColumn(), -1);
  // Opens the cell past the slot that just refused it, to check that the end of the edit is
  // guarded as well. The typed 7 must reach neither the row nor the stored line, which both stay
  // at 100.
  flight->startRename(1);
  type(QStringLiteral("7"));
  EXPECT_EQ(rowNamed(list(), "Flight")->text(1), "100.00    ");
  EXPECT_DOUBLE_EQ(xcptref<BudgetInfo>(budgetOf(shown)->getChildWithName("Travel~20260102"))->getEstimatedCost(), 100);

  // The context menu holds the three commands, in order; its keys stay with the budget list.
  show(budgeted(), 0);
  panel->BudgetListContextMenuRequested(nullptr, panel->mapToGlobal(QPoint(40, 40)), 0);
  // The request returns while the menu is still there, so it can be found among the panel's
  // children and has to be closed by the test.
  auto* const menu = panel->findChild<QMenu*>(QStringLiteral("BudgetTaskListMenu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0], panel->mBudgetNewFolderAction);
  EXPECT_EQ(menu->actions()[1]->objectName(), "new expense");
  EXPECT_EQ(menu->actions()[2]->shortcut(), QKeySequence(QKeySequence::Delete));
  EXPECT_EQ(menu->actions()[2]->shortcutContext(), Qt::WidgetWithChildrenShortcut);
  menu->close();
  // Disabled for syncing, the commands are off too.
  panel->disableAll();
  EXPECT_FALSE(panel->mBudgetNewFolderAction->isEnabled());
  EXPECT_FALSE(panel->mBudgetActive);
}

} // namespace
