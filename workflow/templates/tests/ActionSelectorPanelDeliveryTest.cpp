// The delivery page of the action editor: recipients and sender, the way of sending, the status
// option and the message as a commit stores them and a stored action shows them again; refused
// commits that leave the stored action as it was.
#include "workflow/templates/tests/ActionEditorTestSupport.h"

#include "workflow/templates/DeliveryEditorPanel.h"

#include "controls/QtTextEditControl.h"
#include "workflow/projects/AssociatedContactsDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using ActionSelectorPanelDeliveryTest = ActionEditorTest;

// Works the delivery page with clicks and field edits, commits the panel, and checks the Action it
// wrote against what a second panel on that same Action shows. Refusals arrive as message boxes,
// which takeBoxes hands over and empties, so a box left untaken turns up in the next check. The
// contact picker runs inside the button's click, so answerContacts has to be called before it. The
// last test compares exports of a stored action taken before and after refused commits.
TEST_F(ActionSelectorPanelDeliveryTest, ANewTaskDeliveryNeedsARecipientAndStoresTheChosenIndividuals)
{
  ActionSelectorPanel* const panel = newAction(true);
  EXPECT_EQ(panel->mActionSelectorDeliveryProjectTaskSenderButton->text(), "(AssignedTo)");
  EXPECT_EQ(panel->mRadioDeliveryProjectOrTask->text(), "Task's");
  EXPECT_EQ(panel->mRadioDeliveryStatusUponCompletion->text(), "Close task upon completion of form");
  EXPECT_TRUE(panel->getDeliveryEditorPanel()->statusBar()->isHidden());
  EXPECT_FALSE(panel->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"No Recipient Selected: You must select a recipient."});
  // The refusal comes before the action is put into a list, so it has no parent at level 1 yet.
  // After the commit that passes, the same call gives taskActions.
  EXPECT_FALSE(panel->getAction()->getParent(1));

  panel->mRadioDeliveryIndividuals->click();
  EXPECT_FALSE(panel->ActionSelectorDeliveryProjectTaskButton->isEnabled());
  EXPECT_TRUE(panel->ActionSelectorDeliveryIndividualsButton->isEnabled());
  bool single = true;
  answerContacts({{"303", "Cy", "Jones"}, {"304", "Di", "Lane"}}, &single);
  panel->ActionSelectorDeliveryIndividualsButton->click();
  // single starts as the opposite of the expected value, so a picker that never reported its mode
  // would fail here. Recipients may be several; the sender in the next test is picked singly.
  EXPECT_FALSE(single);
  EXPECT_EQ(panel->ActionSelectorDeliveryIndividualsButton->text(), "Cy Jones,Di Lane");

  DeliveryEditorPanel* const editor = panel->getDeliveryEditorPanel();
  editor->mDeliverySubject->setText("Your visit");
  // One line break inside a paragraph and one paragraph break. Both become a single newline in the
  // plain text checked below, while the stored message keeps its break tag.
  editor->mDeliveryMessage->setHtml("<p>first<br />second</p><p>third</p>");
  panel->mSendViaCombo->setCurrentIndex(2);
  panel->mRadioDeliveryStatusCloseImmediately->click();
  ASSERT_TRUE(panel->commitChanges());
  EXPECT_TRUE(takeBoxes().isEmpty());

  xcptref<Action> const action = panel->getAction();
  EXPECT_EQ(action->getParent(1), taskActions);
  EXPECT_EQ(action->getActionType(), Action::kDelivery);
  // 1 stands for chosen individuals and 0 for a related contact of the task or project. The
  // identifiers and the names are stored as two comma-separated texts in the same order.
  EXPECT_EQ(action->getDeliveryContact(), 1u);
  EXPECT_STREQ(action->getDeliveryContactText().getConst(), "303,304");
  EXPECT_STREQ(action->getDeliveryNamesText().getConst(), "Cy Jones,Di Lane");
  EXPECT_EQ(action->getDeliveryContactSender(), 0u);
  // The label "(AssignedTo)" is stored as a token, with hash marks in place of the parentheses.
  // The names text stays empty because no individual was picked as sender.
  EXPECT_STREQ(action->getDeliveryContactSenderText().getConst(), "#AssignedTo#");
  EXPECT_STREQ(action->getDeliveryNameSenderText().getConst(), "");
  // 99 is the fallback for a missing value, so a commit that stored no method can't pass for index
  // 2 of the combo.
  EXPECT_EQ(action->getUint8(Action::kDeliveryMethod, 99), 2);
  EXPECT_EQ(action->getTaskStatusOption(), 2u);
  EXPECT_STREQ(action->getSubjectText().getConst(), "Your visit");
  EXPECT_NE(std::string(action->getMessageText().getConst()).find("<br />"), std::string::npos);
  EXPECT_STREQ(action->getPlainMessageText().getConst(), "first\nsecond\nthird");
  EXPECT_FALSE(action->getChildWithName(Action::kDeliveryPlain)) << "absent while unticked";
  EXPECT_EQ(editor->mDeliveryMessage->textFormat(), Qt::RichText) << "the field is back to rich text";
  EXPECT_TRUE(review->hasBeenModified());

  // Shown again, the identifiers are split and kept for the next commit.
  ActionSelectorPanel* const again = storedAction(action);
  EXPECT_TRUE(again->mRadioDeliveryIndividuals->isChecked());
  EXPECT_FALSE(again->mRadioDeliveryProjectOrTask->isChecked());
  EXPECT_EQ(again->ActionSelectorDeliveryIndividualsButton->text(), "Cy Jones,Di Lane");
  EXPECT_EQ(again->mActionSelectorDeliveryProjectTaskSenderButton->text(), "(AssignedTo)");
  EXPECT_TRUE(again->mRadioDeliveryStatusCloseImmediately->isChecked());
  EXPECT_EQ(again->mSendViaCombo->currentIndex(), 2);
  EXPECT_EQ(again->getDeliveryEditorPanel()->mDeliverySubject->text(), "Your visit");
  EXPECT_EQ(again->getDeliveryEditorPanel()->mDeliveryMessage->toPlainText(), "first\nsecond\nthird");
  again->getDeliveryEditorPanel()->mDeliverAsPlainText->setChecked(true);
  ASSERT_TRUE(again->commitChanges());
  // Nothing was picked in this panel and its button shows names only, so the identifiers must come
  // from what the panel read out of the action.
  EXPECT_STREQ(action->getDeliveryContactText().getConst(), "303,304");
  EXPECT_TRUE(action->getBoolean(Action::kDeliveryPlain, false));
  again->getDeliveryEditorPanel()->mDeliverAsPlainText->setChecked(false);
  ASSERT_TRUE(again->commitChanges());
  // Unticking removes the child instead of storing false, so an action that was once ticked ends
  // up like one that never was.
  EXPECT_FALSE(action->getChildWithName(Action::kDeliveryPlain));
  saveScreenshot(*again, "ActionSelectorPanel-task-delivery-individuals");
}

