// The project list over jo's workflow inbox: the project tree as the workflow centre's bundles
// bring it into a real Marlobase2, cell texts and sort keys, the open map, selection by
// identifier, dragging projects onto another project, and the padlock marks with their tool tip
// from jo's padlocks and compiled rights.
#include "workflow/projects/tests/SalesProjectsTestSupport.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtObjectFinder.h"
#include "documents/window/DigitalFileToolTip.h"
#include "documents/window/PadlockListView.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "session/MemberProfile.h"
#include "tests/support/ScopedLocale.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflow/projects/ProjectListToolTip.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectListViewItem.h"
#include "workflow/projects/ProjectsPanelBase.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The panel's form, built without a name, taking the drop events as the Projects panel does:
// it deletes their identifiers.
class DropReceiver : public ProjectsPanelBase
{
public:
  // One entry for each drop event received, in order of arrival; within an entry the target
  // project comes first and the dragged ones follow.
  std::vector<std::vector<std::string>> drops;

protected:
  // The event carries its list as an untyped pointer, so the type check must come before the
  // casts. The receiver owns that list: the unique_ptr frees it on return, after namesOf has made
  // strings of it. Other events go on to the form.
  bool event(QEvent* e) override
  {
    if (e->type() != QEvent::Type(ProjectListView::kDropEvent))
      return ProjectsPanelBase::event(e);
    std::unique_ptr<XStringList> const ids(static_cast<XStringList*>(static_cast<LegacyCustomEvent*>(e)->data()));
    drops.push_back(BundleMasters::namesOf(*ids));
    return true;
  }
};

class ProjectListTest : public SalesProjectsTest
{
protected:
  // The base fixture is set up first, then the padlocks are defined, and only then is the office
  // started and the inbox created for jo. The list comes last, empty; each test puts its own
  // projects and fills it.
  void SetUp() override
  {
    SalesProjectsTest::SetUp();
    // 1 red and 2 blue, jo holding read and edit on 1 and read on 2; 3 uncoloured with every
    // right; 4 green, on which jo holds no rights at all.
    usePadlocks(
      [] {
        xcptref<SmartObject> const root(new SmartObject());
        AddPadlock(root, 1, "Staff", "c1", "red");
        AddPadlock(root, 2, "Partners", "c1", "blue");
        AddPadlock(root, 3, "Plain <b>&</b>", "c1");
        AddPadlock(root, 4, "Elsewhere", "c1", "green");
        return root;
      },
      {{1, DigitalFolderRights::kRead | DigitalFolderRights::kEdit},
       {2, DigitalFolderRights::kRead},
       {3, 0x7f}});
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // padlock office.
    ASSERT_TRUE(startPadlockOffice());
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
    VedureraZeraruv::SaveDepartment(session, "jo", "Sales", true);
    // The columns are added in the order that the tests count on: 0 name, 1 security, 2 due date,
    // 3 percentage, 4 primary contact.
    list = std::make_unique<ProjectListView>(&panel, "mProjectList");
    for (char const* title : {"Project Name", "Security", "Due Date", "Percent Complete", "Primary Contact"})
      list->addColumn(QString::fromLatin1(title));
    list->setSelectionMode(LegacyListView::Extended);
    list->setRootIsDecorated(true);
  }

  // Takes things down in the reverse of their building. The list goes while the inbox that filled
  // it still exists, and objects waiting on deleteLater are destroyed by an explicit call because
  // no event loop is running. The base fixture comes last.
  void TearDown() override
  {
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Outbox::Destroy();
    VedureraZeraruvInbox::Destroy();
    SalesProjectsTest::TearDown();
  }

  // Null both for an identifier without a row and for an item of another class, so tests that are
  // not sure of the row check it first.
  ProjectListViewItem* row(char const* id) { return dynamic_cast<ProjectListViewItem*>(list->getItemWithID(id)); }

  // Walks the rows from top to bottom through the tree, so the text of a sub-project follows
  // directly after that of its parent.
  std::vector<std::string> column(int index)
  {
    std::vector<std::string> texts;
    for (LegacyListViewItem* each = list->firstChild(); each; each = each->itemBelow())
      texts.push_back(each->text(index).toStdString());
    return texts;
  }

