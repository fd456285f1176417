// The memorized task page offscreen: its form, the ticks, the two collections, removal and the
// records that come in from a stored checklist.
#include "assistants/collaboration/pages/AddMemorizedTask.h"
#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "assistants/collaboration/pages/MemorizedTaskPanel.h"
#include "assistants/collaboration/tests/MemorizedTaskTestSupport.h"
#include "assistants/collaboration/tests/QtWarningsOf.h"
#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/model/WorkflowProject.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/WidgetTestSupport.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

// Gives each test a fresh project and page, and reads the page through its list rows and through
// the two collections it builds. The order of setting up and taking down matters, because the page
// relies on the application, the images and the project.
class MemorizedTaskPage : public testing::Test
{
protected:
  void SetUp() override
  {
    // Qt allows no widget before the application object exists, so this comes first; the images
    // are registered before the page that shows them is built.
    ensureWidgetApplication();
    initEmbeddedImages();
    project = new WorkflowProject();
    page = std::make_unique<MemorizedTaskPanel>(project, "Memorized Task");
    page->resize(628, 369);
  }
  void TearDown() override
  {
    // The answerers are static and outlast the test, while the lambdas put there refer to the
    // fixture or to a test's local variables. Clearing them keeps a later test from calling into
    // objects that are gone.
    ModalQuestion::SetAnswerer({});
    ModalQuestion::SetDialogAnswerer({});
    // The page goes before the project it was built on is dismantled, and the images are released
    // last: the reverse of SetUp.
    page.reset();
    modify(project)->shatter();
    cleanupEmbeddedImages();
  }

  SmartListView& list() const { return *page->taskListView(); }
  // Takes a snapshot of the row pointers from top to bottom. Loading, saving or removing changes
  // the rows, so the tests call this again after such steps instead of keeping an old result.
  std::vector<LegacyListViewItem*> rows() const
  {
    std::vector<LegacyListViewItem*> all;
    for (LegacyListViewItem* row = list().firstChild(); row; row = row->nextSibling())
      all.push_back(row);
    return all;
  }
  std::vector<std::string> shownNames() const
  {
    std::vector<std::string> names;
    for (LegacyListViewItem* row : rows())
      names.push_back(row->text(0).toStdString());
    return names;
  }
  // Walks the rows in the same order as shownNames, so entry n of both belongs to the same row.
  std::vector<bool> ticks() const
  {
    std::vector<bool> ticked;
    for (LegacyListViewItem* row : rows())
      ticked.push_back(MemorizedTaskPanel::IsTicked(row));
    return ticked;
  }
  // Hands the page a new, empty collection and returns it filled. Since nothing is shared between
  // calls, two builds can be compared with each other.
  xcptref<SmartObject> taskCollection() const
  {
    xcptref<SmartObject> const collection(new SmartObject());
    page->buildTaskCollection(collection);
    return collection;
  }
  xcptref<SmartObject> memorizedCollection() const
  {
    xcptref<SmartObject> const collection(new SmartObject());
    page->buildMemorizedTaskCollection(collection);
    return collection;
  }
  // Answers every box with the button of that number and keeps what it asked.
  void answerBoxes(int button)
  {
    // Numbers count the box's buttons from 0; in the removal question 0 is Yes and 1 is No.
    // Installing another answer does not empty asked, so the counts in a test run on across calls
    // of answerBoxes.
    ModalQuestion::SetAnswerer([this, button](ModalQuestion const& question) {
      asked.push_back(question);
      return ModalQuestion::Answer{QMessageBox::NoButton, button, {}};
    });
  }

  // Kept by the fixture because TearDown has to dismantle it after the page is gone.
  xcptref<WorkflowProject> project;
  std::unique_ptr<MemorizedTaskPanel> page;
  std::vector<ModalQuestion> asked;
};

} // namespace

