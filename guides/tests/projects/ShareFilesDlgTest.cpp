// The share-files wizard over jo's office: its step transitions and warnings, the file dialog of
// step 2 on a temporary folder, the notification filled once on step 3, and Finish queuing the
// notification when it is checked and importing the chosen files into the recipient's "Private
// Client Site" folder.
#include "guides/ShareFilesDlg.h"
#include "guides/tests/projects/ProjectWizardsTestSupport.h"

#include "controls/QtFileDialogPanel.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "messenger/SendPanel.h"
#include "session/Message.h"
#include "tests/support/TestFolder.h"

#include <QCheckBox>
#include <QListView>
#include <QTextEdit>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using wizardtest::screenshot;
using wizardtest::select;
using wizardtest::shownStep;

namespace
{
// Walks the share-files wizard with its buttons and step texts, and reads the current step from
// the arrow that shows. SetUp writes the files, opens the wizard with three contacts listed and
// points the embedded file dialog at the folder; a test then selects a recipient, chooses files
// and finishes. The panels are reached through plain pointers into the dialog, so they are good
// only while it lives. Finish is clicked with the outbox held where the test reads the queue, and
// the import is seen in the store only after the connection is back.
class ShareFilesDlgTest : public ProjectWizardsTest
{
protected:
  void SetUp() override
  {
    ProjectWizardsTest::SetUp();
    folder = TestFolder::make("share");
    // Makes file1.txt to file5.txt. The number five returns in chooseAllFiles and in the import
    // test, so the three have to change together.
    for (int i = 1; i <= 5; ++i)
      TestFolder::writeFile(folder + "/file" + std::to_string(i) + ".txt", "content " + std::to_string(i));
    contactsPanel = open(dialog);
    files = dialog->findChild<QtFileDialogPanel*>();
    composer = dialog->findChild<SendPanel*>();
    // A fatal failure in SetUp keeps the test body from running, so no test meets a null panel.
    ASSERT_TRUE(contactsPanel && files && composer);
    files->setDirectory(QString::fromStdString(folder));
  }

  void TearDown() override
  {
    // The dialog goes before the transfer windows. Those are top-level widgets, which the reset
    // need not take along, so they are deleted by hand before the base fixture is torn down.
    dialog.reset();
    for (auto* transfer : QApplication::topLevelWidgets())
      if (qobject_cast<DigitalItemAccessDlg*>(transfer))
        delete transfer;
    ProjectWizardsTest::TearDown();
  }

  // The dialog is passed twice: once as the widget that visibility is measured against, once as
  // the frame that owns the arrows.
  int step() { return shownStep(*dialog, *dialog); }

  // Chooses all five files in the file dialog's list.
  void chooseAllFiles()
  {
    QListView* const list = files->findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    // The file model fills in its rows while events run, so selecting at once could miss files.
    // Rows are counted below the root index, which is the shown folder.
    ASSERT_TRUE(runEventsUntil([&] { return list->model()->rowCount(list->rootIndex()) == 5; }));
    // As a click in the list does: the focus leaves the file name, which then follows the selection.
    files->findChild<QLineEdit*>("fileNameEdit")->clearFocus();
    list->selectAll();
    // A name in the edit shows that the selection has reached the file dialog, and not just the
    // list.
    ASSERT_FALSE(files->findChild<QLineEdit*>("fileNameEdit")->text().isEmpty());
  }

  std::string folder;
  std::unique_ptr<ShareFilesDlg> dialog;
  ContactsPanel* contactsPanel = nullptr;
  QtFileDialogPanel* files = nullptr;
  SendPanel* composer = nullptr;
};
} // namespace