  // The date is a number such as 20371231, and the time is set to 12:00:00. The summary stores the
  // UTC value of that moment, not the digits.
  static void dueOn(xcptref<SmartObject> const& summary, uint32_t yyyymmdd)
  {
    PTime due;
    due.setDateTime(yyyymmdd, 120000);
    modify(summary)->setValue(ProjectSummary::kDueDate, int64_t(due.getUTC()));
  }

  // The returned function captures the pointers, not the text, so the names passed in must live
  // until it is called. String literals do.
  static Fill primary(char const* first, char const* last)
  {
    return [=](xcptref<SmartObject> const& summary) {
      modify(summary)->setValue(ProjectSummary::kPrimaryFirstName, first);
      modify(summary)->setValue(ProjectSummary::kPrimaryLastName, last);
    };
  }

  // Shown and painted twice: columns grow to the widest text painted.
  void showPainted()
  {
    list->resize(640, 240);
    list->show();
    list->grab();
    QCoreApplication::processEvents();
  }

  // A row without a picture gives a null image, which can be compared or tested without a check
  // for a null pointer at each use.
  static QImage imageOf(QPixmap const* pixmap) { return pixmap ? pixmap->toImage() : QImage(); }

  // Declared before the list, which is its child widget, so the list is destroyed first. A deleted
  // child removes itself from its parent, so the panel does not delete it again.
  QWidget panel;
  std::unique_ptr<ProjectListView> list;
};

TEST_F(ProjectListTest, TheListShowsTheInboxTreeWithItsTextsAndSortsDatesAndPercentagesByTheirKeys)
{
  // The four projects differ in what they leave out: 5 has no date or contact, 8 is perpetual with
  // a placeholder contact, and 12 has nothing but an error status.
  put(3, 0, "Audit", [](xcptref<SmartObject> const& s) {
    dueOn(s, 20371231);
    modify(s)->setValue(ProjectSummary::kPercentComplete, 12.5);
    primary("Bob", "Lee")(s);
  });
  put(5, 3, "Zoë's filing", [](xcptref<SmartObject> const& s) {
    modify(s)->setValue(ProjectSummary::kPercentComplete, 100.0);
    modify(s)->setValue(ProjectSummary::kStatus, int32_t(ProjectSummary::kStateSuspended));
  });
  put(8, 0, "Payroll", [](xcptref<SmartObject> const& s) {
    dueOn(s, 20400105);
    modify(s)->setValue(ProjectSummary::kPercentComplete, 5.0);
    // The perpetual mark is a bit combined with the state, so an active project can be perpetual
    // at the same time.
    modify(s)->setValue(ProjectSummary::kStatus,
                        int32_t(ProjectSummary::kStateActive | ProjectSummary::kPerpetualBit));
    primary("Ann", "DefaultContact")(s);
  });
  put(12, 0, "Taxes", [](xcptref<SmartObject> const& s) {
    modify(s)->setValue(ProjectSummary::kStatus, int32_t(ProjectSummary::kStateWithError));
  });
  deliver(4);

  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);
  ASSERT_NE(row("5"), nullptr);
  EXPECT_EQ(row("5")->parent(), row("3")) << "a sub-project under its parent";
  EXPECT_EQ(column(0), (std::vector<std::string>{"Audit", "Zoë's filing", "Payroll", "Taxes"}));
  EXPECT_EQ(column(1), (std::vector<std::string>{"", "", "", ""}));
  // "Payroll" has 5 percent stored but shows "--" because it is perpetual. "Taxes" has no
  // percentage at all and shows "0.00".
  EXPECT_EQ(column(3), (std::vector<std::string>{"12.50", "100.00", "--", "0.00"}));
  EXPECT_EQ(column(4), (std::vector<std::string>{"Lee, Bob", "none", "none", "none"}));
  std::vector<std::string> const due = column(2);
  EXPECT_EQ(due[1], "none");
  // The expected text is made by PTime itself, so the check holds in whichever time format is in
  // force.
  EXPECT_EQ(due[0], PTime::FromString("12/31/37 12:00 PM").toString().getConst());
  EXPECT_EQ(list->columnKey(0), "ProjectName");
  EXPECT_EQ(list->columnKey(3), "PercentComplete");
  EXPECT_EQ(list->columnKey(4), "PrimaryContact");
  EXPECT_TRUE(list->columnAlignment(3) & Qt::AlignRight);

  // State icons.
  auto icon = [](char const* name) { return QtMIMEfactory::GetPixmap(QString::fromLatin1(name)).toImage(); };
  EXPECT_EQ(imageOf(row("3")->pixmap(0)), icon("project.png"));
  EXPECT_EQ(imageOf(row("5")->pixmap(0)), icon("suspendedProject.png"));
  EXPECT_EQ(imageOf(row("8")->pixmap(0)), icon("projectPerpetual.png"));
  EXPECT_EQ(imageOf(row("12")->pixmap(0)), icon("projectWithError.png"));
  EXPECT_TRUE(ProjectListView::DoesProjectHaveCriticalError(row("12")->getObjectRef()));
  EXPECT_FALSE(ProjectListView::DoesProjectHaveCriticalError(row("8")->getObjectRef()));

  // Ascending: 2037, 2040, then the two without a date; the perpetual project sorts by its 5.
  list->setSorting(2, true);
  list->sort();
  // Sorting keeps a sub-project below its parent. "Zoë's filing" has no date, yet it stays under
  // "Audit" and ahead of "Payroll", which is due in 2040.
  EXPECT_EQ(column(0), (std::vector<std::string>{"Audit", "Zoë's filing", "Payroll", "Taxes"}));
  list->setSorting(3, true);
  list->sort();
  // The top rows go by their keys 000.00, 005.00 and 012.50. "Zoë's filing" with 100.00 is last
  // because its parent is.
  EXPECT_EQ(column(0), (std::vector<std::string>{"Taxes", "Payroll", "Audit", "Zoë's filing"}));
  // Keys are padded to three digits before the point because they are compared as text: "5.00"
  // would sort after "12.50", while "005.00" sorts before "012.50".
  EXPECT_EQ(row("12")->key(3, true), "000.00");
  EXPECT_EQ(row("8")->key(3, true), "005.00");
  EXPECT_EQ(row("3")->key(3, true), "012.50");
  EXPECT_EQ(row("5")->key(3, true), "100.00");
  // Year, month, day, hour, minute and second, each at full width, so that text order is also time
  // order.
  EXPECT_EQ(row("3")->key(2, true), "20371231120000");
  EXPECT_GT(row("12")->key(2, true), row("8")->key(2, true)) << "no date sorts after 2040 too";
  EXPECT_EQ(row("3")->key(0, true), "Audit") << "other columns sort by their text";
  showPainted();
  saveScreenshot(*list, "filled");

  // Refilled, the tree is the inbox's again, and the row of a changed summary changes.
  put(3, 0, "Audit 2");
  // Still 4: project 3 was put again under its own identifier, so the number of distinct projects
  // has not changed.
  deliver(4);
  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);
  EXPECT_EQ(row("3")->text(0), "Audit 2");
  EXPECT_EQ(ProjectListView::GetProjectIcon(row("5")->getObjectRef()).toImage(), icon("suspendedProject.png"));
}

