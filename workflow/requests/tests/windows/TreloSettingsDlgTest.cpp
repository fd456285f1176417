// The workflow settings dialog: its form, the options it reads and writes, and for the account's
// administrator the authorised address masks fetched from and sent to the stand-in workflow
// centre, with the typed masks' checks, the OK held while a mask is being typed, and the failures.
#include "workflow/requests/tests/windows/RequestWindowsTestSupport.h"

#include "workflow/inbox/TaskInboxPanel.h"
#include "workflow/requests/TreloSettingsDlg.h"

#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TreloSettingsDlgTest : public RequestWindowsTest
{
protected:
  void SetUp() override
  {
    RequestWindowsTest::SetUp();
    inboxPanel = std::make_unique<TaskInboxPanel>(nullptr, "TaskInboxPanel");
  }

  void TearDown() override
  {
    // A test's dialog is a local of its body, so it is already gone here. The panel it was given
    // goes next, and the base fixture, whose session and services both of them used, goes last.
    inboxPanel.reset();
    RequestWindowsTest::TearDown();
  }

  // The export of an address collection: one empty child per mask.
  std::string masks(std::vector<char const*> const& names)
  {
    // The same export serves as the centre's answer and as the expected content of an update. The
    // comparison is therefore one of whole texts: a mask too many or too few fails the test.
    return exportOf([&names] {
      XStringList list;
      for (char const* name : names)
        list.addLast(name);
      return SmartObject::CreateCollectionFrom(list);
    });
  }

  std::unique_ptr<TreloSettingsDlg> open()
  {
    // The test owns the dialog, so its result and widgets can still be read after OK has closed
    // it.
    auto dialog = std::make_unique<TreloSettingsDlg>(session, "jo", *inboxPanel, nullptr, nullptr, true);
    dialog->show();
    return dialog;
  }

  // The administrator's dialog once the masks have arrived.
  std::unique_ptr<TreloSettingsDlg> openLoaded(std::vector<char const*> const& shown)
  {
    // The role and the answer must both be in place before open, because the dialog asks the
    // centre for the masks without further prompting. These are EXPECTs because an ASSERT cannot
    // be used in a function that returns a value; after a failure here the test runs on.
    EXPECT_TRUE(storeAccount(AccountInfo::kAdmin));
    centre.answerObjects("getAuthorizedIPs", masks(shown));
    auto dialog = open();
    EXPECT_TRUE(runEventsUntil([&] { return dialog->hasAddresses(); }));
    return dialog;
  }

  static std::vector<std::string> rows(TreloSettingsDlg& dialog) { return rowTexts(*dialog.mAddresses); }

  static std::vector<std::string> rowTexts(LegacyListView& view)
  {
    std::vector<std::string> texts;
    // Follows the rows from top to bottom, so the result also proves the order on screen. Only the
    // first column is read.
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->itemBelow())
      texts.push_back(row->text(0).toStdString());
    return texts;
  }

  // The masks each update carried, in order.
  std::vector<std::string> sentUpdates()
  {
    // A refused update counts as well, so the size of the result is the number of times the list
    // was sent.
    std::vector<std::string> sent;
    for (WorkflowCentreStandIn::Put const& put : centre.putsFor("updateAuthorizedIPs"))
      sent.push_back(put.imported);
    return sent;
  }

  // The editor loses the focus (to OK, when OK was pressed), which ends the edit as accepted.
  static void leaveEditor(TreloSettingsDlg& dialog)
  {
    // With no editor open this only delivers the waiting events. The end of an edit is handled
    // through posted events, so without that delivery the list would still look as it did before
    // the edit ended.
    if (auto* const editor = dialog.mAddresses->findChild<QLineEdit*>())
      editor->clearFocus();
    QCoreApplication::sendPostedEvents();
  }

  static void type(TreloSettingsDlg& dialog, QString const& text)
  {
    // A failed ASSERT leaves only this helper, not the test that called it. The text is replaced
    // as a whole and the edit stays open until Return, Escape or the loss of focus ends it.
    auto* const editor = dialog.mAddresses->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
  }

  std::unique_ptr<TaskInboxPanel> inboxPanel;
};

