// The alias members dialog and the delivery notice: their widgets, the notice's fixed places and size,
// and buttons that reach only the slots the dialog classes implement.
#include "messenger/AddMembersDlgBase.h"
#include "messenger/ErrorNotifyDlgBase.h"
#include "messenger/tests/FormTable.h"

#include "controls/QtTextEditControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace
{
// Builds two forms and holds them against literal expected values: window titles, sizes, widget
// texts, declared slots and signal connections. The comparisons that both need come from the
// FormTable.h helpers, which take the form and an expected table or list. Where the question is
// which slot a button reaches, a test uses a counting subclass that overrides the virtual slots
// and appends a word per call, then reads the list. Where the form's own behaviour matters, it
// uses the plain class instead.
class AliasAndNoticeFormsTest : public FormTest
{
};

// Counts what reaches the form's slots.
class CountingAddMembersDlg : public AddMembersDlgBase
{
public:
  // Holds one word per slot call, in call order, so that comparing the whole list catches an
  // extra, repeated or misrouted call as well as a missing one.
  QStringList calls;
  void okButtonClicked() override { calls << "ok"; }
  void cancelButtonClicked() override { calls << "cancel"; }
  void helpButtonClicked() override { calls << "help"; }
};

class CountingErrorNotifyDlg : public ErrorNotifyDlgBase
{
public:
  QStringList calls;
  void btnTakeOutbox() override { calls << "outbox"; }
  void btnClose() override { calls << "close"; }
};
} // namespace

TEST_F(AliasAndNoticeFormsTest, AliasMembersDialogIsBuiltAsDesigned)
{
  AddMembersDlgBase form;
  ExpectFormIdentity(form, "AddMembersDlgBase");
  EXPECT_EQ(form.windowTitle(), "Add Members to Alias");
  EXPECT_FALSE(form.isModal());
  // expandedTo() takes the larger value per dimension, so a minimum size hint of 340 by 330 would
  // make the expected size 357 by 330. Larger fonts therefore do not fail the test.
  EXPECT_EQ(form.size(), QSize(357, 310).expandedTo(form.minimumSizeHint()));
  ExpectFormTable(form,
                  {{"mMembersEdit", "QtTextEditControl", "AddMembersDlgBase", nullptr, "",
                    "Enter the Vesk member name of each member you wish to include in the selected alias.  Separate "
                    "each member name with a comma."},
                   {"mOkButton", "QPushButton", "AddMembersDlgBase", "OK", "",
                    "Click here to add the entered members names to the alias."},
                   {"mCancelButton", "QPushButton", "AddMembersDlgBase", "Cancel", "",
                    "Click here to exit the dialog without saving any of the information entered."},
                   {"mHelpButton", "QPushButton", "AddMembersDlgBase", "Help", "",
                    "Click here to view on-line help for this screen."}});
  EXPECT_TRUE(form.mMembersEdit->toPlainText().isEmpty());
  for (QPushButton* button : {form.mOkButton, form.mCancelButton, form.mHelpButton}) {
    EXPECT_EQ(button->maximumSize(), QSize(70, 25));
    EXPECT_FALSE(button->icon().isNull());
  }
  EXPECT_EQ(DescribeLayout(form, "AddMembersDlgBaseLayout"), "V 9 5: mMembersEdit Layout2");
  EXPECT_EQ(DescribeLayout(form, "Layout2"), "H 0 5: ~ mOkButton mCancelButton mHelpButton");
  EXPECT_EQ(DeclaredMethods(form), (QStringList{"public slot cancelButtonClicked()", "public slot helpButtonClicked()",
                                                "public slot okButtonClicked()", "protected slot languageChange()"}));
  ExpectLanguageChangeKeepsTexts(form);
  ShowAndSave(form, "add-members");
  ExpectConnections(form, {{"mOkButton", "clicked()", "", "okButtonClicked()"},
                           {"mCancelButton", "clicked()", "", "cancelButtonClicked()"},
                           {"mHelpButton", "clicked()", "", "helpButtonClicked()"}});
}

TEST_F(AliasAndNoticeFormsTest, AliasMembersButtonsReachOnlyTheirSlotsAndOkAloneLeavesTheDialogOpen)
{
  CountingAddMembersDlg form;
  // No meta-object of its own: it reports the form's class.
  EXPECT_STREQ(form.metaObject()->className(), "AddMembersDlgBase");
  form.show();
  // click() emits clicked() before it returns, so the overriding slots have run when the list is
  // read. The form's connections reach them through virtual dispatch.
  form.mOkButton->click();
  form.mCancelButton->click();
  form.mHelpButton->click();
  EXPECT_EQ(form.calls, (QStringList{"ok", "cancel", "help"}));
  // The overrides neither accept nor reject, so a hidden dialog here would mean that a button is
  // also connected to something that closes it.
  EXPECT_TRUE(form.isVisible());
  // Rejected is also the result a new QDialog starts with, so this rules out accept() alone; the
  // visibility check above covers reject().
  EXPECT_EQ(form.result(), QDialog::Rejected);

  // Now the base's own okButtonClicked() runs; accept(), reject() and done() would each emit
  // finished().
  AddMembersDlgBase plain;
  plain.show();
  QSignalSpy finished(&plain, &QDialog::finished);
  plain.mOkButton->click();
  EXPECT_TRUE(plain.isVisible());
  EXPECT_TRUE(finished.isEmpty());
}

