// The assignee panel on jo's office: its form, the five kinds of assignee both ways, the refusals
// of an incomplete choice, the panel without a project, and the member without a resource cache,
// who chooses among the project's members as the workflow centre sends them.
#include "workflow/inbox/tests/InboxWindowsTestSupport.h"

#include "workflow/inbox/TaskAssignmentPanel.h"

#include "demoservice/DemoService.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/TestFolder.h"

#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The body of the service's answer to a GET of the address (path and query) on 127.0.0.1; empty
// when there is none.
std::string answerOf(unsigned short port, std::string const& address)
{
  // A failed connection gives the same empty string as an answer without a header end, so a caller
  // cannot tell the two apart.
  int const connection = plainconnection::connectTo(port);
  if (connection < 0)
    return std::string();
  // "Connection: close" has the server end the connection after its answer. The read loop below
  // relies on that: it reads to the end of the stream and never looks at a content length.
  std::string const request =
    "GET " + address + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nConnection: close\r\n\r\n";
  std::string answer;
  // A request that went out only in part is not waited on; the answer then stays empty and so does
  // the result.
  if (::write(connection, request.data(), request.size()) == ssize_t(request.size())) {
    char block[4096];
    // Both the end of the stream (0) and a read error (-1) end the loop, and what arrived before
    // is kept.
    for (ssize_t got = 0; (got = ::read(connection, block, sizeof block)) > 0;)
      answer.append(block, size_t(got));
  }
  ::close(connection);
  // The first blank line ends the headers, and the 4 skips its "\r\n\r\n": "HTTP/1.1 200 OK\r\nA:
  // b\r\n\r\nxyz" gives "xyz". The status line is dropped with the headers, so an error's body is
  // returned like any other.
  size_t const body = answer.find("\r\n\r\n");
  return body == std::string::npos ? std::string() : answer.substr(body + 4);
}

// A window that counts the events it is posted.
class OwnerWindow : public QWidget
{
public:
  bool event(QEvent* e) override
  {
    // Qt's own events, such as show and paint, lie below QEvent::User. Leaving them out lets a
    // test compare the whole list with exactly the events it expects.
    if (e->type() >= QEvent::User)
      types.push_back(int(e->type()));
    // Counted or not, the event still gets its normal handling.
    return QWidget::event(e);
  }
  // In order of arrival and not cleared between steps, so a comparison covers everything posted
  // since the fixture was made.
  std::vector<int> types;
};

// Each test gets its panels from panel() and hands the model objects it makes or receives to
// kept() or madeObjects, which TearDown() shatters. The panels are locals of the test, so they are
// gone before the owner window and the objects are.
class TaskAssignmentPanelTest : public InboxWindowsTest
{
protected:
  void TearDown() override
  {
    {
      // The inner block closes this transaction before the references are dropped and before the
      // base fixture, which the session comes from, is torn down.
      SmartTransaction breaking(session);
      // An entry may be null, since kept() records whatever getAssignedInfo() returned.
      for (xcptref<SmartObject> const& made : madeObjects)
        if (made)
          modify(made)->shatter();
    }
    madeObjects.clear();
    InboxWindowsTest::TearDown();
  }

  xcptref<WorkflowProject> project(char const* name)
  {
    // Creating the object and setting its names share one transaction, which ends on return. The
    // name "1001" is the same number that panel() passes on as text.
    SmartTransaction making(session);
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setName("1001");
    modify(made)->setProjectName(name);
    madeObjects.push_back(xcptref<SmartObject>(made));
    return made;
  }

  // Each call with a project makes a new one, so two panels in a test do not share a project
  // object. Without a project only the object is missing: the address and the number "1001" are
  // passed all the same.
  std::unique_ptr<TaskAssignmentPanel> panel(QRadioButton* outside = nullptr, bool withProject = true)
  {
    // The null second argument is the parent widget, which leaves the unique_ptr as the panel's
    // sole owner.
    return std::make_unique<TaskAssignmentPanel>(&owner, nullptr, inbox(),
                                                 withProject ? project("Audit") : xcptref<WorkflowProject>(), true,
                                                 "Projects~Audit", "c1", outside, "1001");
  }

  // Returns its argument, so it can be wrapped around a call inside an expectation and the object
  // is still shattered at the end.
  xcptref<Assignee> kept(xcptref<Assignee> const& assignee)
  {
    madeObjects.push_back(xcptref<SmartObject>(assignee));
    return assignee;
  }