TEST_F(MemorizedTaskPage, TheFormHoldsTheTabTheBoxAndTheFiveButtons)
{
  MemorizedTaskPanelBase form;
  EXPECT_EQ(form.objectName(), "MemorizedTaskPanelBase");
  EXPECT_EQ(MemorizedTaskPanelBase(nullptr, "named").objectName(), "named");
  EXPECT_EQ(form.windowTitle(), "Memorized Task Panel");
  // At least this size and not exactly, because the layout may need more room for the fonts in
  // use.
  EXPECT_GE(form.width(), 628);
  EXPECT_GE(form.height(), 369);
  ASSERT_EQ(form.mTaskListTabWidget->count(), 1);
  EXPECT_EQ(form.mTaskListTabWidget->tabText(0), "Memorized Tasks");
  EXPECT_EQ(form.mTaskListTabWidget->whatsThis(),
            "Click on Create a New Contact if you have not previously entered them in Vesk.");
  EXPECT_EQ(form.mTaskListPlaceholder->title(), "Task List View");
  EXPECT_TRUE(form.mTaskListPlaceholder->whatsThis().startsWith("This is your list of participants. Once you"));
  QString const highlight = "Highlight a name in the list below and click on Remove to remove someone from the list "
                            "of participants.";
  // One expected button. A null icon means that the button must have none; slot is the name that
  // has to appear in the warning when the button is clicked.
  struct Button
  {
    QPushButton* button;
    char const* text;
    QString whatsThis;
    char const* icon;
    char const* slot;
  };
  // The order of the entries is itself checked: the loop expects each button to the right of the
  // one before, so moving an entry makes the test fail.
  std::vector<Button> const buttons{
    {form.mSelectAllButton, "Select All", highlight, nullptr, "onSelectAllButtonClicked"},
    {form.mSelectNoneButton, "Select None", highlight, nullptr, "onSelectNoneButtonClicked"},
    {form.mAddTaskButton, "Add Task", highlight, "newTask.png", "onAddTaskButtonClicked"},
    {form.mEditTaskButton, "Edit Task", QString(), "editTask.png", "onEditTaskButtonClicked"},
    {form.mRemoveTaskButton, "Remove Task", QString(), "delete.png", "onRemoveTaskButtonClicked"},
  };
  // Below any valid position, so a first button at x = 0 still passes.
  int previousX = -1;
  // Shown before the loop because the layout gives the buttons their final positions when the form
  // appears, and the clicks need visible widgets.
  form.show();
  for (Button const& button : buttons) {
    SCOPED_TRACE(button.text);
    EXPECT_EQ(button.button->text(), button.text);
    EXPECT_EQ(button.button->whatsThis(), button.whatsThis);
    EXPECT_EQ(button.button->icon().isNull(), button.icon == nullptr);
    EXPECT_GT(button.button->x(), previousX) << "left to right";
    previousX = button.button->x();
    // Each button reaches its own slot, whose form body only warns.
    QStringList const warnings = warningsOf([&] { QTest::mouseClick(button.button, Qt::LeftButton); });
    // For the first entry the text is "MemorizedTaskPanelBase::onSelectAllButtonClicked(): Not
    // implemented yet". The list must hold exactly this one line, so a button connected twice, or
    // to a second slot, fails too.
    EXPECT_EQ(warnings,
              QStringList{QStringLiteral("MemorizedTaskPanelBase::%1(): Not implemented yet").arg(button.slot)});
  }
  // Checks the free space between the two buttons: with Select None 80 pixels wide, Add Task must
  // start more than 120 pixels to the right of where Select None starts, a gap of over 40.
  EXPECT_GT(form.mAddTaskButton->x() - form.mSelectNoneButton->x(), form.mSelectNoneButton->width() + 40)
    << "a stretch between Select None and Add Task";
  saveScreenshot(form, "form");
}

