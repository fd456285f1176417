// The scheduled-action list and the "Create/Edit action" dialog: the rows' words, the refill that
// keeps the selection, cut, copy, paste and delete through the member's action clipboard, and
// creating and viewing an action in the dialog with the event that tells the parent.
#include "workflow/templates/tests/ActionEditorTestSupport.h"

#include "workflow/templates/ActionListView.h"
#include "workflow/templates/ActionSelectorDlg.h"

#include "objectwidgets/SmartListViewItem.h"
#include "session/MemberProfile.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// A window that counts the events of the list's kind it is posted.
class ChangesWindow : public QWidget
{
public:
  int changes = 0;

protected:
  bool event(QEvent* event) override
  {
    // The event is counted and still handed to QWidget, so the window otherwise behaves like an
    // ordinary one.
    if (event->type() == QEvent::Type(ActionListView::kActionsChangedEvent))
      ++changes;
    return QWidget::event(event);
  }
};

class ActionListViewTest : public ActionEditorTest
{
protected:
  // Makes an empty list with the two columns that rows() reads. Extended selection lets a test cut
  // or copy several rows at once. The caller owns the list.
  std::unique_ptr<ActionListView> list()
  {
    auto made = std::make_unique<ActionListView>(nullptr, "mActionList");
    made->addColumn("When");
    made->addColumn("Perform This Action");
    made->setSelectionMode(LegacyListView::Extended);
    made->resize(420, 200);
    return made;
  }

  // Makes an action that is linked to no collection, for tests that only need its texts. It is
  // remembered in madeActions because shattering the project would not reach it. The fill runs
  // last, so it can override the type and start time given here.
  xcptref<Action> timed(uint8_t type, uint8_t start, std::function<void(xcptref<Action> const&)> const& fill = {})
  {
    SmartTransaction const making(session);
    xcptref<Action> const made(new Action());
    modify(made)->setActionType(type);
    modify(made)->setStartTime(start);
    if (fill)
      fill(made);
    madeActions.push_back(made);
    return made;
  }

  // Walks the rows from top to bottom and joins the first two columns, so a whole list compares as
  // one QStringList, in order.
  static QStringList rows(ActionListView& view)
  {
    QStringList all;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->itemBelow())
      all << row->text(0) + " | " + row->text(1);
    return all;
  }

  void TearDown() override
  {
    {
      // The scope closes this transaction before the base TearDown opens its own on the same
      // session.
      SmartTransaction const dropping(session);
      for (xcptref<Action> const& action : madeActions)
        modify(action)->shatter();
    }
    ActionEditorTest::TearDown();
  }

  std::vector<xcptref<Action>> madeActions;
};