  static void choose(QComboBox* box, char const* text)
  {
    // findText() gives -1 for a missing entry. The assertion then leaves only this helper; the
    // calling test goes on with the old selection, so its later failures may be consequences of
    // this one.
    int const index = box->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    box->setCurrentIndex(index);
    // Qt sends textActivated only when the user picks an entry, not from setCurrentIndex(). It is
    // emitted by hand so that the panel reacts as it does to a real choice, for example by
    // refilling the group picker.
    emit box->textActivated(box->currentText());
  }

  static QStringList entries(QComboBox* box)
  {
    // Entries are kept in the order shown, so comparisons with this list also check the sorting.
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
      all << box->itemText(i);
    return all;
  }

  // Which choice is on: "group", "indiv", "other", "any", "" when none, "+" joined when several.
  static std::string checked(TaskAssignmentPanel& p)
  {
    // All four choices are asked instead of stopping at the first, so two left on together show up
    // as "group+indiv" and fail the comparison.
    std::string on;
    auto add = [&](bool is, char const* name) {
      if (is)
        on += (on.empty() ? "" : "+") + std::string(name);
    };
    add(p.isGroupChecked(), "group");
    add(p.isIndivChecked(), "indiv");
    add(p.isOtherChecked(), "other");
    add(p.isAnyContactChecked(), "any");
    return on;
  }

  // The stored values of an assignee.
  static std::string valuesOf(xcptref<Assignee> const& assignee)
  {
    // The type comes first, then the values in the fixed order of the keys below, as in
    // "GroupAssignee Group=Filing Department=Tax". Missing and empty values are both left out,
    // which is how an office-wide group shows that it has no department.
    std::string text = assignee->getType();
    for (char const* key : {GroupAssignee::kGroup, GroupAssignee::kDepartment, IndividualAssignee::kIndividual,
                            AnyContactAssignee::kContactID, AnyContactAssignee::kContactName}) {
      XString const value = assignee->getXString(key, "");
      if (!value.isEmpty())
        text += std::string(" ") + key + "=" + value.getConst();
    }
    return text;
  }

  // As the task windows show it: as tall as its rows, as wide as a dialog's column.
  static void showEmbedded(TaskAssignmentPanel& p)
  {
    p.resize(420, p.sizeHint().height());
    p.show();
  }

  // Outlives the panels that are given its address, as those are locals of the test bodies.
  OwnerWindow owner;
  std::vector<xcptref<SmartObject>> madeObjects;
};

// Checks the bare form, without inbox or project: its texts, its start state and its size before
// any panel logic is added.
TEST_F(TaskAssignmentPanelTest, TheFormStartsOnGroupWithEmptyPickers)
{
  TaskAssignmentPanelBase form;
  // Without a name the form is called after its class; a name that is given replaces that.
  EXPECT_EQ(form.objectName(), "TaskAssignmentPanelBase");
  EXPECT_EQ(TaskAssignmentPanelBase(nullptr, "mine").objectName(), "mine");
  EXPECT_EQ(form.windowTitle(), "Task Assignment Panel");
  EXPECT_TRUE(form.mGroupCheck->isChecked());
  // With TabFocus the button is reached by the keyboard, while a mouse click does not move the
  // focus to it.
  EXPECT_EQ(form.mGroupCheck->focusPolicy(), Qt::TabFocus);
  for (QRadioButton* other : {form.mIndivCheck, form.mOtherCheck, form.mAnyContactCheck})
    EXPECT_FALSE(other->isChecked());
  for (QComboBox* box : {form.mDeptSelect, form.mGroupSelect, form.mIndivSelect})
    EXPECT_EQ(box->count(), 0);
  EXPECT_EQ(form.mOtherButton->text(), "Select");
  EXPECT_EQ(form.mAnyContactButton->text(), "Select");
  EXPECT_EQ(form.mUpdateTaskStatusDepartmentText->text(), "Department/\nOffice-Wide Group");
  // expandedTo() takes the larger value in each direction, so the check also holds where wide
  // fonts push the minimum above 873 by 498.
  EXPECT_EQ(form.size(), QSize(873, 498).expandedTo(form.minimumSizeHint()));
  // The form's own slots leave the choice alone.
  form.mIndivCheck->click();
  // Both buttons stay on, because nothing in the bare form excludes one by the other. That
  // exclusion comes with TaskAssignmentPanel.
  EXPECT_TRUE(form.mGroupCheck->isChecked());
  EXPECT_TRUE(form.mIndivCheck->isChecked()) << "in no button group";
}

