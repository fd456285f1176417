// The step frame through the notify-contacts wizard: the form, the step display (panels, arrows,
// highlighted text, pictures, Next and Finish), the step texts and their warnings, the e-mail check
// of step 1, the composer filled once from the contact, and Finish queuing the notification.
#include "guides/NotifyContactsDlg.h"
#include "guides/tests/GuidesTestSupport.h"

using wizardtest::screenshot;
using wizardtest::select;
using wizardtest::shownStep;

#include "controls/QtComboBox.h"
#include "controls/QtMIMEfactory.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendPanel.h"
#include "session/Message.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QMetaMethod>
#include <QTextEdit>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
class NotifyContactsDlgTest : public GuidesTest
{
protected:
  void SetUp() override
  {
    GuidesTest::SetUp();
    dialog = std::make_unique<NotifyContactsDlg>();
    dialog->show();
    contacts = dialog->findChild<ContactsPanel*>();
    composer = dialog->findChild<SendPanel*>();
    ASSERT_NE(contacts, nullptr);
    ASSERT_NE(composer, nullptr);
    search(*contacts, "Smith", 3);
  }

  void TearDown() override
  {
    dialog.reset();
    GuidesTest::TearDown();
  }

  std::unique_ptr<NotifyContactsDlg> dialog;
  ContactsPanel* contacts = nullptr;
  SendPanel* composer = nullptr;
};
} // namespace