TEST_F(MemorizedTaskPage, AChecklistLoadsUntickedAndSortedAndTheListNeverHoldsTheGivenRecords)
{
  xcptref<SmartObject> const checklist = checklistOf({"Review file", "Call client", "Send invoice"});
  page->setMemorizedTaskList(checklist);
  // A null checklist after a real one must leave the rows alone; the names checked next are still
  // the three just loaded.
  page->setMemorizedTaskList(nullptr);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Call client", "Review file", "Send invoice"}));
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
  for (LegacyListViewItem* row : rows()) {
    ASSERT_NE(row->pixmap(0), nullptr);
    // Equal cache keys mean that both pixmaps share the same image data, so this compares the
    // picture itself without going through its pixels.
    EXPECT_EQ(row->pixmap(0)->cacheKey(), QtMIMEfactory::GetPixmap("checkbox.png").cacheKey());
  }
  // The page's own slots, in the order of its meta-object.
  std::vector<std::string> slotNames;
  // methodOffset skips what is inherited, so just the page's own methods are listed. The
  // comparison covers names, parameter types and order: adding, renaming or moving a slot means
  // changing this list.
  QMetaObject const& meta = MemorizedTaskPanel::staticMetaObject;
  for (int index = meta.methodOffset(); index < meta.methodCount(); ++index)
    slotNames.push_back(meta.method(index).methodSignature().toStdString());
  EXPECT_EQ(slotNames, (std::vector<std::string>{"onAddTaskButtonClicked()", "onEditTaskButtonClicked()",
                                                 "onRemoveTaskButtonClicked()", "onSelectAllButtonClicked()",
                                                 "onTaskDoubleClicked(LegacyListViewItem*)",
                                                 "onSelectNoneButtonClicked()",
                                                 "updateTaskList(SmartRef,bool)"}));
  EXPECT_EQ(list().columns(), 1);
  EXPECT_EQ(list().columnText(0), "Task Name");
  EXPECT_TRUE(list().allColumnsShowFocus());
  EXPECT_EQ(list().selectionMode(), LegacyListView::Single);

  // The given records stay apart from the rows': dismantling them leaves the list whole.
  modify(checklist)->shatter();
  // Read after the checklist has been dismantled. Rows that shared its records would have lost
  // their tasks by now.
  EXPECT_EQ(taskNamesOf(memorizedCollection()).size(), 3u);
  page->show();
  saveScreenshot(*page, "loaded");
}

TEST_F(MemorizedTaskPage, ChildrenThatAreNoRecordsAreLeftOutWithANote)
{
  // One good record, then three faulty children, each wrong in its own way and each expected to
  // leave its own note in the log. The good one must still load.
  xcptref<SmartObject> const checklist = checklistOf({"Good one"});
  xcptref<SmartObject> const withoutTask(new SmartObject());
  modify(withoutTask)->setValue("TaskName", "No task");
  modify(checklist)->addChild("Task", withoutTask);
  xcptref<SmartObject> const wrongTask(new SmartObject());
  modify(wrongTask)->setValue("TaskName", "Wrong task");
  // A "Task" child is present, but it is a plain SmartObject and no WorkflowTask, so finding the
  // name alone is not enough for the page.
  modify(wrongTask)->addChild("Task", xcptref<SmartObject>(new SmartObject()));
  modify(checklist)->addChild("Task", wrongTask);
  // A plain number among the children, which is no object at all.
  modify(checklist)->setValue("Count", int32_t(3));
  // Set up before the load, since the notes are written during it.
  CapturedLog log;
  page->setMemorizedTaskList(checklist);
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Good one"});
  std::string const text = log.text();
  EXPECT_NE(text.find("has no task"), std::string::npos) << text;
  EXPECT_NE(text.find("no workflow task"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Count\" is no record"), std::string::npos) << text;
  modify(checklist)->shatter();
}