// Each case goes full circle: a choice is made in one panel, read as an assignee, loaded into a
// second panel and read again. The stored values must be equal both times.
TEST_F(TaskAssignmentPanelTest, TheFiveKindsOfAssigneeAreMadeAndShownAgain)
{
  {
    // The pickers as the resource cache and the project templates give them.
    auto const p = panel();
    // The entry for the office-wide groups follows the departments, so index 0 is a real
    // department as long as there is one.
    EXPECT_EQ(entries(p->mDeptSelect), (QStringList{"Estates", "Tax", "All Office-Wide Groups"}));
    EXPECT_EQ(p->mDeptSelect->currentIndex(), 0) << "no department seen before";
    EXPECT_EQ(entries(p->mGroupSelect), (QStringList{"Probate"}));
    EXPECT_EQ(entries(p->mIndivSelect), (QStringList{"Park, Dee"}));
    // Choosing a department refills both dependent pickers: "Probate" gives way to Tax's two
    // groups, and one member to three.
    choose(p->mDeptSelect, "Tax");
    EXPECT_EQ(entries(p->mGroupSelect), (QStringList{"Audit", "Filing"}));
    EXPECT_EQ(entries(p->mIndivSelect).size(), 3);
    choose(p->mDeptSelect, "All Office-Wide Groups");
    EXPECT_EQ(entries(p->mGroupSelect), (QStringList{"Everyone", "Partners"}));
    EXPECT_EQ(entries(p->mIndivSelect).size(), 3) << entries(p->mIndivSelect).join(";").toStdString();
  }

  // Two fields may be left out. An empty stored means the expected text is worked out during the
  // run, and a null shownAgain means the member pickers of both panels are compared instead.
  struct Case
  {
    char const* name;
    // The lambdas below that call choose() reach the fixture's helper, not this field of the same
    // name.
    std::function<void(TaskAssignmentPanel&)> choose;
    std::string stored;
    std::string checkedAgain;
    std::function<void(TaskAssignmentPanel&)> shownAgain;
  };
  xcptref<ContactSummary> ann;
  {
    SmartTransaction making(session);
    ann = new ContactSummary();
    modify(ann)->setValue(ContactSummary::kContactID, "c77");
    modify(ann)->setValue(ContactSummary::kFirstName, "Ann");
    modify(ann)->setValue(ContactSummary::kLastName, "Archer");
  }
  // Has the shape that onContactSelected() takes: one child for each chosen contact, named by the
  // contact's ID and holding its summary.
  xcptref<SmartObject> selection;
  {
    SmartTransaction making(session);
    selection = new SmartObject();
    modify(selection)->addChild("c77", xcptref<SmartObject>(ann));
    madeObjects.push_back(selection);
  }
  std::vector<Case> const cases = {
    {"group of a department",
     [](TaskAssignmentPanel& p) {
       // The department must be chosen first. "Filing" enters the group picker only through the
       // refill for Tax, and choose() would not find it before.
       choose(p.mDeptSelect, "Tax");
       choose(p.mGroupSelect, "Filing");
       p.mGroupCheck->click();
     },
     "GroupAssignee Group=Filing Department=Tax", "group",
     [](TaskAssignmentPanel& p) {
       EXPECT_EQ(p.mDeptSelect->currentText(), "Tax");
       EXPECT_EQ(p.mGroupSelect->currentText(), "Filing");
     }},
    {"office-wide group",
     [](TaskAssignmentPanel& p) {
       // This entry is no department, so the assignee is stored with a group alone.
       choose(p.mDeptSelect, "All Office-Wide Groups");
       choose(p.mGroupSelect, "Partners");
       p.mGroupCheck->click();
     },
     "GroupAssignee Group=Partners", "group",
     [](TaskAssignmentPanel& p) {
       EXPECT_EQ(p.mDeptSelect->currentText(), "All Office-Wide Groups");
       EXPECT_EQ(p.mGroupSelect->currentText(), "Partners");
     }},
    {"member",
     [](TaskAssignmentPanel& p) {
       choose(p.mDeptSelect, "Tax");
       p.mIndivCheck->click();
       // The second row is taken whoever stands there, so the expected member is worked out later
       // from the shown name. The temporary bytes behind the pointer live until choose() returns.
       choose(p.mIndivSelect, p.mIndivSelect->itemText(1).toUtf8().constData());
     },
     "", "indiv", nullptr},
    {"related contact",
     [](TaskAssignmentPanel& p) {
       p.mOtherCheck->click();
       // The button's text itself carries the choice. The parentheses are turned into number signs
       // for storing, "(Smith)" to "#Smith#", and back again on loading.
       p.mOtherButton->setText("(Smith)");
     },
     "IndividualAssignee Individual=#Smith#", "other",
     [](TaskAssignmentPanel& p) { EXPECT_EQ(p.mOtherButton->text(), "(Smith)"); }},
    {"any contact",
     [&](TaskAssignmentPanel& p) {
       p.mAnyContactCheck->click();
       // Called directly, as if the contact selector had answered. The first and last name of the
       // summary are joined to "Ann Archer" for the button and for the stored name.
       p.onContactSelected(selection);
     },
     "AnyContactAssignee ContactID=c77 ContactName=Ann Archer", "any",
     [](TaskAssignmentPanel& p) { EXPECT_EQ(p.mAnyContactButton->text(), "Ann Archer"); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new panel for each case keeps radio buttons and button texts of the case before from
    // reaching this one.
    auto const p = panel();
    c.choose(*p);
    EXPECT_TRUE(p->verifyAssignment());
    xcptref<Assignee> const made = kept(p->getAssignedInfo());
    std::string stored = c.stored;
    if (stored.empty()) {
      // The member is stored by member name, not by the shown name.
      QString const shown = p->mIndivSelect->currentText();
      stored = "IndividualAssignee Individual=" + std::string(shown.contains("Lee") ? "bob"
                                                             : shown.contains("Moss") ? "cal"
                                                                                      : "jo");
    }
    EXPECT_EQ(valuesOf(made), stored);
    // The assignee comes back without a parent, so whoever asked for it must link it or shatter
    // it; here kept() sees to that.
    EXPECT_TRUE(made->getParent(1).isNull()) << "not linked";
    showEmbedded(*p);
    std::string shot = std::string("TaskAssignmentPanel-") + c.name;
    // The case name becomes part of a file name, as in
    // "TaskAssignmentPanel-group-of-a-department".
    std::replace(shot.begin(), shot.end(), ' ', '-');
    saveScreenshot(*p, shot);

    auto const again = panel();
    again->loadAssignedInfo(made);
    EXPECT_EQ(checked(*again), c.checkedAgain);
    if (c.shownAgain)
      c.shownAgain(*again);
    else
      EXPECT_EQ(again->mIndivSelect->currentText(), p->mIndivSelect->currentText());
    // The second panel's assignee is recorded for shattering as well. Values are compared, not
    // object identity.
    EXPECT_EQ(valuesOf(kept(again->getAssignedInfo())), stored) << "the same assignee again";
  }
}

TEST_F(TaskAssignmentPanelTest, TheDepartmentSeenLastIsSelectedAndGivesAMembersDepartment)
{
  // Must come before panel(), because the panel picks its first department while it is being made.
  VedureraZeraruv::SaveDepartment(session, "jo", "Tax", true);
  auto const p = panel();
  EXPECT_EQ(p->mDeptSelect->currentText(), "Tax");
  EXPECT_EQ(entries(p->mGroupSelect), (QStringList{"Audit", "Filing"}));
  // A member shown again selects the first department that has him, else the one seen last.
  xcptref<Assignee> dee;
  xcptref<Assignee> stranger;
  {
    SmartTransaction making(session);
    dee = kept(xcptref<Assignee>(new IndividualAssignee("dee")));
    stranger = kept(xcptref<Assignee>(new IndividualAssignee("zoe")));
  }
  // Dee belongs to Estates, so loading her moves the picker away from Tax although Tax was seen
  // last.
  p->loadAssignedInfo(dee);
  EXPECT_EQ(p->mDeptSelect->currentText(), "Estates");
  EXPECT_EQ(p->mIndivSelect->currentText(), "Park, Dee");
  // No department has "zoe", so the picker goes back to Tax and does not stay on Estates. Showing
  // Dee therefore did not count as seeing Estates.
  p->loadAssignedInfo(stranger);
  EXPECT_EQ(p->mDeptSelect->currentText(), "Tax");
  EXPECT_EQ(checked(*p), "indiv");
}

TEST_F(TaskAssignmentPanelTest, IncompleteChoicesAreRefusedWithTheirTexts)
{
  auto const p = panel();
  EXPECT_TRUE(p->verifyAssignment()) << "a group is not checked";
  struct Case
  {
    QRadioButton* choice;
    QPushButton* button;
    char const* text;
    char const* refusal;
  };
  // A null text stands for the button's start text, meaning that nothing has been chosen yet.
  std::vector<Case> const cases = {
    {p->mOtherCheck, p->mOtherButton, nullptr,
     "You must select a related contact, if choosing to transfer to an 'Other' assignee."},
    {p->mOtherCheck, p->mOtherButton, "(AssignedTo)", "You cannot assign a task to the 'Assigned To' selection."},
    {p->mAnyContactCheck, p->mAnyContactButton, nullptr,
     "You must select a contact, if choosing to assign to an 'Any Contact' assignee."},
  };
  for (Case const& c : cases) {
    // The messages shown so far are cleared, so the comparison below proves that this case raised
    // exactly one.
    asked.clear();
    c.choice->click();
    // One panel serves all cases, so the text is set each time; otherwise "(AssignedTo)" would
    // still be on its button after that case.
    c.button->setText(c.text ? QString::fromUtf8(c.text) : QString::fromLatin1(TaskAssignmentPanel::kNoContactSelected));
    EXPECT_FALSE(p->verifyAssignment()) << c.refusal;
    EXPECT_THAT(asked, ElementsAre(std::string("Invalid Assignment: ") + c.refusal));
  }
  asked.clear();
  p->mOtherCheck->click();
  // A text in parentheses is not refused as such: "(Assigner)" passes where "(AssignedTo)" does
  // not, and no message appears.
  p->mOtherButton->setText("(Assigner)");
  EXPECT_TRUE(p->verifyAssignment());
  EXPECT_TRUE(asked.empty());
}

TEST_F(TaskAssignmentPanelTest, EveryChoiceUnchecksTheOthersAndTheOutsideButton)
{
  // Declared before the panel, so it is destroyed after the panel that holds its address.
  QRadioButton outside;
  auto const p = panel(&outside);
  EXPECT_TRUE(p->mGroupSelect->isEnabled());
  EXPECT_FALSE(p->mIndivSelect->isEnabled());
  struct Case
  {
    QRadioButton* radio;
    char const* on;
    QWidget* picker;
  };
  // Group comes last because a new panel starts with it on. By then another choice has turned it
  // off, and the click has a real change to make.
  for (Case const& c : std::vector<Case>{{p->mIndivCheck, "indiv", p->mIndivSelect},
                                         {p->mOtherCheck, "other", p->mOtherButton},
                                         {p->mAnyContactCheck, "any", p->mAnyContactButton},
                                         {p->mGroupCheck, "group", p->mGroupSelect}}) {
    // Switched on again in each round, since the choice before has turned it off.
    outside.setChecked(true);
    c.radio->click();
    EXPECT_EQ(checked(*p), c.on);
    EXPECT_FALSE(outside.isChecked()) << c.on;
    // Exactly one picker may be enabled, the one belonging to the choice. The casts give the list
    // a single element type.
    for (QWidget* picker : {static_cast<QWidget*>(p->mGroupSelect), static_cast<QWidget*>(p->mIndivSelect),
                            static_cast<QWidget*>(p->mOtherButton), static_cast<QWidget*>(p->mAnyContactButton)})
      EXPECT_EQ(picker->isEnabled(), picker == c.picker) << c.on;
  }
  // This constructor takes the project's number without a project object, and here it makes a
  // panel that is disabled from the start.
  TaskAssignmentPanel disabled(nullptr, nullptr, inbox(), "1001", false, true, nullptr);
  EXPECT_FALSE(disabled.isEnabled());
}

TEST_F(TaskAssignmentPanelTest, TabGoesThroughThePickersBetweenTheHoldersFields)
{
  // The holder owns both fields and the panel through Qt's parent link, so nothing is deleted by
  // hand.
  QWidget holder;
  auto* const before = new QLineEdit(&holder);
  auto* const p = new TaskAssignmentPanel(&owner, &holder, inbox(), project("Audit"), true, "Projects~Audit", "c1",
                                          nullptr, "1001");
  auto* const after = new QLineEdit(&holder);
  // Called once all three exist under the same holder, as Qt links the tab order only between
  // widgets of one window.
  p->arrangeTabOrder(nullptr, before, after);
  std::vector<std::string> chain;
  QWidget* at = before;
  // Ten steps are the nine fields of the panel and then the field after it.
  for (int step = 0; step < 10; ++step) {
    at = at->nextInFocusChain();
    // Qt's focus chain runs through labels and containers too. Those without a focus policy are
    // skipped, as the Tab key skips them.
    while (at->focusPolicy() == Qt::NoFocus && at != after)
      at = at->nextInFocusChain();
    chain.push_back(at == after ? "after" : at->objectName().toStdString());
  }
  EXPECT_THAT(chain, ElementsAre("mDeptSelect", "mGroupCheck", "mGroupSelect", "mIndivCheck", "mIndivSelect",
                                 "mOtherCheck", "mOtherButton", "mAnyContactCheck", "mAnyContactButton", "after"));
}

TEST_F(TaskAssignmentPanelTest, NobodyAndUnknownKindsShowTheIndividualChoice)
{
  auto const p = panel();
  p->loadAssignedInfo(xcptref<Assignee>());
  EXPECT_EQ(checked(*p), "indiv");
  // Moves the choice to group, so that "indiv" below must come from loading and cannot be left
  // over from the null assignee.
  p->mGroupCheck->click();
  xcptref<Assignee> sameAs;
  {
    SmartTransaction making(session);
    sameAs = kept(xcptref<Assignee>(new SameAsAssignee(2)));
  }
  p->loadAssignedInfo(sameAs);
  EXPECT_EQ(checked(*p), "indiv");
  EXPECT_EQ(p->mOtherButton->text(), TaskAssignmentPanel::kNoContactSelected);

  // A department or group that is no longer offered leaves the pickers where they are.
  xcptref<Assignee> gone;
  {
    SmartTransaction making(session);
    gone = kept(xcptref<Assignee>(new GroupAssignee("Closed", "Probate")));
  }
  // Gives the picker a known place to stay. "Closed" matches no entry, so Estates must still stand
  // after loading, while the group choice is switched on all the same.
  choose(p->mDeptSelect, "Estates");
  p->loadAssignedInfo(gone);
  EXPECT_EQ(checked(*p), "group");
  EXPECT_EQ(p->mDeptSelect->currentText(), "Estates");
}

TEST_F(TaskAssignmentPanelTest, APanelWithoutProjectHasNoRelatedContactChoice)
{
  auto const p = panel(nullptr, false);
  p->show();
  // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
  EXPECT_TRUE(p->mOtherCheck->isHidden());
  EXPECT_TRUE(p->mOtherButton->isHidden());
  EXPECT_FALSE(p->mAnyContactCheck->isHidden());
  // The slot is called directly because the hidden button cannot be pressed. It has a check of its
  // own and answers with a message.
  p->otherButtonClicked();
  EXPECT_THAT(asked, ElementsAre("Invalid Project: You cannot choose a contact, because this action's "
                                      "associated project is invalid."));
  saveScreenshot(*p, "TaskAssignmentPanel-no-project");
}

TEST_F(TaskAssignmentPanelTest, TheAnyContactButtonAsksTheContactSelector)
{
  // Static state, matched by Destroy() at the end of the test.
  RuzizorEdezivu::InitializePrimary(session, "jo");
  auto const p = panel();
  p->mAnyContactCheck->click();
  xcptref<SmartObject> selection;
  {
    SmartTransaction making(session);
    selection = new SmartObject();
    xcptref<ContactSummary> const cy(new ContactSummary());
    modify(cy)->setValue(ContactSummary::kContactID, "303");
    modify(cy)->setValue(ContactSummary::kFirstName, "Cy");
    modify(cy)->setValue(ContactSummary::kLastName, "Jones");
    modify(selection)->addChild("303", xcptref<SmartObject>(cy));
    madeObjects.push_back(selection);
  }
  bool single = false;
  // Must be set before the click: the selector is modal, so click() returns only after the dialog
  // has been answered.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const selector = dynamic_cast<ContactSelectorDlg*>(&dialog);
    // A failure here leaves only the lambda, and single then stays false, so the check after the
    // click fails too.
    ASSERT_NE(selector, nullptr);
    single = selector->findChild<LegacyListView*>()->selectionMode() == LegacyListView::Single;
    // Stands for the user's choice; accept() then closes the dialog and lets click() return.
    emit selector->contactSelected(selection);
    dialog.accept();
  });
  p->mAnyContactButton->click();
  EXPECT_TRUE(single);
  EXPECT_EQ(p->mAnyContactButton->text(), "Cy Jones");
  EXPECT_EQ(valuesOf(kept(p->getAssignedInfo())), "AnyContactAssignee ContactID=303 ContactName=Cy Jones");

  // An empty selection chooses nobody.
  xcptref<SmartObject> empty;
  {
    SmartTransaction making(session);
    empty = new SmartObject();
    madeObjects.push_back(empty);
  }
  // Neither a selection without children nor a null reference clears the earlier choice.
  p->onContactSelected(empty);
  p->onContactSelected(xcptref<SmartObject>());
  EXPECT_EQ(p->mAnyContactButton->text(), "Cy Jones");
  RuzizorEdezivu::Destroy();
}