TEST_F(ActionListViewTest, RowsSayWhenAndWhatInWords)
{
  struct RowCase
  {
    char const* name;
    xcptref<Action> action;
    char const* when;
    char const* what;
  };
  // A repeated time reads as keyword, count, unit and time with one space between them, and the
  // spaces stay when a part is empty. With count 2, unit 3 and "143000" the text is "After 2 Days
  // 02:30:00 PM"; without a time it ends in a space. A count of -1 is left blank, which gives the
  // two spaces in "Every  Tuesday ", and the unknown unit 40 leaves two spaces before the time.
  // Start time 12 reads like an immediate start, and type 6 reads like a close.
  RowCase const cases[] = {
    {"after with a time", timed(Action::kDelivery, Action::kAfter,
                                [](auto const& a) { modify(a)->setAfterValues(2, 3, "143000"); }),
     "After 2 Days 02:30:00 PM", "Delivery"},
    {"after without a time", timed(Action::kStartProject, Action::kAfter,
                                   [](auto const& a) { modify(a)->setAfterValues(2, 3, nullptr); }),
     "After 2 Days ", "Start Project"},
    {"every weekday without a count", timed(Action::kOpenFile, Action::kEvery,
                                            [](auto const& a) { modify(a)->setEveryValues(-1, 9, nullptr); }),
     "Every  Tuesday ", "Open File"},
    {"every at midnight", timed(Action::kSelectContact, Action::kEvery,
                                [](auto const& a) { modify(a)->setEveryValues(3, 14, "000000"); }),
     "Every 3 Day of January 12:00:00 AM", "Select Contact"},
    {"an unknown unit", timed(Action::kTransferTask, Action::kEvery,
                              [](auto const& a) { modify(a)->setEveryValues(4, 40, "120000"); }),
     "Every 4  12:00:00 PM", "Transfer Task"},
    {"start time 12", timed(Action::kClose, 12), "Upon Assignment", "Close"},
    {"type 6", timed(6, Action::kImmediately), "Upon Assignment", "Close"},
    {"completion", timed(Action::kDelivery, Action::kUponCompletion), "Upon Completion", "Delivery"},
    {"double click", timed(Action::kDelivery, Action::kTaskDblClicked), "When Double-Clicked", "Delivery"},
    {"critical error", timed(Action::kDelivery, Action::kUponCriticalError), "Upon Critical Error", "Delivery"},
    {"suspended", timed(Action::kDelivery, Action::kTaskSuspended), "When Suspended", "Delivery"},
    {"reactivated", timed(Action::kDelivery, Action::kTaskReactivated), "When Reactivated", "Delivery"},
    {"made available", timed(Action::kDelivery, Action::kTaskMadeAvailable), "When Made Available", "Delivery"},
    {"re-assigned", timed(Action::kDelivery, Action::kTaskReassigned), "When Re-assigned", "Delivery"},
    {"assignment notification", timed(Action::kDelivery, Action::kUponAssignmentNotification),
     "Upon Assignment Notification", "Delivery"},
  };
  for (RowCase const& each : cases) {
    // Names the failing row in the output, since the two checks below share their lines between
    // all cases.
    SCOPED_TRACE(each.name);
    EXPECT_STREQ(ActionListView::getStartTimeText(each.action, inbox()).getConst(), each.when);
    EXPECT_STREQ(ActionListView::getActionTypeText(each.action, inbox()).getConst(), each.what);
  }

  // This text depends on the member's own time format, so it is checked apart from the table and
  // its expected value is computed, not written out.
  xcptref<Action> const on = timed(Action::kDelivery, Action::kOn, [](auto const& a) {
    PTime at;
    at.buildDateTime(2024, 7, 14, 9, 5, 0);
    modify(a)->setOnValues(at);
  });
  // The same member as the inbox's, so both sides format 14 July 2024, 9:05, in the same way.
  XString const format = MemberProfile::GetTimeFormatString(session, "jo");
  PTime at;
  at.buildDateTime(2024, 7, 14, 9, 5, 0);
  EXPECT_EQ(std::string(ActionListView::getStartTimeText(on, inbox()).getConst()),
            std::string("On ") + at.toString(format.getConst()).getConst());

  // Stored times are six digits, hours first, on a 24-hour clock. Hour 00 becomes 12 AM, hour 12
  // stays 12 but PM, and 17 becomes 05 PM. A text of another length, such as "1230", comes back
  // unchanged.
  for (auto const& [stored, shown] : std::vector<std::pair<char const*, char const*>>{
         {"000000", "12:00:00 AM"}, {"093000", "09:30:00 AM"}, {"120000", "12:00:00 PM"},
         {"173005", "05:30:05 PM"}, {"235959", "11:59:59 PM"}, {"1230", "1230"}})
    EXPECT_STREQ(ActionListView::convertTimeToDisplay(XString(stored)).getConst(), shown) << stored;
  // One digit per day, Sunday first: in "0100010" the second and sixth digits are set, which gives
  // Monday and Friday. No digit set gives an empty text, without a separator.
  EXPECT_STREQ(ActionListView::getCheckedDaysTextValues(XString("0100010")).getConst(), "Monday, Friday");
  EXPECT_STREQ(ActionListView::getCheckedDaysTextValues(XString("0000000")).getConst(), "");
  EXPECT_STREQ(ActionListView::getCheckedDaysTextValues(XString("1111111")).getConst(),
               "Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday");
  // The months start at 14 with January, so December is 14 + 11 = 25. The last unit with a text
  // checked here is 27, and 28 yields an empty string.
  EXPECT_STREQ(ActionListView::getAfterEveryComboText(25).getConst(), "Day of December");
  EXPECT_STREQ(ActionListView::getAfterEveryComboText(27).getConst(), "Business Days");
  EXPECT_STREQ(ActionListView::getAfterEveryComboText(28).getConst(), "");
}