TEST_F(ProjectListTest, OddSummariesGivePlainRows)
{
  SmartTransaction making(session);
  // Letters where a percentage belongs, no status and no name fields at all.
  xcptref<SmartObject> const odd(new SmartObject());
  modify(odd)->setValue(ProjectSummary::kPercentComplete, "lots");
  // Text that is not a number counts as zero instead of failing the row.
  EXPECT_EQ(list->getValue(odd, "PercentComplete", inbox(), nullptr), "0.00");
  EXPECT_EQ(list->getValue(odd, "DueDate", inbox(), nullptr), "none");
  // The list has no "Status" column, but getValue takes a key rather than a column index and
  // answers with an empty text.
  EXPECT_EQ(list->getValue(odd, "Status", inbox(), nullptr), "");
  EXPECT_EQ(list->getValue(odd, "PrimaryContact", inbox(), nullptr), "none");
  EXPECT_EQ(ProjectListView::GetProjectIcon(odd).toImage(), QtMIMEfactory::GetPixmap("project.png").toImage());
  // Values are held between 0 and 999.99 so that each key keeps its six characters. One more digit
  // would break the text order.
  EXPECT_EQ(ProjectListViewItem::PercentKey(-3), "000.00");
  // Every ordered comparison with NaN is false, so a range check alone does not necessarily catch
  // it; it has to end at the lowest key as well.
  EXPECT_EQ(ProjectListViewItem::PercentKey(std::nan("")), "000.00");
  EXPECT_EQ(ProjectListViewItem::PercentKey(5000), "999.99");
  PTime unset;
  unset.setToTime0();
  // Fourteen nines, as long as a real date key and greater than any of them, put projects without
  // a date at the end of an ascending sort.
  EXPECT_EQ(ProjectListViewItem::DueDateKey(unset), "99999999999999");
}