TEST_F(AliasAndNoticeFormsTest, DeliveryNoticeHasFixedPlacesAndSize)
{
  ErrorNotifyDlgBase form;
  ExpectFormIdentity(form, "ErrorNotifyDlgBase");
  EXPECT_EQ(form.windowTitle(), "Message cannot be delivered");
  // The form's size at least, fixed; larger only where today's fonts need it.
  QSize const size = form.size();
  EXPECT_GE(size.width(), 260);
  EXPECT_GE(size.height(), 200);
  EXPECT_EQ(form.minimumSize(), size);
  EXPECT_EQ(form.maximumSize(), size);
  EXPECT_EQ(form.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(form.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  // With no layout, the children stay where the form's code put them, which is why each place is
  // checked by hand below.
  EXPECT_EQ(form.layout(), nullptr);
  ExpectFormTable(form, {{"mDoNotWarn", "QCheckBox", "ErrorNotifyDlgBase", "Do not warn me of undelivered messages"},
                         {"mCloseBtn", "QPushButton", "ErrorNotifyDlgBase", "&Close"},
                         {"TextLabel1", "QLabel", "ErrorNotifyDlgBase",
                          "A message you have sent cannot be delivered. It\nhas been moved to the \"Outbox\" "
                          "folder.\n\nTo correct the problem, go to the \"Outbox\" folder\nand double-click on the "
                          "message."},
                         {"mTakeToOutbox", "QPushButton", "ErrorNotifyDlgBase", "Take me to the Outbox Folder"}});
  // The form's places, each at least its size there, every text whole and inside the notice.
  int const below = form.TextLabel1->height() - 65;
  // A label grown beyond 65 pixels pushes the widgets beneath it down by the same amount. At a
  // height of 80, `below` is 15 and the y positions 88, 126 and 161 become 103, 141 and 176.
  EXPECT_GE(below, 0);
  EXPECT_LE(form.TextLabel1->sizeHint().height(), form.TextLabel1->height());
  EXPECT_EQ(form.TextLabel1->pos(), QPoint(11, 10));
  EXPECT_EQ(form.mTakeToOutbox->y(), 88 + below);
  EXPECT_EQ(form.mDoNotWarn->geometry().topLeft(), QPoint(15, 126 + below));
  // Its x is counted from the right edge: in a notice 260 wide it starts at 170 and ends at 242,
  // leaving 18 pixels.
  EXPECT_EQ(form.mCloseBtn->geometry(), QRect(size.width() - 90, 161 + below, 72, 26));
  EXPECT_GE(form.TextLabel1->width(), 234);
  EXPECT_GE(form.mDoNotWarn->width(), 222);
  EXPECT_GE(form.mTakeToOutbox->width(), 175);
  for (QWidget* part : std::initializer_list<QWidget*>{form.TextLabel1, form.mDoNotWarn, form.mTakeToOutbox}) {
    EXPECT_LE(part->sizeHint().width(), part->width()) << part->objectName().toStdString();
    EXPECT_TRUE(form.rect().contains(part->geometry())) << part->objectName().toStdString();
  }
  EXPECT_TRUE(form.mCloseBtn->isDefault());
  EXPECT_FALSE(form.mCloseBtn->isFlat());
  EXPECT_FALSE(form.mCloseBtn->icon().isNull());
  EXPECT_FALSE(form.mDoNotWarn->isChecked());
  EXPECT_EQ(DeclaredMethods(form), (QStringList{"public slot btnTakeOutbox()", "public slot btnClose()",
                                                "protected slot languageChange()"}));
  ExpectTabOrder(form, {"mCloseBtn", "mTakeToOutbox", "mDoNotWarn"});
  ExpectLanguageChangeKeepsTexts(form);

  // Whatever it is asked, the notice keeps its size.
  form.resize(600, 500);
  ShowAndSave(form, "error-notify");
  // The resize to 600 by 500 is cut back to the equal minimum and maximum; reading the size after
  // ShowAndSave() covers that step too.
  EXPECT_EQ(form.size(), size);
  ExpectConnections(form, {{"mTakeToOutbox", "clicked()", "", "btnTakeOutbox()"},
                           {"mCloseBtn", "clicked()", "", "btnClose()"}});
}

TEST_F(AliasAndNoticeFormsTest, ReturnInTheDeliveryNoticePressesClose)
{
  CountingErrorNotifyDlg form;
  ShowActive(form);
  // Focus goes to the check box because a focused push button in a QDialog becomes the default
  // button itself. From the check box, Return passes up to the dialog, which clicks the default
  // button, mCloseBtn.
  form.mDoNotWarn->setFocus();
  QTest::keyClick(form.mDoNotWarn, Qt::Key_Return);
  EXPECT_EQ(form.calls, QStringList{"close"});
  // The form itself closes nothing: the notice class does.
  EXPECT_TRUE(form.isVisible());
  form.mTakeToOutbox->click();
  EXPECT_EQ(form.calls, (QStringList{"close", "outbox"}));
}