TEST_F(ActionListViewTest, TheListKeepsTheStoresOrderAndItsSelectionOverARefill)
{
  // The child names sort in the order the rows are expected in. Each of the two actions leaves one
  // property unset, so the rows also show the defaults: Delivery for the type and Upon Assignment
  // for the start.
  linkedAction(true, "20240101", [](auto const& a) {
    modify(a)->setStartTime(Action::kUponCompletion);
    modify(a)->setSubjectText("Your visit");
  });
  linkedAction(true, "20240102", [](auto const& a) { modify(a)->setActionType(Action::kTransferTask); });
  {
    // Only actions are rows.
    SmartTransaction const making(session);
    // A plain value in the same collection; the count of two rows below shows that it is skipped.
    modify(taskActions)->setValue("Note", "not an action");
  }
  auto const view = list();
  // Any other column shows the action's value of its key.
  view->addColumn("Subject Text");
  // The third column must exist before this call, because the refill writes the column texts.
  ActionListView::CopyFromToList(taskActions, view.get(), inbox());
  ASSERT_EQ(view->childCount(), 2);
  EXPECT_EQ(rows(*view), (QStringList{"Upon Completion | Delivery", "Upon Assignment | Transfer Task"}));
  EXPECT_EQ(view->firstChild()->text(2), "Your visit");
  // The second action has no subject, and its cell is empty, not filled from the row above.
  EXPECT_EQ(view->firstChild()->itemBelow()->text(2), "");
  ASSERT_NE(view->firstChild()->pixmap(0), nullptr);
  EXPECT_FALSE(view->firstChild()->pixmap(0)->isNull());
  selectRows(view.get(), {"Upon Assignment"});
  // Current item and selection are separate states of the list, so both are set here and both are
  // checked after the refill.
  view->setCurrentItem(view->firstChild()->itemBelow());
  ActionListView::CopyFromToList(taskActions, view.get(), inbox());
  EXPECT_FALSE(view->firstChild()->isSelected());
  // The row is looked up again from the top, because a row pointer taken before the refill need
  // not survive it.
  EXPECT_TRUE(view->firstChild()->itemBelow()->isSelected());
  EXPECT_EQ(view->currentItem(), view->firstChild()->itemBelow());
  // A null collection is accepted and empties the list.
  ActionListView::CopyFromToList(nullptr, view.get(), inbox());
  EXPECT_EQ(view->childCount(), 0);
}