// Without a resource cache the panel asks the workflow centre for the project's members while it
// is being made, and fills its picker when the answer arrives. The tests therefore set the answer
// first, make the panel next and then run events.
class ProjectMembersTest : public TaskAssignmentPanelTest
{
protected:
  void SetUp() override
  {
    TaskAssignmentPanelTest::SetUp();
    // A member of no firm's resource centre.
    ResourceCache::DestroyPrimary();
  }

  std::string members(std::vector<std::pair<char const*, char const*>> const& list)
  {
    return exportOf([&] {
      xcptref<SmartObject> const root(new SmartObject());
      for (auto const& [member, shown] : list) {
        // A member with a shown name is a named value under the root. One with a null name becomes
        // an empty child, so only the member name is left to show.
        if (shown)
          modify(root)->setValue(member, shown);
        else
          modify(root)->addChild(member, xcptref<SmartObject>(new SmartObject()));
      }
      return root;
    });
  }
};

TEST_F(ProjectMembersTest, OnlyTheProjectsMembersAreOfferedSortedByShownName)
{
  // In the order of member names this would be amy, kim, zed. The order by shown names differs, so
  // the test can tell which one is used.
  std::string const answer = members({{"zed", "Adams, Zed"}, {"amy", "Young, Amy"}, {"kim", nullptr}});
  answerCentre("getResourcesForProject", [answer](ServiceStandIn::Request const&) { return Answer::text(answer); });
  auto const p = panel();
  EXPECT_EQ(checked(*p), "indiv");
  for (QWidget* hidden : std::initializer_list<QWidget*>{p->mUpdateTaskStatusDepartmentText, p->mDeptSelect,
                                                         p->mGroupCheck, p->mGroupSelect, p->mOtherCheck,
                                                         p->mOtherButton, p->mAnyContactCheck, p->mAnyContactButton})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  // No events have run since the panel was made, so the answer cannot have been taken in yet.
  EXPECT_EQ(p->mIndivSelect->count(), 0) << "until the centre answers";
  ASSERT_TRUE(runEventsUntil([&] { return p->mIndivSelect->count() == 3; }));
  EXPECT_EQ(entries(p->mIndivSelect), (QStringList{"Adams, Zed", "Young, Amy", "kim"}));
  EXPECT_THAT(centreFunctions("getResourcesForProject"), ElementsAre("1001"));
  // Waited for separately, because the owner's event is posted and may arrive after the picker is
  // full.
  ASSERT_TRUE(runEventsUntil([&] { return !owner.types.empty(); }));
  EXPECT_THAT(owner.types, ElementsAre(TaskAssignmentPanel::kMembersLoadedEvent));
  showEmbedded(*p);
  saveScreenshot(*p, "TaskAssignmentPanel-project-members");

  choose(p->mIndivSelect, "Young, Amy");
  xcptref<Assignee> const amy = kept(p->getAssignedInfo());
  EXPECT_EQ(valuesOf(amy), "IndividualAssignee Individual=amy");
  auto const again = panel();
  // The second panel sends its own request. Loading waits for that answer, so the entry to select
  // is already there.
  ASSERT_TRUE(runEventsUntil([&] { return again->mIndivSelect->count() == 3; }));
  again->loadAssignedInfo(amy);
  EXPECT_EQ(again->mIndivSelect->currentText(), "Young, Amy");
}