TEST_F(MemorizedTaskPage, TicksDecideTheTaskCollectionWhileTheMemorizedOneHoldsEverything)
{
  PTime due;
  due.setDateTime(20270315, 170000);
  page->setProjectDueDate(due);
  // A stored date of their own: a task without one reads as now, which moves between two reads.
  PTime untouched;
  // 90000 carries no leading zero: C++ would read 090000 as an octal number, in which the digit 9
  // is not allowed.
  untouched.setDateTime(20260110, 90000);
  xcptref<SmartObject> const checklist = checklistOf({"Beta", "Alpha", "Gamma"});
  // The dates are set before the checklist is loaded, because the page takes copies and would not
  // see a later change to these records.
  for (NamedRecord const& child : childrenOf(checklist))
    modify(taskOf(child.record))->setDueDate(untouched, WorkflowTask::kDoNotChange);
  page->setMemorizedTaskList(checklist);

  page->onSelectAllButtonClicked();
  EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true}));
  xcptref<SmartObject> const all = taskCollection();
  std::vector<NamedRecord> const children = childrenOf(all);
  ASSERT_EQ(children.size(), 3u);
  for (NamedRecord const& child : children) {
    EXPECT_EQ(child.name, "Task");
    EXPECT_EQ(taskOf(child.record)->getDueDate(), due);
    EXPECT_FALSE(child.record->getXString("TaskName").isEmpty()) << "the whole record";
  }
  EXPECT_EQ(taskNamesOf(all), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  // Building gives copies: the rows' own tasks keep their dates, and a second build is the same.
  EXPECT_EQ(taskOf(SmartListView::ObjectOf(rows()[0]))->getDueDate(), untouched);
  // If building had written into the rows or used them up, the second build would differ from the
  // first.
  EXPECT_EQ(taskNamesOf(taskCollection()), taskNamesOf(all));
  // Compares the references, not the contents: the child in the collection must be another object
  // than the one behind the row.
  EXPECT_NE(children[0].record, SmartListView::ObjectOf(rows()[0]));

  page->onSelectNoneButtonClicked();
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(childrenOf(taskCollection()).empty());
  // With no tick left the task collection is empty, yet the memorized one still has all three: it
  // does not look at the ticks.
  EXPECT_EQ(taskNamesOf(memorizedCollection()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  for (NamedRecord const& child : childrenOf(memorizedCollection())) {
    EXPECT_EQ(child.name, "Task");
    EXPECT_EQ(taskOf(child.record)->getDueDate(), untouched) << "unticked records keep their dates";
  }

  // A null collection takes nothing and changes no row.
  page->onSelectAllButtonClicked();
  // The rows are ticked again first, so there would be something to add; the date check below then
  // shows that the null collection did not lead to the project's due date being written into a
  // row.
  page->buildTaskCollection(nullptr);
  page->buildMemorizedTaskCollection(nullptr);
  EXPECT_EQ(taskOf(SmartListView::ObjectOf(rows()[0]))->getDueDate(), untouched);
  modify(all)->shatter();
}

TEST_F(MemorizedTaskPage, DoubleClickingARowTogglesItsTick)
{
  page->setMemorizedTaskList(checklistOf({"One", "Two"}));
  // The row positions and the mouse events need a visible, laid out list, hence showing the page
  // and processing the events before the first click.
  page->show();
  QApplication::processEvents();
  LegacyListViewItem* const second = rows()[1];
  // Imitates a user, whose double click starts with a single one. One call must flip the tick
  // exactly once, so the single click may select the row but not tick it. The events go to the
  // viewport because itemRect is given in its coordinates.
  auto doubleClick = [&](LegacyListViewItem* row) {
    QPoint const at = list().itemRect(row).center();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  };
  doubleClick(second);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
  saveScreenshot(*page, "ticked");
  doubleClick(second);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
  doubleClick(second);
  EXPECT_EQ(list().currentItem(), second);
  // Three double clicks in all: on, off, on. The odd number leaves the row ticked, so it is the
  // one task in the collection.
  EXPECT_EQ(taskNamesOf(taskCollection()), std::vector<std::string>{"Two"});
}

TEST_F(MemorizedTaskPage, DocumentLinksReachTheTickedTasksOnlyWithFilesAndTheOption)
{
  char const* const heading = "<BR/>Document(s) provided to complete this task:<BR/>";
  XStringList const twoFiles("/home/m/brief.pdf", "/home/m/plan.odt");
  // One combination of the option and the file list. Just the case with both present has linked
  // set, which shows that neither is enough alone.
  struct Case
  {
    char const* what;
    bool included;
    XStringList files;
    bool linked;
  } const cases[] = {
    {"option and two files", true, twoFiles, true},
    {"option without files", true, XStringList(), false},
    {"files without the option", false, twoFiles, false},
  };
  // Loaded once for all the cases. Links written into the rows instead of the copies would still
  // be there in the later cases, which expect an empty description.
  page->setMemorizedTaskList(checklistOf({"Draft", "Proof"}));
  xcptref<SmartObject> const records = memorizedCollection();
  page->setProjectName("Spring campaign");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    page->setIsDocumentIncluded(c.included);
    page->setFileList(c.files);
    // Clears the tick from the previous case. Without it the toggle below would switch "Draft" off
    // in the second case, and the collection would hold 0 tasks instead of 1.
    page->onSelectNoneButtonClicked();
    // A double click beside the rows comes with a null row. It must tick nothing, or the count of
    // 1 below would not hold.
    page->onTaskDoubleClicked(nullptr);
    list().setCurrentItem(rows()[0]);
    page->onTaskDoubleClicked(rows()[0]);
    std::vector<NamedRecord> const built = childrenOf(taskCollection());
    ASSERT_EQ(built.size(), 1u);
    std::string const description = taskOf(built[0].record)->getDescription().getConst();
    if (c.linked) {
      size_t const at = description.find(heading);
      ASSERT_NE(at, std::string::npos) << description;
      // Cuts off everything up to the end of the heading, so the file names are accepted only
      // after it. The tasks here have no instructions, so the heading is expected at position 0
      // and the part before it is empty.
      std::string const links = description.substr(at + std::strlen(heading));
      EXPECT_NE(links.find("brief.pdf"), std::string::npos) << links;
      EXPECT_NE(links.find("plan.odt"), std::string::npos) << links;
      EXPECT_EQ(description.substr(0, at), "") << "the instructions come first";
    } else {
      EXPECT_EQ(description, "");
    }
  }
  // The list's own records keep their instructions.
  for (NamedRecord const& child : childrenOf(memorizedCollection()))
    EXPECT_EQ(taskOf(child.record)->getDescription(), "");
  modify(records)->shatter();
}

TEST_F(MemorizedTaskPage, RemoveAsksByNameAndTakesTheRowOnlyOnYes)
{
  // The list is still empty, so there is no current row: the page has to show a warning and not
  // the question. The number answered makes no difference to the outcome.
  answerBoxes(1);
  page->onRemoveTaskButtonClicked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Warning:");
  EXPECT_EQ(asked[0].text, "You must select a valid task to remove.");

  page->setMemorizedTaskList(checklistOf({"Review file", "Archive"}));
  // The list is sorted, so row 1 is "Review file" although it was given first.
  list().setCurrentItem(rows()[1]);
  page->onRemoveTaskButtonClicked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].caption, "Delete Task ");
  EXPECT_EQ(asked[1].text, "Are you sure you want to delete the task \"Review file\"?");
  EXPECT_EQ(asked[1].buttonTexts.size(), 2);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Archive", "Review file"})) << "No keeps the row";

  // The same row is still current after No, so the second attempt needs no new selection.
  answerBoxes(0);
  page->onRemoveTaskButtonClicked();
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Archive"});
  // The neighbouring row becomes current after a removal, which lets the next removal run straight
  // on. With the last row gone there is no current row left.
  EXPECT_EQ(list().currentItem(), rows()[0]);
  page->onRemoveTaskButtonClicked();
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(list().currentItem(), nullptr);
  EXPECT_TRUE(childrenOf(memorizedCollection()).empty());
}