TEST_F(ActionListViewTest, CutActionsMoveToAnotherTaskAndPasteAgainUnderTheDaysNames)
{
  // Three actions with different start times or types, so that the row texts tell which of them
  // were cut and which one stayed.
  linkedAction(true, "20240101", [](auto const& a) { modify(a)->setStartTime(Action::kUponCompletion); });
  linkedAction(true, "20240102", [](auto const& a) { modify(a)->setActionType(Action::kClose); });
  linkedAction(true, "20240103", [](auto const& a) { modify(a)->setActionType(Action::kOpenFile); });
  xcptref<WorkflowTask> const other = task("Other");
  xcptref<SmartObject> otherActions;
  {
    SmartTransaction const making(session);
    modify(modify(audit)->getTasksNoFail())->addChild("Other", xcptref<SmartObject>(other));
    otherActions = modify(other)->getActionsNoFail();
  }
  auto const first = list();
  auto const second = list();
  ActionListView::CopyFromToList(taskActions, first.get(), inbox());
  ActionListView::CopyFromToList(otherActions, second.get(), inbox());
  selectRows(first.get(), {"Upon Completion", "Upon Assignment"});
  // Two rows read "Upon Assignment". The last one, Open File, must be out of the selection so that
  // the cut takes only the first two actions.
  first->setSelected(first->lastItem(), false);
  ActionListView::CutActions(first.get(), taskActions, inbox());
  // Both the store and the list are checked: the cut has to unlink the actions and refill the
  // rows.
  EXPECT_EQ(taskActions->getNumChildren(), 1u);
  EXPECT_TRUE(taskActions->getChildWithName("20240103"));
  EXPECT_EQ(rows(*first), QStringList{"Upon Assignment | Open File"});

  ActionListView::PasteActions(second.get(), otherActions, inbox());
  // The second paste of the same two actions must add two more instead of replacing the first
  // pair, so four children are expected.
  ActionListView::PasteActions(second.get(), otherActions, inbox());
  XStringList names;
  otherActions->getChildNames(names);
  ASSERT_EQ(names.getLength(), 4u);
  QStringList pasted;
  for (uint32_t i = 0; i < names.getLength(); ++i)
    pasted << QString::fromUtf8(names.getAtIndex(i));
  pasted.sort();
  // removeDuplicates returns how many entries it dropped, so 0 means that the four names differ.
  EXPECT_EQ(pasted.removeDuplicates(), 0);
  // The prefix comes from the fixture's clock, 3 June 2024, and not from the old names such as
  // 20240101.
  for (QString const& name : pasted)
    EXPECT_TRUE(name.startsWith("20240603")) << name.toStdString();
  EXPECT_EQ(second->childCount(), 4);

  // The clipboard is the member's: another list, and a new inbox after a restart, paste it too.
  VedureraZeraruvInbox::Destroy();
  VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  ActionListView::PasteActions(first.get(), taskActions, inbox());
  // One action was left by the cut and two come from the clipboard, which makes three.
  EXPECT_EQ(taskActions->getNumChildren(), 3u);
  EXPECT_EQ(first->childCount(), 3);

  // Copy leaves the actions; delete removes the selected ones and leaves the clipboard.
  selectRows(first.get(), {"Upon Assignment"});
  ActionListView::CopyActions(first.get(), inbox());
  EXPECT_EQ(taskActions->getNumChildren(), 3u);
  // The selection moves to another row before the delete, so that the deletion can be told apart
  // from the copy made just before.
  first->clearSelection();
  first->setSelected(first->firstChild(), true);
  ActionListView::DeleteActions(first.get(), taskActions, inbox());
  EXPECT_EQ(taskActions->getNumChildren(), 2u);
  xcptref<SmartObject> const clipboard = VedureraZeraruv::GetFromActionClipboard(session, "jo");
  ASSERT_TRUE(clipboard);
  // Had the copy been added to the two cut actions, there would be three children here.
  EXPECT_EQ(clipboard->getNumChildren(), 1u) << "the copy replaced the cut";
  // The clipboard is stored for the member and not under the project, so the test shatters it
  // itself. The transaction lasts until the test returns.
  SmartTransaction const dropping(session);
  modify(clipboard)->shatter();
}