TEST_F(ProjectMembersTest, AnEmptyOrFailedAnswerLeavesThePickerEmpty)
{
  std::string const none = members({});
  answerCentre("getResourcesForProject", [none](ServiceStandIn::Request const&) { return Answer::text(none); });
  {
    auto const p = panel();
    // An empty answer leaves the count at 0, as it was before, so only the owner's event shows
    // that the answer has been handled.
    ASSERT_TRUE(runEventsUntil([&] { return !owner.types.empty(); }));
    EXPECT_EQ(p->mIndivSelect->count(), 0);
  }
  // A failure is told in words, under a caption naming what failed, not as the bare status.
  answerCentre("getResourcesForProject",
               [](ServiceStandIn::Request const&) { return Answer::text("404 Not Found", "404 Not Found"); });
  auto const p = panel();
  // Here the message is what shows that the failed answer has arrived.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(asked, ElementsAre("Project Members Not Fetched: The project's members could not be fetched: 404 Not Found"));
  EXPECT_EQ(p->mIndivSelect->count(), 0);
}

// The demonstration service answers its project's members: the panel for its project "Lowell trust"
// offers those its tasks are assigned to, as the service sends them (passed on to the service on
// 127.0.0.1 in its member's name).
TEST_F(ProjectMembersTest, TheDemonstrationServicesProjectOffersItsMembers)
{
  // Port 0 lets the system choose a free port, which is why the real one is asked for afterwards.
  DemoService demo(0, TestFolder::make("demo") + "/service-state.db");
  unsigned short const port = demo.port();
  session.attach();
  // Only the name format and the project number are taken over from the panel's request. The
  // service sees the demonstration member's login, and answerOf() returns the bare body, which is
  // handed on as the centre's answer.
  answerCentre("getResourcesForProject", [port](ServiceStandIn::Request const& request) {
    return Answer::text(answerOf(port, "/serverComm?expert=DadavediVurara&nameFormat=" + plainconnection::urlSafe(request.param("nameFormat")) +
                                         "&function=getResourcesForProject&id=" + request.param("id") +
                                         "&login=" + DemoService::kDemoMember +
                                         "&password=" + plainconnection::urlSafe(DemoService::MdemoPassword)));
  });
  // No project object is given, so the number "1202" alone decides whose members are fetched.
  TaskAssignmentPanel shown(&owner, nullptr, inbox(), xcptref<WorkflowProject>(), true, "Projects~Lowell trust", "c1",
                            nullptr, "1202");
  ASSERT_TRUE(runEventsUntil([&] { return shown.mIndivSelect->count() == 3; })) << shown.mIndivSelect->count();
  EXPECT_EQ(entries(shown.mIndivSelect), (QStringList{"Baker, Bob", "Lund, Lee", "Member, Demo"}));
  // A failed fetch would have left its message here.
  EXPECT_THAT(asked, IsEmpty());
  showEmbedded(shown);
  saveScreenshot(shown, "TaskAssignmentPanel-demonstration-project-members");
}

TEST_F(ProjectMembersTest, APanelThatGoesWithdrawsItsRequest)
{
  answerCentre("getResourcesForProject", [this](ServiceStandIn::Request const&) {
    return Answer::text(members({{"bea", "Bell, Bea"}}));
  });
  // Offline, the first panel's request stays waiting. The panel is destroyed before the connection
  // returns, so a request that was not withdrawn would go out then and be counted below.
  Outbox::Get().setInternetConnection(false);
  panel().reset();
  Outbox::Get().setInternetConnection(true);
  auto const p = panel();
  // The owner hears of the loaded members through an event posted once the picker is filled.
  ASSERT_TRUE(runEventsUntil([&] { return p->mIndivSelect->count() == 1 && !owner.types.empty(); }));
  EXPECT_EQ(p->mIndivSelect->itemText(0), "Bell, Bea");
  EXPECT_EQ(centreFunctions("getResourcesForProject").size(), 1u) << "the first panel's request was withdrawn";
  EXPECT_THAT(owner.types, ElementsAre(TaskAssignmentPanel::kMembersLoadedEvent));
}

} // namespace