TEST_F(TreloSettingsDlgTest, TheFormHoldsTheOptionsTheAddressesAndTheButtons)
{
  // The form is built bare, with no session or account, so only its fixed texts, sizes and list
  // modes are checked.
  TreloSettingsDlgBase form;
  EXPECT_EQ(form.objectName(), QStringLiteral("TreloSettingsDlgBase"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vesk VedureraZeraruv Settings"));
  // These are minimums, as the form may come out larger under another font or style.
  EXPECT_GE(form.width(), 489);
  EXPECT_GE(form.height(), 262);
  EXPECT_EQ(form.mPlayInboxSound->text(), QStringLiteral("Play sound when a new task arrives in your Inbox"));
  EXPECT_EQ(form.mPlayGroupInboxSound->whatsThis(),
            QStringLiteral("Click here if you want a notification sound to alert you when a new task arrives in "
                           "your Group Inbox."));
  EXPECT_EQ(form.mShowQuickTaskPane->text(), QStringLiteral("Show the Quick Task area"));
  ASSERT_EQ(form.mTaskHiliteMode->count(), 3);
  EXPECT_EQ(form.mTaskHiliteMode->itemText(2), QStringLiteral("Advanced"));
  EXPECT_EQ(form.textLabel1->text(), QStringLiteral("Task inbox highlighting mode"));
  EXPECT_EQ(form.mIPaddressGroup->title(), QStringLiteral("IP Addresses"));
  EXPECT_EQ(form.mAddresses->columnText(0), QStringLiteral("Address"));
  // Other tests lean on these two modes: Extended lets several rows be selected for one removal,
  // and Accept keeps the typed text when the editor loses the focus.
  EXPECT_EQ(form.mAddresses->selectionMode(), LegacyListView::Extended);
  EXPECT_EQ(form.mAddresses->defaultRenameAction(), LegacyListView::Accept);
  EXPECT_EQ(form.mAddAddressButton->shortcut(), QKeySequence(QStringLiteral("Alt+A")));
  EXPECT_EQ(form.mRemoveAddressButton->text(), QStringLiteral("&Remove"));
  EXPECT_TRUE(form.mOKbutton->isDefault());
  for (QPushButton* button : {form.mOKbutton, form.mCancelButton, form.mHelpButton}) {
    EXPECT_LE(button->maximumWidth(), 70);
    EXPECT_LE(button->maximumHeight(), 25);
    EXPECT_FALSE(button->icon().isNull());
  }
  EXPECT_EQ(form.mHelpButton->whatsThis(), QStringLiteral("Click here to view the on-line help for this screen."));
}

TEST_F(TreloSettingsDlgTest, AnotherMemberSeesNoAddressesAndOKWritesTheOptionsAsNumbersAndCloses)
{
  ASSERT_TRUE(storeAccount(AccountInfo::kResource));
  // Only the inbox sound is stored, with a number other than 1; the remaining options stay unset
  // so that their defaults show as well.
  VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kOptionPlaySoundInbox, uint32_t(7), nullptr);
  auto dialog = open();
  saveScreenshot(*dialog, "member");
  EXPECT_FALSE(dialog->isAdministrator());
  EXPECT_TRUE(dialog->mIPaddressGroup->isHidden());
  // Any number but 0 is on; nothing stored is off, and "Normal".
  EXPECT_TRUE(dialog->mPlayInboxSound->isChecked());
  EXPECT_FALSE(dialog->mPlayGroupInboxSound->isChecked());
  EXPECT_FALSE(dialog->mShowQuickTaskPane->isChecked());
  EXPECT_EQ(dialog->mTaskHiliteMode->currentText(), QStringLiteral("Normal"));

  // The group sound is left untouched and had no stored value, yet 0 is expected for it below: OK
  // also writes options the user did not change.
  dialog->mPlayInboxSound->setChecked(false);
  dialog->mShowQuickTaskPane->setChecked(true);
  dialog->mTaskHiliteMode->setCurrentIndex(0);
  QTest::mouseClick(dialog->mOKbutton, Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(storedOption(VedureraZeraruv::kOptionPlaySoundInbox, nullptr), "Uint32 0");
  EXPECT_EQ(storedOption(VedureraZeraruv::kOptionPlaySoundGroupInbox, nullptr), "Uint32 0");
  EXPECT_EQ(storedOption(VedureraZeraruv::kOptionTaskHiliting, nullptr), "Uint32 0");
  // The open panel takes the new setting at once; with a maximum height of 0 the quick task area
  // would stay collapsed.
  EXPECT_GT(inboxPanel->mQuickTaskBox->maximumHeight(), 0);
  // Read back as a boolean (the inbox panel, told to apply it, stores it its own way).
  EXPECT_TRUE(VedureraZeraruv::GetBooleanOption(session, "jo", VedureraZeraruv::kOptionShowQuickTaskArea, false,
                                                nullptr));
  // The queue must be empty first, or a request still waiting in it would let the two checks below
  // pass too early.
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(centre.queriesFor("getAuthorizedIPs"), IsEmpty());
  EXPECT_THAT(centre.queriesFor("updateAuthorizedIPs"), IsEmpty());
}

TEST_F(TreloSettingsDlgTest, TheHighlightingModeShowsWhatIsStored)
{
  ASSERT_TRUE(storeAccount(AccountInfo::kResource));
  // A mode the dialog does not know shows the default.
  for (auto [stored, shown] : {std::pair<uint32_t, char const*>{2, "Advanced"}, {0, "None"}, {1, "Normal"},
                               {9, "Normal"}}) {
    VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kOptionTaskHiliting, stored, nullptr);
    // The dialog lives for this one statement, so each pass reads the stored number afresh. The
    // number is printed on failure to tell the passes apart.
    EXPECT_EQ(open()->mTaskHiliteMode->currentText().toStdString(), shown) << stored;
  }
}

TEST_F(TreloSettingsDlgTest, TheAdministratorWaitsForTheMasksThenSeesThem)
{
  ASSERT_TRUE(storeAccount(AccountInfo::kAdmin));
  // The answer is held back, so the waiting state lasts as long as the checks on it need.
  centre.service().on(WorkflowCentreStandIn::kExpert, "getAuthorizedIPs",
                      held.handler(masks({"10.0.0.0/8", "192.168.1.7/32"})));
  auto dialog = open();
  EXPECT_TRUE(dialog->isAdministrator());
  EXPECT_FALSE(dialog->mIPaddressGroup->isHidden());
  // This text is a row of the list but not a mask, and the list and both its buttons are disabled
  // for as long as it stands there.
  EXPECT_THAT(rows(*dialog), ElementsAre("syncing with server..."));
  for (QWidget* widget : {static_cast<QWidget*>(dialog->mAddresses), static_cast<QWidget*>(dialog->mAddAddressButton),
                          static_cast<QWidget*>(dialog->mRemoveAddressButton)})
    EXPECT_FALSE(widget->isEnabled());
  ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  saveScreenshot(*dialog, "syncing");
  held.release();
  ASSERT_TRUE(runEventsUntil([&] { return dialog->hasAddresses(); }));
  EXPECT_THAT(rows(*dialog), ElementsAre("10.0.0.0/8", "192.168.1.7/32"));
  EXPECT_TRUE(dialog->mAddresses->isEnabled());
  EXPECT_TRUE(dialog->mAddAddressButton->isEnabled());
  saveScreenshot(*dialog, "administrator");
  // Exactly one entry: opening the dialog fetches the masks once.
  EXPECT_THAT(centre.queriesFor("getAuthorizedIPs"), ElementsAre("&function=getAuthorizedIPs"));
}

TEST_F(TreloSettingsDlgTest, TypedMasksAreTrimmedAndCheckedAndEachGoodOneStartsTheNext)
{
  auto dialog = openLoaded({});
  struct Case
  {
    char const* typed;
    bool good;
  };
  for (Case const& c : std::vector<Case>{{"0.0.0.0/0", true},
                                         {"  255.255.255.255/32 ", true},
                                         {"10.1.2.3", false},
                                         {"10.1.2.3/33", false},
                                         {"10.1.256.3/8", false},
                                         {"10.-1.2.3/8", false},
                                         {"10.1.2/8", false},
                                         {"ten.1.2.3/8", false},
                                         {"", false}}) {
    SCOPED_TRACE(c.typed);
    // Drops whatever the previous case left, so that only this row's question is counted.
    takeAsked();
    // A bound row, so that an empty text is a mask too.
    auto* const row = new SmartListViewItem(dialog->mAddresses, dynamic_cast<SmartListViewItem*>(
                                                                  dialog->mAddresses->lastItem()));
    {
      // The object is made and named inside a transaction of its own, which the closing brace ends
      // before the dialog's handler runs.
      SmartTransaction making(session);
      xcptref<SmartObject> const good(new SmartObject());
      modify(good)->setName("1.1.1.1/1");
      row->setObjectRef(good);
    }
    // The end of an edit is played by hand: the row takes the raw text, blanks included, and the
    // handler is called with that same text. No editor has been opened at this point.
    row->setText(0, QString::fromUtf8(c.typed));
    dialog->addressesItemRenamed(row, 0, QString::fromUtf8(c.typed));
    if (c.good) {
      EXPECT_THAT(takeAsked(), IsEmpty());
      EXPECT_EQ(row->text(0), QString::fromUtf8(c.typed).trimmed());
      // The next one is being typed in a new last row.
      EXPECT_TRUE(dialog->mAddresses->isRenaming());
      EXPECT_NE(dialog->mAddresses->lastItem(), row);
    } else {
      EXPECT_THAT(takeAsked(),
                  ElementsAre("Invalid Address: Address must be entered in the following format: 0.0.0.0/0"));
      // The same row is typed again; it keeps its last good mask meanwhile.
      EXPECT_TRUE(dialog->mAddresses->isRenaming());
      EXPECT_EQ(dialog->mAddresses->lastItem(), row);
      EXPECT_EQ(row->text(0), QStringLiteral("1.1.1.1/1"));
    }
    // Escape ends the series: a new row goes, a bound one stays as it was.
    QTest::keyClick(dialog->mAddresses->findChild<QLineEdit*>(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(dialog->mAddresses->isRenaming());
    EXPECT_EQ(dialog->mAddresses->lastItem(), row);
  }
  // Two good masks, then seven rows for the seven refused texts, each still showing the mask it
  // was bound to.
  EXPECT_THAT(rows(*dialog), ElementsAre("0.0.0.0/0", "255.255.255.255/32", "1.1.1.1/1", "1.1.1.1/1", "1.1.1.1/1",
                                         "1.1.1.1/1", "1.1.1.1/1", "1.1.1.1/1", "1.1.1.1/1"));
}

TEST_F(TreloSettingsDlgTest, AddingThroughTheButtonAndTheListAndRemovingTheSelection)
{
  auto dialog = openLoaded({"10.0.0.0/8", "11.0.0.0/8", "12.0.0.0/8"});
  QTest::mouseClick(dialog->mAddAddressButton, Qt::LeftButton);
  ASSERT_TRUE(dialog->mAddresses->isRenaming());
  type(*dialog, QStringLiteral("13.0.0.0/8"));
  QTest::keyClick(dialog->mAddresses->findChild<QLineEdit*>(), Qt::Key_Return);
  QCoreApplication::sendPostedEvents();
  // Escape on the row that follows removes it.
  ASSERT_TRUE(dialog->mAddresses->isRenaming());
  QTest::keyClick(dialog->mAddresses->findChild<QLineEdit*>(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents();
  EXPECT_THAT(rows(*dialog), ElementsAre("10.0.0.0/8", "11.0.0.0/8", "12.0.0.0/8", "13.0.0.0/8"));
  // A left click below the rows starts a new one; any other does not.
  dialog->addressesMouseButtonClicked(Qt::RightButton, nullptr, QPoint(), 0);
  EXPECT_FALSE(dialog->mAddresses->isRenaming());
  dialog->addressesMouseButtonClicked(Qt::LeftButton, nullptr, QPoint(), 0);
  EXPECT_TRUE(dialog->mAddresses->isRenaming());
  QTest::keyClick(dialog->mAddresses->findChild<QLineEdit*>(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents();
  dialog->mAddresses->clearSelection();
  for (LegacyListViewItem* row = dialog->mAddresses->firstChild(); row; row = row->itemBelow())
    if (row->text(0).startsWith(QLatin1String("11")) || row->text(0).startsWith(QLatin1String("13")))
      dialog->mAddresses->setSelected(row, true);
  QTest::mouseClick(dialog->mRemoveAddressButton, Qt::LeftButton);
  EXPECT_THAT(rows(*dialog), ElementsAre("10.0.0.0/8", "12.0.0.0/8"));

  QTest::mouseClick(dialog->mOKbutton, Qt::LeftButton);
  // Closed only once the centre took the list.
  ASSERT_TRUE(runEventsUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_THAT(sentUpdates(), ElementsAre(masks({"10.0.0.0/8", "12.0.0.0/8"})));
}

TEST_F(TreloSettingsDlgTest, OKWhileAMaskIsTypedStoresItThenSendsAndCloses)
{
  auto dialog = openLoaded({"10.0.0.0/8"});
  dialog->addAddressButtonClicked();
  type(*dialog, QStringLiteral("bad"));
  // Calling the slot directly does not move the focus as a mouse click would. The editor is still
  // open, so OK has to wait for the mask instead of sending the list without it.
  dialog->okButtonClicked();
  EXPECT_TRUE(dialog->isOKpending());
  // Losing the focus ends the edit; an invalid mask is typed again with OK still pending.
  leaveEditor(*dialog);
  EXPECT_THAT(takeAsked(), ElementsAre("Invalid Address: Address must be entered in the following format: 0.0.0.0/0"));
  ASSERT_TRUE(dialog->mAddresses->isRenaming());
  EXPECT_TRUE(dialog->isOKpending());
  EXPECT_TRUE(dialog->isVisible());
  type(*dialog, QStringLiteral(" 172.16.0.0/12 "));
  leaveEditor(*dialog);
  ASSERT_TRUE(runEventsUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_THAT(sentUpdates(), ElementsAre(masks({"10.0.0.0/8", "172.16.0.0/12"})));
}

// The press on OK ends the edit; the row hears of it only after the click, as the mouse's press and
// release come in one go.
TEST_F(TreloSettingsDlgTest, OKWhoseClickEndsTheEditKeepsTheTypedMask)
{
  auto dialog = openLoaded({"10.0.0.0/8"});
  dialog->addAddressButtonClicked();
  type(*dialog, QStringLiteral("10.1.0.0/16"));
  // The posted events are deliberately not delivered here. The list no longer counts as renaming,
  // but the dialog has not yet dealt with the new text, so OK must not take the lack of an editor
  // to mean that the list is complete.
  dialog->mAddresses->findChild<QLineEdit*>()->clearFocus();
  ASSERT_FALSE(dialog->mAddresses->isRenaming());
  dialog->okButtonClicked();
  ASSERT_TRUE(runEventsUntil([&] { return !dialog->isVisible(); }));
  EXPECT_THAT(sentUpdates(), ElementsAre(masks({"10.0.0.0/8", "10.1.0.0/16"})));
}

TEST_F(TreloSettingsDlgTest, OKPressedOnTheEmptyRowAfterAGoodMaskLeavesThatRowOut)
{
  auto dialog = openLoaded({});
  dialog->addAddressButtonClicked();
  type(*dialog, QStringLiteral("10.0.0.0/8"));
  QTest::keyClick(dialog->mAddresses->findChild<QLineEdit*>(), Qt::Key_Return);
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(dialog->mAddresses->isRenaming());
  // Return has stored the good mask and opened an empty row under it. An empty text on a bound row
  // is refused as a mask, but this new row has never held one, so with OK pending it is dropped
  // without a question.
  dialog->okButtonClicked();
  leaveEditor(*dialog);
  EXPECT_THAT(takeAsked(), IsEmpty());
  ASSERT_TRUE(runEventsUntil([&] { return !dialog->isVisible(); }));
  EXPECT_THAT(sentUpdates(), ElementsAre(masks({"10.0.0.0/8"})));
}

TEST_F(TreloSettingsDlgTest, OKBeforeTheMasksArriveSavesTheOptionsSendsNoListAndCloses)
{
  ASSERT_TRUE(storeAccount(AccountInfo::kAdmin));
  centre.service().on(WorkflowCentreStandIn::kExpert, "getAuthorizedIPs", held.handler(masks({"10.0.0.0/8"})));
  auto dialog = open();
  ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  dialog->mPlayGroupInboxSound->setChecked(true);
  dialog->okButtonClicked();
  // The result is there with no events run in between: without a fetched list there is nothing to
  // wait for, and the options are stored at once.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(storedOption(VedureraZeraruv::kOptionPlaySoundGroupInbox, nullptr), "Uint32 1");
  // The fetch still waiting is cancelled with the dialog: its answer reaches nothing.
  dialog.reset();
  // Released only after the dialog is destroyed, so that the answer comes back when nobody is left
  // to take it.
  held.release();
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(centre.putsFor("updateAuthorizedIPs").empty());
}

TEST_F(TreloSettingsDlgTest, TheCentreRefusesTheAddressesToAnyoneButItsAdministrator)
{
  // The account record names jo the administrator; the centre knows better.
  ASSERT_TRUE(storeAccount(AccountInfo::kAdmin));
  // The dialog goes by the account record and so shows the addresses and asks for them; the
  // refusal comes from the centre.
  centre.setAdministrator("ann");
  auto dialog = open();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeAsked(), ElementsAre(std::string("Error: ") + WorkflowCentreStandIn::kNotAdministrator));
  // The list stays waiting, and OK sends nothing of it.
  EXPECT_THAT(rows(*dialog), ElementsAre("syncing with server..."));
  EXPECT_FALSE(dialog->mAddresses->isEnabled());
  dialog->okButtonClicked();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(centre.putsFor("updateAuthorizedIPs").empty());
}

TEST_F(TreloSettingsDlgTest, ARefusedUpdateKeepsTheDialogOpenAndOKSendsAgain)
{
  auto dialog = openLoaded({"10.0.0.0/8"});
  centre.refuse("updateAuthorizedIPs", "The list could not be stored");
  dialog->mTaskHiliteMode->setCurrentIndex(2);
  dialog->okButtonClicked();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeAsked(), ElementsAre("Error: The list could not be stored"));
  EXPECT_TRUE(dialog->isVisible());
  // The options are stored although the list was refused, so a failed update does not undo them.
  EXPECT_EQ(storedOption(VedureraZeraruv::kOptionTaskHiliting, nullptr), "Uint32 2");
  // Lifts the refusal only; the update already recorded stays, which is why two are counted at the
  // end.
  centre.forget("updateAuthorizedIPs");
  dialog->okButtonClicked();
  ASSERT_TRUE(runEventsUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(sentUpdates().size(), 2u);
}

} // namespace