TEST_F(ActionListViewTest, AnEmptyOrForeignClipboardPastesNothing)
{
  auto const view = list();
  // Nothing has been copied yet, so this paste meets a member without a clipboard.
  ActionListView::PasteActions(view.get(), taskActions, inbox());
  EXPECT_EQ(taskActions->getNumChildren(), 0u);
  xcptref<SmartObject> foreign;
  {
    SmartTransaction const making(session);
    foreign = new SmartObject();
    // The child is a plain SmartObject and not an Action, so the paste has to pass over it.
    modify(foreign)->addChild("Note", xcptref<SmartObject>(new SmartObject()));
  }
  // Handed to the fixture's list so that TearDown shatters it.
  selections.push_back(foreign);
  VedureraZeraruv::SaveToActionClipboard(session, "jo", foreign);
  ActionListView::PasteActions(view.get(), taskActions, inbox());
  EXPECT_EQ(taskActions->getNumChildren(), 0u);
  // Neither paste may bother the member with a box.
  EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ActionListViewTest, TheDialogCommitsOnOkAndTellsTheParentOnlyThen)
{
  auto const view = list();
  ChangesWindow parent;
  // Cancel: nothing changes, nothing is posted.
  ModalQuestion::SetDialogAnswerer(
    [](QDialog& dialog) { static_cast<ActionSelectorDlg&>(dialog).ActionSelectorCancel->click(); });
  ActionListView::NewAction(&parent, projectActions, view.get(), inbox(), audit, "Projects~Audit", "c1", "", nullptr);
  // Delivers whatever was posted; without this step a wrongly posted event would still be waiting
  // and the count of 0 would prove nothing.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(parent.changes, 0);
  EXPECT_EQ(projectActions->getNumChildren(), 0u);

  // OK on an empty recipient keeps the dialog open; then a close action passes.
  QStringList seen;
  // Runs inside NewAction, while the dialog is open, so the locals captured by reference are still
  // alive.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& editor = static_cast<ActionSelectorDlg&>(dialog);
    seen << editor.objectName() << editor.windowTitle();
    EXPECT_EQ(editor.layout()->itemAt(0)->widget(), editor.getPanel());
    EXPECT_EQ(editor.getPanel()->mActionTab->currentIndex(), 0);
    // The Delivery page is in front and has no recipient, so this OK is refused with a box and the
    // dialog stays open.
    editor.ActionSelectorOK->click();
    EXPECT_TRUE(editor.isVisible());
    saveScreenshot(editor, "ActionSelectorDlg-delivery-refused");
    // Page 4 is Close Project, which needs no recipient, so the next OK commits the action and
    // ends the dialog.
    editor.getPanel()->mActionTab->setCurrentIndex(4);
    editor.ActionSelectorOK->click();
  });
  ActionListView::NewAction(&parent, projectActions, view.get(), inbox(), audit, "Projects~Audit", "c1",
                            "New Audit Action", nullptr);
  EXPECT_EQ(seen, (QStringList{"ActionSelectorDlg", "New Audit Action"}));
  EXPECT_EQ(takeBoxes(), QStringList{"No Recipient Selected: You must select a recipient."});
  // Only one action exists: neither the cancelled dialog nor the refused OK stored anything.
  EXPECT_EQ(projectActions->getNumChildren(), 1u);
  EXPECT_EQ(rows(*view), QStringList{"Upon Assignment | Close"});
  EXPECT_EQ(parent.changes, 0) << "posted, not sent";
  // Runs the event loop until the posted event arrives; a direct count here would still be 0.
  ASSERT_TRUE(runEventsUntil([&] { return parent.changes == 1; }));

  // A parent gone before the event arrives receives nothing, and nothing breaks.
  auto gone = std::make_unique<ChangesWindow>();
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& editor = static_cast<ActionSelectorDlg&>(dialog);
    editor.getPanel()->mActionTab->setCurrentIndex(4);
    editor.ActionSelectorOK->click();
  });
  ActionListView::NewAction(gone.get(), projectActions, view.get(), inbox(), audit, "Projects~Audit", "c1", "",
                            nullptr);
  // Qt drops the events still pending for a QObject when it is destroyed, so the call below has
  // nothing to deliver to this window.
  gone.reset();
  QCoreApplication::sendPostedEvents();
  // One action from the earlier OK and one from this dialog; the parent's death does not undo the
  // commit.
  EXPECT_EQ(projectActions->getNumChildren(), 2u);
}