// The keys are compared as text: under the member's locale (a decimal comma in German) too, they
// keep the one form in which text order is value order.
TEST(ProjectListViewItemKeys, PercentKeysHaveTheirFormUnderEveryLocale)
{
  // PercentKey needs no list or session, so this test runs without the fixture.
  struct Case
  {
    double percent;
    char const* key;
  };
  for (char const* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    // Lives for one turn of the loop, so each locale is given up before the next is tried.
    ScopedLocale const locale(name);
    if (!locale.isAvailable())
      GTEST_SKIP() << "this machine has no " << name << " locale";
    // 99.999 is rounded to two decimals before it is padded and so becomes 100.00. 999.99 is the
    // highest value that passes unchanged.
    for (Case const& c : {Case{0, "000.00"}, Case{5, "005.00"}, Case{12.5, "012.50"}, Case{99.999, "100.00"},
                          Case{999.99, "999.99"}, Case{-3, "000.00"}})
      EXPECT_EQ(ProjectListViewItem::PercentKey(c.percent), c.key) << name << ": " << c.percent;
  }
}

TEST_F(ProjectListTest, ProjectsSharingADateOrAPercentageShowTheirOwnAndARefillTakesANewTimeFormat)
{
  struct Project
  {
    uint32_t id;
    uint32_t parent;
    uint32_t due; // yyyymmdd at noon, 0 for none
    double percent;
  };
  // Projects 3 and 5 share both date and percentage, 8 and 20 share a date, and 12 and 20 share a
  // percentage. A text or key carried over wrongly from one row to another would show up here.
  std::vector<Project> const projects{
    {3, 0, 20371231, 12.5}, {5, 3, 20371231, 12.5}, {8, 0, 20400105, 12.5}, {12, 0, 0, 5.0}, {20, 0, 20400105, 5.0}};
  // The fill takes its own copy of the project, so it does not depend on the loop variable.
  for (Project const& each : projects)
    put(each.id, each.parent, "Project", [each](xcptref<SmartObject> const& s) {
      if (each.due)
        dueOn(s, each.due);
      modify(s)->setValue(ProjectSummary::kPercentComplete, each.percent);
    });
  deliver(uint32_t(projects.size()));

  // Works out the expected texts at the moment of the call, with the time format then in force, so
  // the same check serves before and after the change of format. The ASSERT inside leaves only
  // this lambda, not the test.
  auto expectShown = [&](char const* format) {
    for (Project const& each : projects) {
      ProjectListViewItem* const shown = row(std::to_string(each.id).c_str());
      ASSERT_NE(shown, nullptr);
      PTime due;
      due.setDateTime(each.due, 120000);
      std::string const dueText = each.due ? due.toString().getConst() : "none";
      XString percent;
      percent.fromFloat(each.percent, 2);
      EXPECT_EQ(shown->text(2).toStdString(), dueText) << each.id << " in " << format;
      EXPECT_EQ(shown->text(3).toStdString(), percent.getConst()) << each.id;
      // The key is expected to come from the date itself and not from its shown text, so it is the
      // same under both formats.
      EXPECT_EQ(shown->key(2, true), each.due ? ProjectListViewItem::DueDateKey(due) : "99999999999999") << each.id;
      EXPECT_EQ(shown->key(3, true), ProjectListViewItem::PercentKey(each.percent)) << each.id;
    }
  };
  // The format is a static member shared by the whole program, so a copy is kept to put back at
  // the end.
  XString const savedFormat = PTime::MtimeFormat;
  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);
  expectShown(savedFormat.getConst());
  PTime::MtimeFormat = "%Y-%m-%d %H:%M";
  // Nothing in the inbox has changed since the first fill. Only the format has, and the refill
  // must still write new texts.
  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);
  expectShown("%Y-%m-%d %H:%M");
  // A fixed text as well, because expectShown builds its expected dates with the same PTime code
  // that the list may use.
  EXPECT_EQ(row("3")->text(2), "2037-12-31 12:00");
  PTime::MtimeFormat = savedFormat;
}

