// When an action runs: the start times, the "After" and "Every" units with their checks, the date,
// and what a commit stores of them; the types and pages a project and a task offer.
#include "workflow/templates/tests/ActionEditorTestSupport.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using ActionSelectorPanelTimingTest = ActionEditorTest;

// Collects the tab labels in tab order, so a test compares the whole list at once and a missing,
// extra or misplaced page fails alike.
QStringList tabs(QTabWidget* tab)
{
  QStringList texts;
  for (int i = 0; i < tab->count(); ++i)
    texts << tab->tabText(i);
  return texts;
}

// The same for a combo box. The position in the returned list is the index that choose() is given
// in these tests: in the "After" list, entry 3 is "Days".
QStringList entries(QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

// One row of the table below. The rows are brace-initialised by position, so a new or moved field
// means changing each row.
struct EveryCase
{
  // Goes into the trace, since the checks sit in a loop and a failure would not tell its row
  // otherwise.
  char const* name;
  // Picks the entry of mAfterEveryCombo: 1 is "Every", 0 is "After".
  bool every;
  // Serves twice: as the index to choose in the unit box and as the unit number expected in the
  // action. The order of the box is therefore part of what is stored.
  int unit;
  // Text and not a number, so that a row can leave the field empty.
  char const* count;
  // The year of the day the panel takes as today. It decides the length of February: day 29 passes
  // with 2024 and is refused with 2023.
  int year;
  // Empty when the commit passes.
  char const* box;
  // What the action then stores: count, unit and time of day.
  int storedCount;
  // Six digits, hours first, or empty for seconds, minutes and hours, which store no time of day.
  // In the rows that expect a box, this field and the count before it are not read.
  char const* storedTime;
};

// Each row fills in a new panel and commits it. Then either one box with the exact text must have
// appeared, or the action must hold the row's count, unit and time.
TEST_F(ActionSelectorPanelTimingTest, EveryAndAfterCountsAreCheckedByTheirUnit)
{
  QString const hourly = "Invalid Frequency: Due to system performance restrictions, an action cannot be launched more "
                         "often than once every hour.\nIf you're going to use the 'Every' selection, you must enter a "
                         "frequency of an hour or longer.";
  QString const atLeastOne = "Invalid Frequency: The frequency for this action must be at least 1.";
  // The rows sit on the edges: 3599 and 3600 seconds, or 59 and 60 minutes, lie on both sides of
  // one hour. Zero is refused for "Every" with hours, days and business days, but passes for days
  // before the end of the month and for "After". "Every Tuesday" enters 7 and stores -1, because a
  // weekday takes no count.
  EveryCase const cases[] = {
    {"every 3599 seconds", true, 0, "3599", 2024, "hourly", 0, ""},
    {"every 3600 seconds", true, 0, "3600", 2024, "", 3600, ""},
    {"every 59 minutes", true, 1, "59", 2024, "hourly", 0, ""},
    {"every 60 minutes", true, 1, "60", 2024, "", 60, ""},
    {"every 0 hours", true, 2, "0", 2024, "one", 0, ""},
    {"every 5 hours", true, 2, "5", 2024, "", 5, ""},
    {"every 0 days", true, 3, "0", 2024, "one", 0, ""},
    {"every empty count of weeks", true, 4, "", 2024, "one", 0, ""},
    {"every 2 months", true, 5, "2", 2024, "", 2, "093000"},
    {"every 0 business days", true, 27, "0", 2024, "one", 0, ""},
    {"every 0 days before the end of the month", true, 26, "0", 2024, "", 0, "093000"},
    {"every Tuesday", true, 9, "7", 2024, "", -1, "093000"},
    {"every 29 February in a leap year", true, 15, "29", 2024, "", 29, "093000"},
    {"every 29 February in another year", true, 15, "29", 2023, "29 is an invalid numeric entry", 0, ""},
    {"every 30 February", true, 15, "30", 2024, "30 is an invalid numeric entry", 0, ""},
    {"every 31 April", true, 17, "31", 2024, "31 is an invalid numeric entry", 0, ""},
    {"every 30 April", true, 17, "30", 2024, "", 30, "093000"},
    {"every 0 of January", true, 14, "0", 2024, "0 is an invalid numeric entry", 0, ""},
    {"after 0 seconds", false, 0, "0", 2024, "", 0, ""},
    {"after 0 hours", false, 2, "0", 2024, "", 0, ""},
    {"after 0 days", false, 3, "0", 2024, "", 0, "093000"},
    {"after 999999 months", false, 5, "999999", 2024, "", 999999, "093000"},
  };
  for (EveryCase const& each : cases) {
    SCOPED_TRACE(each.name);
    // Set before the panel is built, so that building and committing both see the year of the row.
    // June keeps today out of the months under test: day 29 of February is judged by the year
    // alone.
    setToday(each.year, 6, 3);
    ActionSelectorPanel* const panel = newAction(false, false, Action::kClose);
    panel->mRadioAfterEvery->click();
    // Must come before the unit: switching between "After" and "Every" fills the unit box anew and
    // puts it back on its first entry, so a unit chosen earlier would be lost.
    choose(panel->mAfterEveryCombo, each.every ? 1 : 0);
    // Stops the test if the list has another length, as the indexes of the table would then mean
    // other units. The highest ones used are 27 for "Every" and 5 for "After", the last of each
    // list.
    ASSERT_EQ(panel->mAfterEveryTimeCombo->count(), each.every ? 28 : 6);
    choose(panel->mAfterEveryTimeCombo, each.unit);
    // setText() is not held back by the field's validator, so the checks seen here are those of
    // the commit and not those of typing.
    panel->mAfterEveryEdit->setText(QString::fromLatin1(each.count));
    // 09:30:00 as a number, which has no leading zero; the action stores it as "093000". It is set
    // for each unit, so the rows with an empty stored time also show that a time left in the field
    // is not stored for seconds, minutes or hours.
    panel->mEveryTimeEdit->setHHMMSS(93000);
    bool const committed = panel->commitChanges();
    QStringList const shownBoxes = takeBoxes();
    // A std::string, so that the comparisons below look at the characters; with the bare pointers
    // == would compare addresses.
    std::string const box = each.box;
    if (box.empty()) {
      EXPECT_TRUE(committed);
      EXPECT_TRUE(shownBoxes.isEmpty()) << shownBoxes.join("|").toStdString();
    } else {
      EXPECT_FALSE(committed);
      // An assertion, because the first box is read right after it.
      ASSERT_EQ(shownBoxes.size(), 1);
      // "hourly" and "one" are keys for the two long texts above. Another value is itself the
      // middle of the message: "31 is an invalid numeric entry" gives "Invalid Entry: 31 is an
      // invalid numeric entry for the selected month."
      if (box == "hourly")
        EXPECT_EQ(shownBoxes[0], hourly);
      else if (box == "one")
        EXPECT_EQ(shownBoxes[0], atLeastOne);
      else
        EXPECT_EQ(shownBoxes[0].toStdString(),
                  "Invalid Entry: " + box + " for the selected month.");
      EXPECT_FALSE(panel->getAction()->getParent(1)) << "a refused new action stays unlinked";
      continue;
    }
    xcptref<Action> const action = panel->getAction();
    EXPECT_EQ(action->getStartTime(), each.every ? Action::kEvery : Action::kAfter);
    EXPECT_EQ(action->getActionType(), Action::kClose);
    XString time;
    // No unit has this number (the highest is 27), so a getter that leaves its argument alone
    // fails the check below.
    uint32_t unit = 99;
    if (each.every) {
      // Signed, unlike the count of "After", since a weekday is stored with -1.
      int32_t count = 0;
      action->getEveryValues(count, unit, time);
      EXPECT_EQ(count, each.storedCount);
    } else {
      uint32_t count = 0;
      action->getAfterValues(count, unit, time);
      EXPECT_EQ(int(count), each.storedCount);
    }
    EXPECT_EQ(int(unit), each.unit);
    EXPECT_STREQ(time.getConst(), each.storedTime);
  }
}

// One panel goes through the choices in turn, so each step builds on the state that the last one
// left; a step put in between can change what the later ones find.
TEST_F(ActionSelectorPanelTimingTest, TheCountAndTimeFieldsFollowTheUnit)
{
  ActionSelectorPanel* const panel = newAction(true);
  EXPECT_FALSE(panel->mAfterEveryEdit->isEnabled()) << "until After/Every is chosen";
  panel->mRadioAfterEvery->click();
  EXPECT_FALSE(panel->mRadioImmediately->isChecked());
  EXPECT_TRUE(panel->mAfterEveryEdit->isEnabled());
  EXPECT_FALSE(panel->mEveryTimeEdit->isEnabled()) << "seconds have no time of day";
  EXPECT_EQ(entries(panel->mAfterEveryTimeCombo),
            (QStringList{"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months"}));
  // Days, the first unit with a time of day. It also leaves the box on entry 3, so that the return
  // to entry 0 after the next choice can be seen.
  choose(panel->mAfterEveryTimeCombo, 3);
  EXPECT_TRUE(panel->mEveryTimeEdit->isEnabled());
  choose(panel->mAfterEveryCombo, 1);
  EXPECT_EQ(panel->mAfterEveryTimeCombo->currentIndex(), 0) << "a new list starts at Seconds";
  EXPECT_EQ(panel->mAfterEveryTimeCombo->itemText(8), "Monday");
  EXPECT_EQ(panel->mAfterEveryTimeCombo->itemText(14), "Day of January");
  // The weekdays follow each other from here: 8 is Monday, 9 Tuesday and 10 Wednesday, the numbers
  // that the other tests of this file use too.
  choose(panel->mAfterEveryTimeCombo, 8);
  EXPECT_FALSE(panel->mAfterEveryEdit->isEnabled()) << "a day of the week takes no count";
  EXPECT_TRUE(panel->mEveryTimeEdit->isEnabled());
  // The count takes what a second count needs and no more.
  int position = 0;
  // validate() takes the text and the position by non-const reference, so both have to be
  // variables. Six digits pass, seven do not.
  QString big = "999999";
  EXPECT_EQ(panel->mAfterEveryEdit->validator()->validate(big, position), QValidator::Acceptable);
  QString tooBig = "1000000";
  // Asks for "not acceptable" and not for Invalid, so a validator that calls the text Intermediate
  // would satisfy it as well.
  EXPECT_NE(panel->mAfterEveryEdit->validator()->validate(tooBig, position), QValidator::Acceptable);
  panel->mRadioOn->click();
  EXPECT_FALSE(panel->mAfterEveryCombo->isEnabled());
  EXPECT_TRUE(panel->mOnDateEdit->isEnabled());
  EXPECT_FALSE(panel->mRadioAfterEvery->isChecked());
}

// Checks both directions for each start time: a click in a new panel must give the right value,
// and an action stored with that value must open with the same button and event.
TEST_F(ActionSelectorPanelTimingTest, EachStartTimeIsStoredAndShownAgain)
{
  // The button is a pointer to member, so that the table can name it before there is a panel and
  // the loop can apply it to two of them, the new one and the one showing the stored action.
  struct StartCase
  {
    QRadioButton* ActionSelectorPanel::*radio;
    // Null where the button alone settles the start time. Six rows share mRadioDoubleClicked and
    // differ only by the event chosen beside it.
    char const* event;
    uint8_t start;
  };
  StartCase const cases[] = {
    {&ActionSelectorPanel::mRadioImmediately, nullptr, Action::kImmediately},
    {&ActionSelectorPanel::mRadioUponCompletion, nullptr, Action::kUponCompletion},
    {&ActionSelectorPanel::mRadioUponCriticalError, nullptr, Action::kUponCriticalError},
    {&ActionSelectorPanel::mRadioDoubleClicked, "Double-Clicked", Action::kTaskDblClicked},
    {&ActionSelectorPanel::mRadioDoubleClicked, "Made Available", Action::kTaskMadeAvailable},
    {&ActionSelectorPanel::mRadioDoubleClicked, "Reactivated", Action::kTaskReactivated},
    {&ActionSelectorPanel::mRadioDoubleClicked, "Re-assigned", Action::kTaskReassigned},
    {&ActionSelectorPanel::mRadioDoubleClicked, "Suspended", Action::kTaskSuspended},
    {&ActionSelectorPanel::mRadioDoubleClicked, "Assigned To Participant", Action::kUponAssignmentNotification},
  };
  for (StartCase const& each : cases) {
    // Turned into an int because a uint8_t would be printed as a character.
    SCOPED_TRACE(int(each.start));
    ActionSelectorPanel* const panel = newAction(true, false, Action::kSelectContact);
    (panel->*each.radio)->click();
    if (each.event)
      panel->mSelectTaskEvent->setCurrentText(QString::fromLatin1(each.event));
    // Read from the panel without a commit, so this tells what the widgets say and not what an
    // action holds.
    EXPECT_EQ(panel->getStartTime(), each.start);
    // The select-contact page refuses without a contact; the start time is for the stored one.
    xcptref<Action> const stored = linkedAction(true, "stored", [&](xcptref<Action> const& action) {
      modify(action)->setStartTime(each.start);
      modify(action)->setActionType(Action::kClose);
    });
    ActionSelectorPanel* const again = storedAction(stored);
    EXPECT_TRUE((again->*each.radio)->isChecked());
    EXPECT_EQ(again->getStartTime(), each.start);
    if (each.event) {
      EXPECT_EQ(again->mSelectTaskEvent->currentText(), each.event);
    }
    // The panels go first, while the action that one of them shows is still in the store. The
    // pointers panel and again must not be used after this line.
    panels.clear();
    // The name "stored" is used in each round, so the action is dropped before the next one links
    // its own. The transaction lasts until the end of the loop body.
    SmartTransaction const dropping(session);
    modify(taskActions)->deleteChild("stored");
  }
}

// The first half goes through the form both ways: enter, commit, open again. The second writes a
// recurrence straight into the action, so that opening it is tested apart from committing.
TEST_F(ActionSelectorPanelTimingTest, OnStoresOneDateAndTimeAndAStoredRecurrenceIsShownAgain)
{
  ActionSelectorPanel* const panel = newAction(false, false, Action::kClose);
  panel->mRadioOn->click();
  panel->mOnDateEdit->setDate(QDate(2024, 7, 14));
  panel->mOnTimeEdit->setHHMMSS(143000);
  ASSERT_TRUE(panel->commitChanges());
  // The one moment holds both fields: 14 July 2024 comes back as the number 20240714, and 143000
  // as hour 14 and minute 30.
  PTime const on = panel->getAction()->getOnValues();
  EXPECT_EQ(on.getDate(), 20240714u);
  EXPECT_EQ(on.getHour(), 14);
  EXPECT_EQ(on.getMinute(), 30);

  ActionSelectorPanel* const onAgain = storedAction(panel->getAction());
  EXPECT_TRUE(onAgain->mRadioOn->isChecked());
  EXPECT_EQ(onAgain->mOnDateEdit->date(), QDate(2024, 7, 14));
  EXPECT_EQ(onAgain->mOnTimeEdit->getHHMMSS(), 143000u);

  xcptref<Action> const every = linkedAction(false, "every", [](xcptref<Action> const& action) {
    modify(action)->setStartTime(Action::kEvery);
    modify(action)->setActionType(Action::kClose);
    // A weekday recurrence as a commit stores it: no count (-1), unit 10 and the time as six
    // digits. Unit 10 must show as "Wednesday" and "081500" as the number 81500.
    modify(action)->setEveryValues(-1, 10, "081500");
  });
  ActionSelectorPanel* const everyAgain = storedAction(every);
  EXPECT_TRUE(everyAgain->mRadioAfterEvery->isChecked());
  EXPECT_EQ(everyAgain->mAfterEveryCombo->currentText(), "Every");
  EXPECT_EQ(everyAgain->mAfterEveryTimeCombo->currentText(), "Wednesday");
  EXPECT_EQ(everyAgain->mAfterEveryEdit->text(), "1") << "no count for -1: the form's count stays";
  EXPECT_FALSE(everyAgain->mAfterEveryEdit->isEnabled());
  EXPECT_EQ(everyAgain->mEveryTimeEdit->getHHMMSS(), 81500u);
}

// Whole lists are compared, so a page or an event added to one kind of owner has to be entered
// here. Of the five pages only the last differs between a project and a task.
TEST_F(ActionSelectorPanelTimingTest, AProjectAndATaskOfferTheirOwnTypesAndEvents)
{
  ActionSelectorPanel* const forProject = newAction(false);
  EXPECT_FALSE(forProject->isActionForTask());
  EXPECT_EQ(forProject->getProject(), audit);
  EXPECT_EQ(tabs(forProject->mActionTab),
            (QStringList{"Delivery", "Start Project", "Open File/Application", "Select Contact", "Close Project"}));
  EXPECT_EQ(entries(forProject->mSelectTaskEvent), QStringList{"Assigned To Participant"});
  forProject->mActionTab->setCurrentIndex(4);
  EXPECT_EQ(forProject->getActionType(), Action::kClose);
  // isHidden() looks at the widget's own state. isVisible() would also be false for a widget that
  // is merely inside something not shown, and so would prove less.
  EXPECT_TRUE(forProject->mDeliveryStatusGroup->isHidden());
  EXPECT_TRUE(forProject->mCloseAfterFileLaunch->isHidden());
  EXPECT_TRUE(forProject->mCloseAfterProjectStart->isHidden());
  EXPECT_EQ(forProject->mCloseText->text(), "Close the Project at the time specified above.");
  // Only the current page carries the mark.
  EXPECT_FALSE(forProject->mActionTab->tabIcon(4).isNull());
  EXPECT_TRUE(forProject->mActionTab->tabIcon(0).isNull());

  ActionSelectorPanel* const forTask = newAction(true);
  EXPECT_TRUE(forTask->isActionForTask());
  EXPECT_EQ(forTask->getProject(), audit);
  EXPECT_EQ(tabs(forTask->mActionTab), (QStringList{"Delivery", "Start Project", "Open File/Application",
                                                    "Select Contact", "Change Status/Transfer Task"}));
  // A project offers only the last of these, as the events before it concern a task.
  EXPECT_EQ(entries(forTask->mSelectTaskEvent), (QStringList{"Double-Clicked", "Made Available", "Reactivated",
                                                             "Re-assigned", "Suspended", "Assigned To Participant"}));
  forTask->mActionTab->setCurrentIndex(4);
  EXPECT_EQ(forTask->getActionType(), Action::kTransferTask);
  EXPECT_FALSE(forTask->mDeliveryStatusGroup->isHidden());

  // With a type given, the panel has that one page and reports its type without a page being
  // chosen.
  ActionSelectorPanel* const transferOnly = newAction(true, false, Action::kTransferTask);
  EXPECT_EQ(tabs(transferOnly->mActionTab), QStringList{"Change Status/Transfer Task"});
  EXPECT_EQ(transferOnly->getActionType(), Action::kTransferTask);
  ActionSelectorPanel* const closeOnly = newAction(false, false, Action::kClose);
  EXPECT_EQ(tabs(closeOnly->mActionTab), QStringList{"Close Project"});
}

// The same clicks are made for a project and for a task, as the rule holds for the project only;
// the second half guards against applying it to both.
TEST_F(ActionSelectorPanelTimingTest, UponCompletionOfAProjectCannotStartASubProject)
{
  ActionSelectorPanel* const forProject = newAction(false);
  // Checked beforehand, so that the click has something to take away. A box that was off from the
  // start would pass without the rule.
  forProject->mProjectSubProjectOf->setChecked(true);
  forProject->mRadioUponCompletion->click();
  EXPECT_FALSE(forProject->mProjectSubProjectOf->isChecked());
  EXPECT_FALSE(forProject->mProjectSubProjectOf->isEnabled());
  // Another start time makes the box available again. Whether its check mark comes back is left
  // open here.
  forProject->mRadioImmediately->click();
  EXPECT_TRUE(forProject->mProjectSubProjectOf->isEnabled());

  ActionSelectorPanel* const forTask = newAction(true);
  forTask->mProjectSubProjectOf->setChecked(true);
  forTask->mRadioUponCompletion->click();
  EXPECT_TRUE(forTask->mProjectSubProjectOf->isChecked());
  EXPECT_TRUE(forTask->mProjectSubProjectOf->isEnabled());
}

// The name of a new action is the day it is made, so a second one of that day needs an ending of
// its own within the collection.
TEST_F(ActionSelectorPanelTimingTest, TwoNewActionsOfOneDayAreNamedApart)
{
  setToday(2024, 2, 29);
  ActionSelectorPanel* const first = newAction(false, false, Action::kClose);
  // Both panels are open before either commits, so the first name is not yet taken when the second
  // panel is built.
  ActionSelectorPanel* const second = newAction(false, false, Action::kClose);
  ASSERT_TRUE(first->commitChanges());
  ASSERT_TRUE(second->commitChanges());
  XString firstName;
  first->getAction()->getName(firstName);
  XString secondName;
  second->getAction()->getName(secondName);
  EXPECT_STREQ(firstName.getConst(), "20240229");
  EXPECT_STRNE(secondName.getConst(), "20240229");
  // rfind() with position 0 can only match at the very start, which makes this a test for the
  // prefix. What follows the underscore is left open.
  EXPECT_EQ(std::string(secondName.getConst()).rfind("20240229_", 0), 0u) << secondName.getConst();
  EXPECT_EQ(projectActions->getNumChildren(), 2u);
  // A second commit of the same panel changes the action in place.
  ASSERT_TRUE(first->commitChanges());
  EXPECT_EQ(projectActions->getNumChildren(), 2u);
}

TEST_F(ActionSelectorPanelTimingTest, AnExistingActionOfNoCollectionIsChangedInPlace)
{
  // Declared outside the block, so the action outlives the transaction that creates it and that
  // transaction is over before the panel opens.
  xcptref<Action> unlinked;
  {
    SmartTransaction const making(session);
    unlinked = new Action();
    modify(unlinked)->setActionType(Action::kClose);
  }
  ActionSelectorPanel* const panel = storedAction(unlinked);
  panel->mRadioOn->click();
  panel->mOnDateEdit->setDate(QDate(2024, 7, 14));
  ASSERT_TRUE(panel->commitChanges());
  EXPECT_TRUE(takeBoxes().isEmpty());
  // Read through the test's own reference and not through the panel: the commit must have changed
  // this very action and not a copy.
  EXPECT_EQ(unlinked->getOnValues().getDate(), 20240714u);
  EXPECT_FALSE(unlinked->getParent(1)) << "only a new action is linked";
  EXPECT_EQ(projectActions->getNumChildren(), 0u);
  // The action has no collection to delete it from, so it is destroyed directly, after the panel
  // that showed it.
  panels.clear();
  SmartTransaction const dropping(session);
  modify(unlinked)->shatter();
}

TEST_F(ActionSelectorPanelTimingTest, AReadOnlyPanelDisablesOnlyTheTimingAndThePages)
{
  xcptref<Action> const stored = linkedAction(true, "20240101", [](xcptref<Action> const& action) {
    modify(action)->setActionType(Action::kClose);
  });
  ActionSelectorPanel* const panel = storedAction(stored, true, 1);
  EXPECT_FALSE(panel->mWhenGroup->isEnabled());
  EXPECT_FALSE(panel->mActionTab->isEnabled());
  EXPECT_TRUE(panel->GroupBox136->isEnabled());
  // In Qt a disabled parent disables its children, so the panel itself has to stay enabled for the
  // group above to remain usable.
  EXPECT_TRUE(panel->isEnabled());
  // Code can still turn the page of a disabled tab widget. The step checks that the handling of a
  // page change does not enable the pages again.
  panel->mActionTab->setCurrentIndex(1);
  EXPECT_FALSE(panel->mActionTab->isEnabled());
  saveScreenshot(*panel, "ActionSelectorPanel-read-only");
}

// Opening an action with values the panel has no choice for must neither fail nor ask: the part it
// cannot show falls back and the rest is kept.
TEST_F(ActionSelectorPanelTimingTest, StoredActionsWithUnknownValuesOpenOnTheFallbacks)
{
  xcptref<Action> const odd = linkedAction(true, "odd", [](xcptref<Action> const& action) {
    modify(action)->setActionType(9);
    modify(action)->setStartTime(77);
  });
  ActionSelectorPanel* const panel = storedAction(odd);
  EXPECT_TRUE(panel->mRadioImmediately->isChecked());
  EXPECT_EQ(panel->mActionTab->currentIndex(), 0);

  xcptref<Action> const badTime = linkedAction(true, "badTime", [](xcptref<Action> const& action) {
    modify(action)->setActionType(Action::kClose);
    modify(action)->setStartTime(Action::kAfter);
    // The unit 40 lies beyond the six entries of "After" and "12ab" is no time, yet the count of 3
    // is still shown, so the values are taken over one by one.
    modify(action)->setAfterValues(3, 40, "12ab");
  });
  ActionSelectorPanel* const after = storedAction(badTime);
  EXPECT_TRUE(after->mRadioAfterEvery->isChecked());
  EXPECT_EQ(after->mAfterEveryEdit->text(), "3");
  EXPECT_EQ(after->mAfterEveryTimeCombo->currentIndex(), 0) << "a unit outside the list keeps the first";
  EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ActionSelectorPanelTimingTest, AFailureOfTheObjectStoreReachesTheMemberAsABox)
{
  // A new action without a collection to go to: the store refuses the link.
  panels.push_back(std::make_unique<ActionSelectorPanel>(nullptr, nullptr, nullptr, inbox(), audit,
                                                         SmartPath("Projects~Audit"), "c1", "", 0, nullptr, false,
                                                         Action::kClose));
  ActionSelectorPanel* const panel = shown(panels.back().get());
  EXPECT_FALSE(panel->commitChanges());
  QStringList const shownBoxes = takeBoxes();
  ASSERT_EQ(shownBoxes.size(), 1);
  // Only the beginning is fixed by the panel; the rest of the text depends on the error and is
  // printed if the check fails.
  EXPECT_TRUE(shownBoxes[0].startsWith("Cannot Save Action: ")) << shownBoxes[0].toStdString();
  EXPECT_FALSE(panel->getAction()->getParent(1));
}

// A new action of a task is not offered "Close Task", but one stored with that type must keep it.
// Without the page, opening and committing the action could turn it into another type.
TEST_F(ActionSelectorPanelTimingTest, ATasksCloseActionKeepsItsOwnPage)
{
  xcptref<Action> const closing = linkedAction(true, "20240101", [](xcptref<Action> const& action) {
    modify(action)->setActionType(Action::kClose);
    modify(action)->setStartTime(Action::kUponCompletion);
  });
  ActionSelectorPanel* const panel = storedAction(closing);
  EXPECT_EQ(tabs(panel->mActionTab), (QStringList{"Delivery", "Start Project", "Open File/Application",
                                                  "Select Contact", "Close Task", "Change Status/Transfer Task"}));
  // The extra page takes position 4 and moves the transfer page to 5. A page's position therefore
  // does not tell its type: in a new task action, 4 is the transfer page.
  EXPECT_EQ(panel->mActionTab->currentIndex(), 4);
  EXPECT_EQ(panel->mCloseText->text(), "Close the Task at the time specified above.");
  // Commits without touching anything, which must leave the type as it was.
  ASSERT_TRUE(panel->commitChanges());
  EXPECT_EQ(closing->getActionType(), Action::kClose);
  panel->mActionTab->setCurrentIndex(5);
  EXPECT_EQ(panel->getActionType(), Action::kTransferTask);

  ActionSelectorPanel* const closeOnly = newAction(true, false, Action::kClose);
  EXPECT_EQ(tabs(closeOnly->mActionTab), QStringList{"Close Task"});
  ASSERT_TRUE(closeOnly->commitChanges());
  EXPECT_EQ(closeOnly->getAction()->getActionType(), Action::kClose);
}

} // namespace