// Turns the first test round: the recipient is a related contact and the sender an individual, so
// each side of the page is stored in both forms.
TEST_F(ActionSelectorPanelDeliveryTest, AProjectDeliveryStoresItsRelatedContactsAsTokensAndOneSender)
{
  ActionSelectorPanel* const panel = newAction(false);
  EXPECT_EQ(panel->mActionSelectorDeliveryProjectTaskSenderButton->text(), "(Originator)");
  EXPECT_EQ(panel->mRadioDeliveryProjectOrTaskSender->text(), "Project's");
  EXPECT_TRUE(panel->mDeliveryStatusGroup->isHidden());
  // As the related-contacts picker leaves the button.
  panel->ActionSelectorDeliveryProjectTaskButton->setText("(Manager)");
  panel->mRadioDeliveryIndividualsSender->click();
  EXPECT_FALSE(panel->mActionSelectorDeliveryProjectTaskSenderButton->isEnabled());
  // The recipient "(Manager)" already counts as chosen, so this refusal is about the sender,
  // although the box has the same wording as for a missing recipient.
  EXPECT_FALSE(panel->commitChanges()) << "no sender chosen yet";
  EXPECT_EQ(takeBoxes(), QStringList{"No Recipient Selected: You must select a recipient."});

  bool single = false;
  // Two contacts answer a request for one, so that the stored identifier shows which of them is
  // taken.
  answerContacts({{"303", "Cy", "Jones"}, {"304", "Di", "Lane"}}, &single);
  panel->mActionSelectorDeliveryIndividualsSenderButton->click();
  EXPECT_TRUE(single);
  ASSERT_TRUE(panel->commitChanges());
  xcptref<Action> const action = panel->getAction();
  EXPECT_EQ(action->getParent(1), projectActions);
  EXPECT_STREQ(action->getDeliveryContactText().getConst(), "#Manager#");
  EXPECT_EQ(action->getDeliveryContact(), 0u);
  EXPECT_STREQ(action->getDeliveryContactSenderText().getConst(), "303") << "the first of the selection";
  EXPECT_EQ(action->getDeliveryContactSender(), 1u);
  EXPECT_STREQ(action->getDeliveryNameSenderText().getConst(), "Cy Jones,Di Lane");
  EXPECT_EQ(action->getTaskStatusOption(), 0u) << "the hidden group's Neither";
  // The combo was never touched, yet its first entry is stored as 0; a missing value would read as
  // 99.
  EXPECT_EQ(action->getUint8(Action::kDeliveryMethod, 99), 0);

  ActionSelectorPanel* const again = storedAction(action);
  EXPECT_EQ(again->ActionSelectorDeliveryProjectTaskButton->text(), "(Manager)");
  EXPECT_TRUE(again->mRadioDeliveryIndividualsSender->isChecked());
  ASSERT_TRUE(again->commitChanges());
  EXPECT_STREQ(action->getDeliveryContactSenderText().getConst(), "303");
}