TEST_F(ShareFilesDlgTest, StepTransitionsAndTheirWarnings)
{
  EXPECT_EQ(dialog->objectName(), "ShareFilesDlg");
  EXPECT_EQ(dialog->windowTitle(), "Share files using secure website");
  EXPECT_EQ(dialog->font().family(), "Arial");
  EXPECT_EQ(dialog->mStep3text->text(), "3. Prepare Notification");
  // The file dialog's own buttons are hidden, leaving the wizard's buttons to move on.
  for (QPushButton* button : files->findChildren<QPushButton*>())
    EXPECT_FALSE(button->isVisibleTo(files));
  EXPECT_EQ(step(), 1);

  // Without a selection the step texts warn.
  dialog->mStep2text->click();
  EXPECT_THAT(takeBoxes(), ElementsAre("No recipient selected: You must select a recipient for proceeding."));
  // Dee Smithson is the contact set up without e-mail addresses, so a recipient is selected and
  // still refused.
  select(*contactsPanel, {"Smithson"});
  dialog->mNextButton->click();
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Recipient is missing required contact information: To share files")));
  EXPECT_EQ(step(), 1);

  select(*contactsPanel, {"Smith"});
  dialog->mNextButton->click();
  EXPECT_EQ(step(), 2);
  EXPECT_TRUE(files->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->mBackButton->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->mNextButton->text(), "Next");
  screenshot(*dialog, "share-files-step2");
  dialog->mNextButton->click();
  EXPECT_THAT(takeBoxes(), ElementsAre("No files selected: You must select at least one file."));
  EXPECT_EQ(step(), 2);
  // With a recipient accepted, the way back to step 1 is closed: the click gives a box and step 2
  // stays.
  dialog->mStep1text->click();
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Cannot select new recipient: You have already selected a recipient")));
  EXPECT_EQ(step(), 2);

  chooseAllFiles();
  dialog->mNextButton->click();
  EXPECT_EQ(step(), 3);
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_TRUE(dialog->mBackButton->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->mNextButton->text(), "Finish");
  // Equal cache keys mean that both pixmaps share the same contents, so no pixels need comparing.
  EXPECT_EQ(dialog->mStep3image->pixmap().cacheKey(), QtMIMEfactory::GetPixmap("sendEmail24.png").cacheKey());
  EXPECT_TRUE(composer->mPreferenceCheckBox->isVisibleTo(composer));
  EXPECT_TRUE(composer->mPreferenceCheckBox->isChecked());
  EXPECT_EQ(composer->mPreferenceCheckBox->text(), "Send the recipient this notification");
  EXPECT_EQ(composer->mSubjectEdit->text(), "Your Private Client Site has been updated!");
  screenshot(*dialog, "share-files-step3");

  // Back to step 2 without a check, forward again: the notification keeps the member's edits.
  composer->mSubjectEdit->setText("New files for you");
  // The edited subject differs from the one filled in, so a second filling on the way back to step
  // 3 would show.
  dialog->mStep2text->click();
  EXPECT_EQ(step(), 2);
  dialog->mStep3text->click();
  EXPECT_EQ(step(), 3);
  dialog->mBackButton->click();
  EXPECT_EQ(step(), 2);
  dialog->mNextButton->click();
  EXPECT_EQ(composer->mSubjectEdit->text(), "New files for you");
  EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(ShareFilesDlgTest, TheStepThreeTextFromStepOneChecksTheRecipientOnly)
{
  select(*contactsPanel, {"Smith"});
  // Jumps from step 1 to step 3 with no file chosen and gets no box; the missing files come up
  // only at Finish.
  dialog->mStep3text->click();
  EXPECT_EQ(step(), 3);
  EXPECT_TRUE(takeBoxes().empty());
  holdOutbox();
  // A notification the composer refuses stops Finish before any file is looked at.
  composer->mSubjectEdit->clear();
  dialog->mNextButton->click();
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Invalid Message Contents")));
  EXPECT_EQ(step(), 3);
  // Without a file chosen, Finish shows step 2 again.
  composer->mPreferenceCheckBox->setChecked(false);
  dialog->mNextButton->click();
  EXPECT_THAT(takeBoxes(), ElementsAre("No files selected: You haven't selected any files to share"));
  EXPECT_EQ(step(), 2);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(queued().empty());
}

TEST_F(ShareFilesDlgTest, FinishQueuesTheCheckedNotificationAndImportsTheFiveFiles)
{
  select(*contactsPanel, {"Smith"});
  dialog->mNextButton->click();
  chooseAllFiles();
  dialog->mNextButton->click();
  ASSERT_EQ(step(), 3);
  holdOutbox();
  dialog->mNextButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  std::vector<xcptref<SmartObject>> const messages = queued();
  // More than one message may be waiting, so only an empty queue fails. The notification is
  // expected at the front, as messages[0].
  ASSERT_FALSE(messages.empty());
  {
    // The braces end this reading before the connection returns and events run again.
    SmartTransaction reading(session);
    xcptref<Message> const mail(messages[0]);
    EXPECT_STREQ(mail->getSubject().getConst(), "Your Private Client Site has been updated!");
    EXPECT_STREQ(mail->getRecipient().getConst(), "ann@work.example");
  }
  Outbox::Get().setInternetConnection(true);
  // Polled until each of the five files has content under contact 101, Ann Smith; the first one
  // missing ends that round.
  ASSERT_TRUE(runEventsUntil([&] {
    for (int i = 1; i <= 5; ++i)
      if (store.item("101", "Private Client Site~file" + std::to_string(i) + ".txt").empty())
        return false;
    return true;
  }));
}

TEST_F(ShareFilesDlgTest, AnUncheckedNotificationIsNotSent)
{
  select(*contactsPanel, {"Smith"});
  dialog->mNextButton->click();
  chooseAllFiles();
  dialog->mNextButton->click();
  composer->mPreferenceCheckBox->setChecked(false);
  holdOutbox();
  dialog->mNextButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  SmartTransaction reading(session);
  // Other messages may wait in the outbox, so an empty queue is not demanded. Only one derived
  // from Message but not from QtRequestMessage counts as a notification, and a failure prints its
  // type.
  for (xcptref<SmartObject> const& message : queued())
    EXPECT_FALSE(message->isDerivedFrom(Message::GetType()) && !message->isDerivedFrom("QtRequestMessage"))
      << message->getType();
}