TEST_F(ProjectListTest, PrimaryContactsFollowTheNameFormatAndTheDefaultContactIsNone)
{
  // Each name between # signs is replaced by that field, and a separator left at the end is
  // dropped: "#LastName#, #FirstName#" without a first name gives "Lee". The initial is a whole
  // character, even where UTF-8 needs two bytes, as for "Ł". "DefaultContact" anywhere in the
  // first or last name gives "none".
  struct Case
  {
    char const* format;
    char const* first;
    char const* last;
    char const* shown;
  };
  for (Case const& each : std::vector<Case>{
         {"#LastName#, #FirstName#", "", "Lee", "Lee"},
         {"#LastName#, #FirstName#", "Bob", "Lee", "Lee, Bob"},
         {"#FirstName# #LastInitial#.", "Bob", "Łee", "Bob Ł."},
         {"#NickName# (#VeskmemberName#)", "Bob", "Lee", "Bobby (blee)"},
         {"#FirstName#, ", "Bob", "", "Bob"},
         {"#LastName#", "", "", "none"},
         {"#LastName#", "x DefaultContact", "Lee", "none"},
         {"#LastName#", "Bob", "TheDefaultContact", "none"},
       }) {
    SmartTransaction making(session);
    xcptref<SmartObject> const summary(new ProjectSummary());
    primary(each.first, each.last)(summary);
    modify(summary)->setValue(ProjectSummary::kPrimaryNickName, "Bobby");
    modify(summary)->setValue(ProjectSummary::kPrimaryVeskMember, "blee");
    XString format(each.format);
    EXPECT_EQ(ProjectListView::GetFormattedName(inbox(), summary, "PrimaryContact", &format), each.shown)
      << each.format << " " << each.first << " " << each.last;
  }
  // Without a format, the member's.
  SmartTransaction making(session);
  xcptref<SmartObject> const summary(new ProjectSummary());
  primary("Bob", "Lee")(summary);
  EXPECT_EQ(ProjectListView::GetFormattedName(inbox(), summary, "PrimaryContact", nullptr), "Lee, Bob");
}

TEST_F(ProjectListTest, TheOpenMapClosesRowsWhoseValueIsAnythingButOne)
{
  // Each parent gets a child with the next number, eight projects in all, because a row without
  // children would have nothing to open or close.
  for (uint32_t parent : {3u, 8u, 12u, 20u}) {
    put(parent, 0, "Parent");
    put(parent + 1, parent, "Child");
  }
  deliver(8);
  XString2XStringMap open(127);
  // The map goes from project identifier to a text: "1" is open and "0" is closed. Project 20 is
  // left out to try a missing entry.
  open.setAt("3", "1");
  open.setAt("8", "0");
  open.setAt("12", "");
  ProjectListView::CopyFromToList(inbox(), list.get(), &open);
  EXPECT_TRUE(row("3")->isOpen());
  EXPECT_FALSE(row("8")->isOpen());
  EXPECT_TRUE(row("12")->isOpen()) << "an empty value leaves it open";
  EXPECT_TRUE(row("20")->isOpen()) << "no entry leaves it open";
  // The list keeps the map for later fills without one.
  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);
  // This fill was given no map, so the closed row comes from the "0" of the earlier one.
  EXPECT_FALSE(row("8")->isOpen());
  // An update of a row the member has opened since leaves it open.
  row("8")->setOpen(true);
  XStringList changed;
  changed.addLast("8");
  // Unlike a full fill, updateItems does not apply the map again, so the stored "0" does not close
  // the row under the member.
  list->updateItems(changed, inbox().getProjectTreeSummaries(), inbox());
  EXPECT_TRUE(row("8")->isOpen());
}

TEST_F(ProjectListTest, ProjectsAreSelectedByIdentifierWhateverTheirLeadingZeros)
{
  for (uint32_t id : {7u, 12u, 30u})
    put(id, 0, "Project");
  deliver(3);
  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);
  // Selected beforehand and not among the identifiers below, to show that selecting by identifier
  // adds to the selection and does not replace it.
  list->setSelected(row("30"), true);
  XStringList ids;
  // "0012" and "12" name the same row, which must stay selected when it is named twice. "007"
  // finds row 7, and "999" has no row and is passed over.
  for (char const* id : {"0012", "12", "999", "007"})
    ids.addLast(id);
  list->selectProjectsWithIDs(ids);
  XStringList selected;
  list->getSelectedNames(selected);
  std::vector<std::string> names = BundleMasters::namesOf(selected);
  // Sorted as text, which puts "7" after "30", so the check does not depend on the order in which
  // the list reports its selection.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"12", "30", "7"}));
  list->clearSelection();
  list->selectProjectWithID(7);
  // An unknown identifier leaves the selection as it was, so 7 is still the one selected row.
  list->selectProjectWithID(404);
  // The same list object is used again and ends with "7" alone, so getSelectedNames replaces
  // earlier contents instead of adding to them.
  list->getSelectedNames(selected);
  EXPECT_EQ(BundleMasters::namesOf(selected), (std::vector<std::string>{"7"}));
}