TEST_F(ActionListViewTest, AScheduledActionIsShownReadOnlyAfterOneBox)
{
  xcptref<Action> const scheduled = linkedAction(true, "20240101", [](auto const& a) {
    modify(a)->setActionType(Action::kClose);
    modify(a)->setValue(Action::kScheduled, true);
  });
  auto const view = list();
  ChangesWindow parent;
  std::vector<bool> editable;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& editor = static_cast<ActionSelectorDlg&>(dialog);
    // Either half being enabled counts as editable, so false means that both the start-time group
    // and the action tabs are locked.
    editable.push_back(editor.getPanel()->mWhenGroup->isEnabled() || editor.getPanel()->mActionTab->isEnabled());
    saveScreenshot(editor, "ActionSelectorDlg-read-only");
    editor.ActionSelectorCancel->click();
  });
  // Opened with readOnly 0: the scheduled flag alone must lead to the box and to the locked
  // dialog.
  ActionListView::ViewAction(&parent, taskActions, scheduled, view.get(), inbox(), "Projects~Audit", "c1", "", 0,
                             nullptr);
  EXPECT_EQ(takeBoxes(), QStringList{"Action cannot be modified: This action has already been scheduled, therefore "
                                     "it cannot be modified.\nAction details will be displayed in read-only mode.\n"
                                     "If you do not want this action to be launched, you can delete it from the "
                                     "Action Scheduler tab."});
  // The same action with readOnly 1: the caller already asked for a locked view, so no box is due.
  ActionListView::ViewAction(&parent, taskActions, scheduled, view.get(), inbox(), "Projects~Audit", "c1", "", 1,
                             nullptr);
  EXPECT_TRUE(takeBoxes().isEmpty()) << "already read-only";
  // Two entries also prove that the dialog opened both times, after the box and without it.
  EXPECT_EQ(editable, (std::vector<bool>{false, false}));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(parent.changes, 0);
}

TEST_F(ActionListViewTest, TheDialogReopensWhereItWasClosedAndOpensItsHelp)
{
  xcptref<Action> const stored = linkedAction(false, "20240101");
  {
    // The inner scope destroys this dialog, and only then is the second one built, which must take
    // over the size.
    ActionSelectorDlg dialog(stored, inbox(), "Projects~Audit", "c1", "", 0, nullptr);
    dialog.setGeometry(30, 40, 900, 700);
  }
  ActionSelectorDlg again(stored, inbox(), "Projects~Audit", "c1", "", 0, nullptr);
  // Only the size is compared; the position set above is not checked.
  EXPECT_EQ(again.size(), QSize(900, 700));
  std::string const page = helpPageOpenedBy([&] { again.ActionSelectorHelp->click(); });
  EXPECT_TRUE(QString::fromStdString(page).endsWith("/Vesk/help/VedureraZeraruv/actionSelector.html")) << page;
  again.show();
  saveScreenshot(again, "ActionSelectorDlg");
}

TEST_F(ActionListViewTest, AFailedCutRemovesNothingAndTellsTheMember)
{
  linkedAction(true, "20240101");
  auto const view = list();
  ActionListView::CopyFromToList(taskActions, view.get(), inbox());
  // The row is selected, so the failure below comes from the missing collection and not from an
  // empty selection.
  view->setSelected(view->firstChild(), true);
  // No collection to remove from: the store refuses the write.
  ActionListView::CutActions(view.get(), nullptr, inbox());
  QStringList const shown = takeBoxes();
  // Must stop the test on failure, since the next check indexes the first box.
  ASSERT_EQ(shown.size(), 1);
  // Only the start is compared, because the reason given by the store follows it.
  EXPECT_TRUE(shown[0].startsWith("Cannot Cut Actions: ")) << shown[0].toStdString();
  EXPECT_EQ(taskActions->getNumChildren(), 1u);
  ActionListView::DeleteActions(view.get(), nullptr, inbox());
  // value(0) yields an empty string when no box was shown, so the check fails without indexing
  // past the end.
  EXPECT_TRUE(takeBoxes().value(0).startsWith("Cannot Delete Actions: "));
  EXPECT_EQ(taskActions->getNumChildren(), 1u);
}

} // namespace