// Stores a complete delivery action, changes several pages of its panel, and has the commit
// refused for two different reasons before a last commit passes.
TEST_F(ActionSelectorPanelDeliveryTest, ARefusedCommitLeavesTheStoredActionAsItWas)
{
  xcptref<Action> const stored = linkedAction(true, "20240110", [](xcptref<Action> const& action) {
    modify(action)->setActionType(Action::kDelivery);
    modify(action)->setStartTime(Action::kImmediately);
    modify(action)->setDeliveryContact(0);
    modify(action)->setDeliveryContactText("#Manager#");
    modify(action)->setDeliveryContactSender(0);
    modify(action)->setDeliveryContactSenderText("#AssignedTo#");
    modify(action)->setSubjectText("Stored subject");
  });
  // Comparing whole exports also catches a change to a value that this test doesn't name.
  std::string const before = exported(stored);
  {
    ActionSelectorPanel* const panel = storedAction(stored);
    panel->getDeliveryEditorPanel()->mDeliverySubject->setText("Changed subject");
    panel->mRadioAfterEvery->click();
    choose(panel->mAfterEveryCombo, 1);
    choose(panel->mAfterEveryTimeCombo, 3);
    // 0 is below the least frequency of 1. Setting 2 afterwards clears this reason, so the next
    // refusal has to come from the sender.
    panel->mAfterEveryEdit->setText("0");
    EXPECT_FALSE(panel->commitChanges()) << "every 0 days";
    panel->mAfterEveryEdit->setText("2");
    // The recipient passes, then the sender is refused.
    panel->mActionSelectorDeliveryProjectTaskSenderButton->setText("No Selection");
    EXPECT_FALSE(panel->commitChanges());
    // No box was taken between the two commits, so both are here, in the order of the refusals.
    EXPECT_EQ(takeBoxes(), (QStringList{"Invalid Frequency: The frequency for this action must be at least 1.",
                                        "No Recipient Selected: You must select a recipient."}));
    EXPECT_EQ(exported(stored), before);
    // Asking for attachments opens the associated-files picker on the copy; cancelled here.
    bool picked = false;
    ModalQuestion::SetDialogAnswerer([&picked](QDialog& dialog) {
      // The cast tells which dialog was opened. The reject ends it; without an answer the modal
      // dialog would stay open and hold up the test.
      picked = dynamic_cast<AssociatedContactsDlg*>(&dialog) != nullptr;
      dialog.reject();
    });
    // postEvent takes ownership of the event, which must therefore be on the heap and not be
    // deleted here. Delivery waits for the event loop, so the next line runs events until the
    // answerer has been called.
    QCoreApplication::postEvent(panel, new QEvent(QEvent::Type(ActionSelectorPanel::kAddAttachmentsEvent)));
    ASSERT_TRUE(runEventsUntil([&] { return picked; }));
    EXPECT_EQ(exported(stored), before);
    panels.clear();
  }
  EXPECT_EQ(exported(stored), before) << "the panel went without a commit";
  XString name;
  stored->getName(name);
  EXPECT_STREQ(name.getConst(), "20240110");
  EXPECT_EQ(stored->getParent(1), taskActions);

  // A commit that passes writes everything over the stored action, which keeps its place.
  ActionSelectorPanel* const panel = storedAction(stored);
  panel->getDeliveryEditorPanel()->mDeliverySubject->setText("Changed subject");
  ASSERT_TRUE(panel->commitChanges());
  EXPECT_STREQ(stored->getSubjectText().getConst(), "Changed subject");
  EXPECT_EQ(stored->getParent(1), taskActions);
  // Looking up the old name gives the very same object, so the commit wrote into the stored action
  // and didn't put a new one in its place.
  EXPECT_EQ(taskActions->getChildWithName("20240110"), stored);
}

} // namespace