TEST_F(ProjectListTest, TheSelectedProjectsOpenInTheirDetailsWindowsAndTheFirstIsFetched)
{
  for (uint32_t id : {7u, 12u, 30u})
    put(id, 0, "Project");
  deliver(3);
  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);
  // An empty selection is not an error: the result is a null pointer. A failed fetch, at the end
  // of this test, throws instead.
  EXPECT_TRUE(ProjectListView::GetProjectFromList(list.get(), inbox()).isNull()) << "nothing selected";

  // A details window is found by its object name, "ProjectDetails:" followed by the project's
  // identifier.
  auto window = [](char const* id) {
    return QtObjectFinder::FindTopLevelWidget(QStringLiteral("ProjectDetails:") + QString::fromLatin1(id));
  };
  list->setSelected(row("7"), true);
  list->setSelected(row("30"), true);
  list->openProjectDetails();
  EXPECT_NE(window("7"), nullptr);
  EXPECT_NE(window("30"), nullptr);
  EXPECT_EQ(window("12"), nullptr);
  // The windows are top-level and do not belong to the list, so the test deletes them before going
  // on.
  for (char const* id : {"7", "30"})
    delete window(id);

  std::string const audit = exportOf([] {
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setProjectName("Audit");
    return xcptref<SmartObject>(made);
  });
  postOffice.service().on("DadavediVurara", "getProject", [&](ServiceStandIn::Request const& request) {
    return ServiceStandIn::Answer::text(request.param("id") == "7" ? audit : std::string("500 Project not found"));
  });
  // Rows 7 and 30 are both still selected. The name "7" below shows that the upper one was asked
  // for.
  xcptref<WorkflowProject> const fetched = ProjectListView::GetProjectFromList(list.get(), inbox());
  ASSERT_FALSE(fetched.isNull());
  EXPECT_EQ(std::string(SmartListView::NameOf(xcptref<SmartObject>(fetched)).getConst()), "7");
  EXPECT_EQ(std::string(fetched->getProjectName().getConst()), "Audit");
  modify(fetched)->shatter();
  list->clearSelection();
  list->setSelected(row("30"), true);
  // Now 30 is the first selected row, and the service's error text must come out as an exception
  // rather than as an empty project.
  EXPECT_THROW(ProjectListView::GetProjectFromList(list.get(), inbox()), XException);
}