TEST_F(MemorizedTaskPage, AnUpdatedRecordComesInAsACopyWithItsTickAndBecomesCurrent)
{
  // "Alpha" goes first by bytes and by any member's collation alike.
  page->setMemorizedTaskList(checklistOf({"Alpha"}));
  // A name beyond ASCII, as the dialog gives it: UTF-8 bytes.
  xcptref<SmartObject> const record = memorizedTask("Überprüfung – 検査", "Prüfen <b>alles</b>");
  // The record is dismantled right after the call, so what the list shows and builds below can
  // only come from the page's own copy.
  page->updateTaskList(record, true);
  modify(record)->shatter();
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Alpha", "Überprüfung – 検査"}));
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
  EXPECT_EQ(list().currentItem(), rows()[1]);
  std::vector<NamedRecord> const built = childrenOf(taskCollection());
  // One task and not two: "Alpha" was loaded without a tick, and the incoming tick belongs to the
  // new row alone.
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(taskOf(built[0].record)->getTaskName(), "Überprüfung – 検査");
  // The description is compared whole, so the markup has to come through unchanged, neither
  // escaped nor stripped.
  EXPECT_EQ(taskOf(built[0].record)->getDescription(), "Prüfen <b>alles</b>");
}

TEST_F(MemorizedTaskPage, AddAndEditGoThroughTheDialogAndKeepTheTick)
{
  // Without a current row Edit only says so.
  answerBoxes(0);
  page->onEditTaskButtonClicked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Warning:");
  EXPECT_EQ(asked[0].text, "You have not selected a task to edit.");

  // Each dialog in turn is given its name (null: cancelled) and saved.
  std::vector<char const*> names;
  // Captures names by reference, so entries assigned later in the test are seen without installing
  // the answerer again.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& shown = static_cast<AddMemorizedTask&>(dialog);
    // Copies the pointer out before erase removes the entry it was read from.
    char const* const name = names.front();
    names.erase(names.begin());
    saveScreenshot(shown, name ? name : "cancelled");
    if (!name) {
      shown.mCancelButton->click();
      return;
    }
    shown.mTaskNameLineEdit->setText(QString::fromUtf8(name));
    shown.mSaveButton->click();
  });
  page->setMemorizedTaskList(checklistOf({"Draft letter"}));

  names = {"Call the bank"};
  page->onAddTaskButtonClicked();
  // The added task goes to its sorted place above "Draft letter", unticked but current.
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Call the bank", "Draft letter"}));
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
  EXPECT_EQ(list().currentItem(), rows()[0]);
  names = {nullptr};
  page->onAddTaskButtonClicked();
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Call the bank", "Draft letter"}));

  // A ticked row edited and saved comes back in its sorted place, ticked and current.
  LegacyListViewItem* const draft = rows()[1];
  // Edit works on the current row, and the added task holds that place until now. The tick is set
  // separately, since making a row current does not tick it.
  list().setCurrentItem(draft);
  page->onTaskDoubleClicked(draft);
  names = {"Write letter"};
  page->onEditTaskButtonClicked();
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Call the bank", "Write letter"}));
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
  // Looked up afresh through rows() and not through draft, as saving an edit may put a new row in
  // the old one's place.
  EXPECT_EQ(list().currentItem(), rows()[1]);
  EXPECT_EQ(taskNamesOf(taskCollection()), std::vector<std::string>{"Write letter"});

  // A cancelled edit leaves the old row.
  names = {nullptr};
  page->onEditTaskButtonClicked();
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Call the bank", "Write letter"}));
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
  // An entry left over would mean that an expected dialog never opened.
  EXPECT_TRUE(names.empty());
}