TEST_F(NotifyContactsDlgTest, TheFormsFrameNamesSizeAndSlots)
{
  EXPECT_EQ(dialog->objectName(), "NotifyContactsDlg");
  EXPECT_EQ(NotifyContactsDlg(nullptr, "notify").objectName(), "notify");
  EXPECT_EQ(NotifyContactsDlgBase().objectName(), "NotifyContactsDlgBase");
  EXPECT_EQ(dialog->windowTitle(), "Notify contact");
  EXPECT_GE(dialog->width(), 780);
  EXPECT_GE(dialog->height(), 580);
  EXPECT_EQ(dialog->layout()->objectName(), "NotifyContactsDlgBaseLayout");
  EXPECT_EQ(dialog->groupBox1->maximumHeight(), 110);
  EXPECT_EQ(dialog->groupBox1->palette().color(QPalette::Window), QColor(104, 102, 98));
  EXPECT_EQ(dialog->mStep1text->text(), "1. Select contact");
  EXPECT_EQ(dialog->mStep2text->text(), "2. Prepare Notification");
  EXPECT_EQ(dialog->mStep3text, nullptr);
  EXPECT_TRUE(dialog->mStep1text->isFlat());
  EXPECT_EQ(dialog->mStep1text->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(dialog->mStep1image->size(), QSize(32, 32));
  EXPECT_EQ(dialog->mCancelButton->text(), "Cancel");
  EXPECT_TRUE(dialog->mStepDescription->isReadOnly());
  EXPECT_EQ(contacts->parentWidget(), dialog->mSettingsGroup);

  QStringList declared;
  QMetaObject const& form = NotifyContactsDlgBase::staticMetaObject;
  for (int i = form.methodOffset(); i < form.methodCount(); ++i)
    declared << QString::fromLatin1(form.method(i).methodSignature());
  EXPECT_EQ(declared, QStringList({"backButtonClicked()", "nextButtonClicked()", "cancelButtonClicked()",
                                "step1textClicked()", "step2textClicked()", "languageChange()"}));
  EXPECT_GE(NotifyContactsDlg::staticMetaObject.indexOfSlot("onContactSelectionChanged()"), 0);
  EXPECT_GE(NotifyContactsDlg::staticMetaObject.indexOfSlot("event(QEvent*)"), 0);
}

TEST_F(NotifyContactsDlgTest, StepOneFollowsTheSelectionAndHighlightsItsText)
{
  EXPECT_EQ(shownStep(*dialog, *dialog), 1);
  EXPECT_TRUE(contacts->isVisibleTo(dialog.get()));
  EXPECT_FALSE(composer->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->mBackButton->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->mNextButton->text(), "Next");
  EXPECT_FALSE(dialog->mNextButton->isEnabled());
  EXPECT_THAT(dialog->mStepDescription->toPlainText().toStdString(), HasSubstr("select the contact for whom"));
  EXPECT_EQ(dialog->mStep1text->font().pointSize(), 17);
  EXPECT_EQ(dialog->mStep1text->palette().color(QPalette::ButtonText), QColor(255, 255, 255));
  EXPECT_EQ(dialog->mStep2text->font().pointSize(), 14);
  EXPECT_EQ(dialog->mStep2text->palette().color(QPalette::ButtonText), QColor(0, 0, 127));
  EXPECT_EQ(dialog->mStep1image->pixmap().cacheKey(), QtMIMEfactory::GetPixmap("contact32.png").cacheKey());
  screenshot(*dialog, "notify-contacts-step1");

  select(*contacts, {"Smith"});
  EXPECT_TRUE(dialog->mNextButton->isEnabled());
  contacts->getContactListView()->clearSelection();
  EXPECT_FALSE(dialog->mNextButton->isEnabled());
  // Only one contact at a time.
  select(*contacts, {"Smith", "Smithers"});
  EXPECT_EQ(contacts->getContactListView()->selectionMode(), LegacyListView::Single);
}

TEST_F(NotifyContactsDlgTest, StepTwoShowsTheNotificationFilledOnceAndStepOneCannotBeChosenAgain)
{
  select(*contacts, {"Smith"});
  dialog->mNextButton->click();
  EXPECT_EQ(shownStep(*dialog, *dialog), 2);
  EXPECT_TRUE(takeAsked().empty());
  EXPECT_FALSE(contacts->isVisibleTo(dialog.get()));
  EXPECT_TRUE(composer->isVisibleTo(dialog.get()));
  EXPECT_FALSE(composer->isWindow());
  EXPECT_FALSE(dialog->mBackButton->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->mNextButton->text(), "Finish");
  EXPECT_EQ(dialog->mNextButton->icon().pixmap(16).cacheKey() != 0, true);
  EXPECT_EQ(dialog->mStep2text->font().pointSize(), 17);
  EXPECT_EQ(dialog->mStep1text->font().pointSize(), 14);
  EXPECT_EQ(composer->mToEditableCombo->currentText(), "ann@work.example");
  EXPECT_EQ(composer->mSubjectEdit->text(), "Your Private Client Site has been updated!");
  EXPECT_THAT(composer->mSendBody->toPlainText().toStdString(), HasSubstr("Ann"));
  EXPECT_TRUE(composer->mSendBody->textCursor().hasSelection());
  for (QWidget* hidden : {static_cast<QWidget*>(composer->mOkButton), static_cast<QWidget*>(composer->mCancelButton),
                          static_cast<QWidget*>(composer->mHelpPushButton),
                          static_cast<QWidget*>(composer->mBigSendButton),
                          static_cast<QWidget*>(composer->mToEditableCombo), static_cast<QWidget*>(composer->mToText),
                          static_cast<QWidget*>(composer->mPreferenceCheckBox)})
    EXPECT_FALSE(hidden->isVisibleTo(composer)) << hidden->objectName().toStdString();
  EXPECT_FALSE(composer->mAttachButton->isEnabled());
  screenshot(*dialog, "notify-contacts-step2");

  dialog->mStep1text->click();
  EXPECT_THAT(takeAsked(), ElementsAre(HasSubstr("Cannot select new contact: You have already selected a contact")));
  EXPECT_EQ(shownStep(*dialog, *dialog), 2);
  // The member's edits stay: the composer is filled on the first entry only.
  composer->mSubjectEdit->setText("Changed");
  dialog->mStep2text->click();
  EXPECT_EQ(composer->mSubjectEdit->text(), "Changed");
}

TEST_F(NotifyContactsDlgTest, AContactWithoutAnAddressIsRefusedWithAWarning)
{
  select(*contacts, {"Smithson"});
  EXPECT_TRUE(dialog->mNextButton->isEnabled());
  dialog->mNextButton->click();
  EXPECT_THAT(takeAsked(), ElementsAre("Contact missing required information: To send a notification, a selected "
                                       "contact is required to have an\nemail address.\n\nYou can enter this "
                                       "information using RuzizorEdezivu."));
  EXPECT_EQ(shownStep(*dialog, *dialog), 1);
  dialog->mStep2text->click();
  EXPECT_EQ(takeAsked().size(), 1u);
  EXPECT_EQ(shownStep(*dialog, *dialog), 1);
  EXPECT_EQ(contacts->getContactListView()->getFirstSelectedItem() != nullptr, true);
}

TEST_F(NotifyContactsDlgTest, FinishQueuesTheNotificationOrStaysWhenTheComposerRefusesIt)
{
  holdOutbox();
  select(*contacts, {"Smith"});
  dialog->mStep2text->click();
  ASSERT_EQ(shownStep(*dialog, *dialog), 2);

  composer->mSubjectEdit->clear();
  dialog->mNextButton->click();
  EXPECT_THAT(takeAsked(), ElementsAre(HasSubstr("Invalid Message Contents")));
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(shownStep(*dialog, *dialog), 2);

  composer->mSubjectEdit->setText(NotifyContactsDlg::tr("Your Private Client Site has been updated!"));
  dialog->mNextButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  std::vector<xcptref<SmartObject>> const messages = queued();
  ASSERT_EQ(messages.size(), 1u);
  SmartTransaction reading(session);
  xcptref<Message> const mail(messages[0]);
  EXPECT_STREQ(mail->getRecipient().getConst(), "ann@work.example");
  EXPECT_STREQ(mail->getSubject().getConst(), "Your Private Client Site has been updated!");
}

TEST_F(NotifyContactsDlgTest, AContactWithoutAFirstNameGetsTheSubjectAndAddressButNoBody)
{
  putContact("505", "", "Smithy");
  search(*contacts, "Smithy", 1);
  select(*contacts, {"Smithy"});
  dialog->mNextButton->click();
  ASSERT_EQ(shownStep(*dialog, *dialog), 2);
  EXPECT_EQ(composer->mToEditableCombo->currentText(), "ann@work.example");
  EXPECT_EQ(composer->mSubjectEdit->text(), "Your Private Client Site has been updated!");
  EXPECT_TRUE(composer->mSendBody->toPlainText().trimmed().isEmpty());
}