TEST_F(ProjectListTest, ProjectsDraggedOntoAnotherGoToThePanelTargetFirst)
{
  put(3, 0, "Audit");
  put(5, 0, "Budget");
  put(8, 0, "Payroll");
  deliver(3);
  DropReceiver receiver;
  // The form's own list is used here instead of the fixture's, so that its drop events go to the
  // receiver.
  ProjectListView* const shown = receiver.mProjectList2;
  ProjectListView::CopyFromToList(inbox(), shown, nullptr);
  // The rows need their place on screen before itemRect can give points for the mouse events.
  receiver.show();
  QCoreApplication::processEvents();
  auto rowOf = [&](char const* id) { return shown->getItemWithID(id); };
  auto at = [&](char const* id) { return shown->itemRect(rowOf(id)).center(); };

  // 3 and 5 selected, a press on 5: both are dragged, and a move past the start distance starts one drag.
  shown->setSelected(rowOf("3"), true);
  shown->setSelected(rowOf("5"), true);
  QTest::mousePress(shown->viewport(), Qt::LeftButton, Qt::NoModifier, at("5"));
  // The press alone fills this static list with the whole selection, before any movement. It is
  // shared by all project lists.
  EXPECT_EQ(BundleMasters::namesOf(ProjectListView::MdraggedProjectIDs), (std::vector<std::string>{"3", "5"}));
  QTest::mouseMove(shown->viewport(), at("5") + QPoint(1, 0));
  EXPECT_EQ(shown->viewport()->findChild<QDrag*>(), nullptr) << "within the start distance";
  // The distance is asked of Qt because it is a platform setting; four pixels more put the move
  // clearly past it.
  QTest::mouseMove(shown->viewport(), at("5") + QPoint(QApplication::startDragDistance() + 4, 0));
  QDrag* const drag = shown->viewport()->findChild<QDrag*>();
  ASSERT_NE(drag, nullptr);
  // The drag data names only the pressed row, as identifier, "~" and name. The other dragged
  // projects travel in the shared list.
  EXPECT_EQ(drag->mimeData()->data("text/uri-list"), "5~Budget\r\n");
  QTest::mouseRelease(shown->viewport(), Qt::LeftButton, Qt::NoModifier, at("5"));
  // Carries out pending deleteLater calls, so that a finished drag does not linger into the drops
  // below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The signal has several overloads; qOverload<>() picks the one without arguments.
  QSignalSpy announced(shown, qOverload<>(&LegacyListView::selectionChanged));
  // Sends enter, move and drop straight to the viewport, in the order in which Qt delivers them,
  // so no real drag has to run. The data names only project 3, yet the drop below brings 3 and 5:
  // the shared list decides what is moved.
  auto dropOn = [&](QPoint point) {
    QMimeData data;
    data.setData("text/uri-list", "3~Audit\r\n");
    QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown->viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    // Cleared after the move, so that the count covers the drop alone.
    announced.clear();
    QDropEvent drop(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown->viewport(), &drop);
    // The list's drop event is posted, not sent. Delivering it here means receiver.drops is up to
    // date when dropOn returns.
    QCoreApplication::sendPostedEvents(&receiver);
  };
  // Project 5 is itself among the dragged ones, so no event reaches the panel, but the selection
  // is still announced once.
  dropOn(at("5"));
  EXPECT_TRUE(receiver.drops.empty()) << "never onto a dragged project";
  EXPECT_EQ(announced.count(), 1);
  dropOn(at("8"));
  ASSERT_EQ(receiver.drops.size(), 1u);
  EXPECT_EQ(receiver.drops[0], (std::vector<std::string>{"8", "3", "5"}));
  EXPECT_EQ(BundleMasters::namesOf(ProjectListView::MdraggedProjectIDs), (std::vector<std::string>{"3", "5"}))
    << "the shared list is left as it was";
  // The target is 30 pixels below the last row, where the viewport has no item.
  QRect const last = shown->itemRect(shown->lastItem());
  dropOn(QPoint(last.center().x(), last.bottom() + 30));
  EXPECT_EQ(receiver.drops.size(), 1u) << "empty space only announces";

  // A dragged project this list does not show stops the drop.
  ProjectListView::MdraggedProjectIDs.addLast("77");
  // The same target took the drop a moment ago. One unknown identifier now refuses all of it, not
  // just the project that is missing.
  dropOn(at("8"));
  EXPECT_EQ(receiver.drops.size(), 1u);
  saveScreenshot(receiver, "after-drops");
}

TEST_F(ProjectListTest, PadlockMarksAndTheirToolTipShowWhatJoHolds)
{
  // The padlocks are given as a text of identifiers separated by commas, and their order matters:
  // "3,1" begins with the uncoloured one.
  put(10, 0, "Red and blue", padlocks("1,2"));
  put(11, 0, "Plain first", padlocks("3,1"));
  put(12, 0, "Uncoloured", padlocks("3"));
  put(13, 0, "Red", padlocks("1"));
  put(14, 0, "None");
  put(15, 0, "Garbage", padlocks("999,x#y"));
  put(16, 0, "Unheld", padlocks("1,4"));
  deliver(7);
  ProjectListView::CopyFromToList(inbox(), list.get(), nullptr);

  auto mark = [&](char const* id) { return imageOf(row(id)->pixmap(1)); };
  EXPECT_EQ(mark("10"), PadlockListView::GetPadlockPixmap(QStringList{"red", "blue"}).toImage());
  QImage const plain = PadlockListView::GetPadlockPixmap(QColor()).toImage();
  // The first padlock of project 11 has no colour, so the mark is plain although the second is
  // red.
  EXPECT_EQ(mark("11"), plain);
  EXPECT_EQ(mark("12"), plain);
  EXPECT_EQ(mark("13"), PadlockListView::GetPadlockPixmap(QColor("red")).toImage());
  EXPECT_TRUE(mark("14").isNull());
  // Neither part of "999,x#y" names a known padlock, but the field is not empty, so the row gets
  // the plain mark rather than none.
  EXPECT_EQ(mark("15"), plain);

  // The test owns the collection and lends it to the tool tip as a bare pointer. It is declared
  // before the tip, so it is destroyed after it.
  std::unique_ptr<CompiledPadlocksCollection> const rights(DFileManager::Get().getCompiledPadlocks());
  ASSERT_NE(rights, nullptr);
  ProjectListToolTip tip(list->viewport(), list.get(), nullptr);
  tip.setCompiledPadlocks(rights.get());
  // The pictures, told by name.
  auto readable = [](QString text) {
    // Each image tag in the tip is replaced by a short name, so the expected texts below can be
    // read and a failure shows which picture was wrong.
    for (auto const& [picture, name] :
         std::vector<std::pair<QPixmap, char const*>>{{PadlockListView::GetRightPixmap(), "[+]"},
                                                      {PadlockListView::GetNoRightPixmap(), "[-]"},
                                                      {PadlockListView::GetPadlockPixmap(QColor("red")), "[red]"},
                                                      {PadlockListView::GetPadlockPixmap(QColor("blue")), "[blue]"},
                                                      {PadlockListView::GetPadlockPixmap(QColor("green")), "[green]"},
                                                      {PadlockListView::GetPadlockPixmap(QColor()), "[plain]"}})
      text.replace(DigitalFileToolTip::ImageTag(picture), QString::fromLatin1(name));
    return text.toStdString();
  };
  // A right is marked as held only if jo has it on each padlock of the project. Padlock 1 gives
  // read and edit and padlock 2 gives read, so only Read remains.
  EXPECT_EQ(readable(tip.tipFor(row("10"))),
            "<PRE>[-]Administrative<br>[-]Visible<br>[+]Read<br>[-]Edit<br>[-]Add<br>[-]Delete<br>"
            "----------------<br>[red]Staff<br>[blue]Partners<br></PRE>");
  // With every right on padlock 3, all six lines are marked as held. The padlock's name contains
  // markup characters, which must be escaped because the tip is rich text.
  EXPECT_EQ(readable(tip.tipFor(row("12"))),
            "<PRE>[+]Administrative<br>[+]Visible<br>[+]Read<br>[+]Edit<br>[+]Add<br>[+]Delete<br>"
            "----------------<br>[plain]Plain &lt;b&gt;&amp;&lt;/b&gt;<br></PRE>");
  // Padlock 1 alone would give read and edit, but jo has no entry for padlock 4, and so no right
  // is held on both.
  EXPECT_EQ(readable(tip.tipFor(row("16"))),
            "<PRE>[-]Administrative<br>[-]Visible<br>[-]Read<br>[-]Edit<br>[-]Add<br>[-]Delete<br>"
            "----------------<br>[red]Staff<br>[green]Elsewhere<br></PRE>")
    << "a padlock without a rights entry shows and grants nothing";
  EXPECT_TRUE(tip.tipFor(row("14")).isEmpty());
  EXPECT_TRUE(tip.tipFor(row("15")).isEmpty()) << "no padlock of these exists";

  // Only over the "Security" column.
  showPainted();
  QRect const rect = list->itemRect(row("10"));
  // Four pixels inside the left edge of column 1, measured in the viewport's coordinates, as
  // maybeTip expects.
  int const security = list->header()->sectionViewportPosition(1) + 4;
  // The cases that must show nothing come first, since a tip that is already visible would make
  // their checks fail. This one is on a row with padlocks but over the name column.
  tip.maybeTip(QPoint(rect.left() + 4, rect.center().y()));
  EXPECT_FALSE(QToolTip::isVisible());
  // The right column, but a row without padlocks: an empty text opens no tip.
  tip.maybeTip(QPoint(security, list->itemRect(row("14")).center().y()));
  EXPECT_FALSE(QToolTip::isVisible());
  tip.maybeTip(QPoint(security, rect.center().y()));
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), tip.tipFor(row("10")));
  saveScreenshot(*list, "padlocks");
  // Qt shows tool tips in a private widget class, so it is looked up among the top-level windows
  // by its class name.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->inherits("QTipLabel") && top->isVisible())
      saveScreenshot(*top, "padlock-tip");
  // The tip is one window for the whole application; hidden here, it does not stay on into the
  // next test.
  QToolTip::hideText();
}

} // namespace
