// The messenger settings against a real database and a stand-in post office: each option's
// default, store and reload; the SMTP password protected at rest; the "updateSMTP" request; the
// post-office pages; the enabling rules; and the main window put away after the last deletion.
#include "messenger/MsgrSettingsDlg.h"
#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include "messengerdata/Messages.h"
#include "profiles/ProtectedPassword.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <variant>

using testing::HasSubstr;

namespace
{
// One option of the dialog: its control, where it is stored, its default and another value.
struct OptionCase
{
  // Passed to SCOPED_TRACE in the loops over the table, so that a failed check tells which option
  // it was about.
  char const* name;
  // A function instead of a pointer: the table outlives several dialogs, and each run has to find
  // the control in the dialog it has just opened.
  std::function<QWidget*(MsgrSettingsDlg&)> control;
  // Holds the value as the dialog stores it: a boolean for a box, an unsigned byte for a row.
  SmartPath path;
  // A bool option checks a box; a row option selects a row.
  bool isRow;
  // 0 or 1 for a box, a row index counted from 0 for a combo box.
  int defaultValue;
  // Must differ from defaultValue, or the checks after the second run would pass even if OK had
  // stored nothing new.
  int otherValue;
};

// Brings both kinds of control down to one int, so the table can be compared in a single loop. The
// casts are unchecked: isRow has to match the control's real class, and QAbstractButton covers
// check boxes and radio buttons alike.
int shownValue(QWidget* control, bool isRow)
{
  return isRow ? static_cast<QComboBox*>(control)->currentIndex() : int(static_cast<QAbstractButton*>(control)->isChecked());
}

// The counterpart of shownValue, with the same demand on isRow. It sets the state from code, which
// also works on hidden or disabled controls but emits no clicked(); a test of rules that hang on a
// user's click should use click() instead.
void showValue(QWidget* control, bool isRow, int value)
{
  if (isRow)
    static_cast<QComboBox*>(control)->setCurrentIndex(value);
  else
    static_cast<QAbstractButton*>(control)->setChecked(value != 0);
}

// Opens the settings on jo's stored options and compares three things: what the controls show,
// what the database holds and what the post office is asked. The tests that press OK call
// startOutbox first, because OK queues a request there; those that only cancel do without it.
class MsgrSettingsDlgTest : public MessengerDialogTest
{
protected:
  // Each entry reads: name, control, path, row or box, default, other value. DisableKeyboard with
  // true, 3, 5 means that a fresh dialog shows row 3, the test selects row 5, and 5 is then
  // expected in the database. A new plain option needs just one more entry here to be covered by
  // all three runs.
  std::vector<OptionCase> optionCases()
  {
    using D = MsgrSettingsDlg;
    return {
      {"NewMsgAnimation", [](D& d) { return d.mNewMsgAnimation; }, option(D::kNotification, D::kNewMsgAnimation), false, 1, 0},
      {"Animation", [](D& d) { return d.mNotificationAnimation; }, option(D::kNotification, D::kAnimation), true, 0, 1},
      {"AutoAnimation", [](D& d) { return d.mAutoAnimation; }, option(D::kNotification, D::kAutoAnimation), false, 1, 0},
      {"PlaySound", [](D& d) { return d.mPlaySound; }, option(D::kNotification, D::kPlaySound), false, 1, 0},
      {"Icon", [](D& d) { return d.mFlashTrayIcon; }, option(D::kNotification, D::kIcon), false, 1, 0},
      {"PopUp", [](D& d) { return d.mPopUp; }, option(D::kNotification, D::kPopUp), false, 1, 0},
      {"DisableKeyboard", [](D& d) { return d.mDisableSeconds; }, option(D::kNotification, D::kDisableKeyboard), true, 3, 5},
      {"Undelivered", [](D& d) { return d.mNotificationUndelivered; }, option(D::kNotification, D::kUndelivered), false, 1, 0},
      {"SaveAuto", [](D& d) { return d.mSavingMessages; }, option(Outbox::kSaveAutomaticaly), false, 0, 1},
      {"MinimizeOnDelete", [](D& d) { return d.mMinimizeOnDelete; }, option(D::kMinimizeOnDelete), false, 1, 0},
      {"StoreDeleted", [](D& d) { return d.mStoreDeleted; }, option(D::kStoreDeleted), false, 1, 0},
      // "30" days is row 29.
      {"StoreDeletedDays", [](D& d) { return d.mStoreDays; }, option(D::kStoreDeletedDays), true, 2, 29},
      {"BringChatWindowToTop", [](D& d) { return d.mBringChatWindowToTop; }, option(D::kBringChatWindowToTop), false, 0, 1},
      {"Signature/Use", [](D& d) { return d.mSignature; }, option(D::kSignature, D::kUse), false, 0, 1},
      {"SetStatusAvailable", [](D& d) { return d.mSetStatusAvailable; }, option(D::kSetStatusAvailable), false, 1, 0},
      {"AfterReply", [](D& d) { return d.mAfterReply; }, option(Outbox::kAfterReply), true, 2, 0},
      {"SaveSent", [](D& d) { return d.mSaveSent; }, option(Outbox::kSaveSent), true, 2, 1},
      {"SendThroughVesk", [](D& d) { return d.mSendEmailThroughVesk; },
       option(Messenger::kOutgoingEmail, Messenger::kSendThroughVesk), false, 1, 0},
      {"ServerNeedsLogin", [](D& d) { return d.mUseNamePassword; },
       option(Messenger::kOutgoingEmail, Messenger::kServerNeedsLogin), false, 0, 1},
    };
  }

  // What is stored for a row is its index and not its text: "30" days is kept as 29.
  int storedValue(OptionCase const& c)
  {
    return c.isRow ? int(session.getUint8(c.path)) : int(session.getBoolean(c.path));
  }

  // Opens the settings, lets act work them and presses OK (or Cancel).
  int runSettings(std::function<void(MsgrSettingsDlg&)> const& act, bool ok = true, char const* shot = "msgrSettings")
  {
    // Built anew for every run, so its controls show what the database holds at this moment; that
    // is what makes a second run a test of reloading. The screenshot is taken before act, so it
    // shows the dialog as loaded.
    MsgrSettingsDlg dialog(session, "jo");
    return run(dialog, shot, [&] {
      // Has to come before the button, which ends the modal run with whatever the controls show by
      // then.
      act(dialog);
      (ok ? dialog.mOkButton : dialog.mSignatureCancelButton)->click();
    });
  }

  // The count is the total since the test began, not the number of new requests: after one earlier
  // OK, a caller waits for 2. The outcome of the wait is not reported, and more requests than
  // asked for also end it, so callers assert the exact size before they index the list.
  std::vector<ServiceStandIn::Request> waitForUpdates(size_t count)
  {
    std::vector<ServiceStandIn::Request> seen;
    runEventsUntil([&] {
      seen = postOffice.service().requestsFor("updateSMTP");
      return seen.size() >= count;
    });
    return seen;
  }

  void startOutbox()
  {
    // The answer is in place before the outbox starts, so the first request already finds it.
    postOffice.service().on(Messages::kSystem, "updateSMTP",
                            [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
    // The same password the fixture's SetUp registered for jo at the post office. The fixture's
    // TearDown destroys this outbox.
    Outbox::InitializePrimary(session, "jo", "s3cret");
    Outbox::Get().setInternetConnection(true);
  }
};
} // namespace

// Three runs over one table: an untouched dialog closed with OK, one with every entry changed and
// closed with OK, and one that shows the changes and is cancelled.
TEST_F(MsgrSettingsDlgTest, EachOptionShowsItsDefaultAndIsStoredAndReloaded)
{
  startOutbox();
  std::vector<OptionCase> const cases = optionCases();
  runSettings([&](MsgrSettingsDlg& dialog) {
    EXPECT_EQ(dialog.objectName(), "MsgrSettingsDlg");
    EXPECT_EQ(dialog.windowTitle(), "Vesk Messenger Settings");
    for (OptionCase const& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(shownValue(c.control(dialog), c.isRow), c.defaultValue);
    }
    EXPECT_FALSE(dialog.mSendThruAltSMTP->isChecked());
    EXPECT_TRUE(dialog.mUseSecureConnectionNever->isChecked());
    // isHidden() is true for a widget hidden on its own account. Testing isVisible() instead would
    // also be satisfied by a control that merely sits on a page not shown at the moment.
    QWidget* const hiddenOnes[] = {dialog.mNewMsgAnimation,          dialog.mNotificationAnimation,
                                   dialog.mAutoAnimation,            dialog.mUseSecureConnectionText,
                                   dialog.mUseSecureConnectionNever, dialog.mUseSecureConnectionWhenAvailable,
                                   dialog.mUseSecureConnectionAlways};
    for (QWidget* hidden : hiddenOnes)
      EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  });
  // OK without a change stores the defaults, also those of the hidden controls.
  for (OptionCase const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(storedValue(c), c.defaultValue);
  }
  // "Never" is stored as 0; "Always", chosen in the next run, as 2.
  EXPECT_EQ(session.getUint8(option(Messenger::kOutgoingEmail, Messenger::kUseSecureConnection)), 0);

  runSettings([&](MsgrSettingsDlg& dialog) {
    for (OptionCase const& c : cases)
      showValue(c.control(dialog), c.isRow, c.otherValue);
    // Belongs with SendThroughVesk, which the loop has just set to 0: the mail goes one way or the
    // other.
    dialog.mSendThruAltSMTP->setChecked(true);
    dialog.mServerName->setText(QStringLiteral("smtp.example.com"));
    dialog.mPort->setText(QStringLiteral("2525"));
    // A letter outside ASCII, to show that the name survives the way into the database and back
    // into the dialog.
    dialog.mUserName->setText(QStringLiteral("jö"));
    dialog.mUseSecureConnectionAlways->setChecked(true);
  });
  for (OptionCase const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(storedValue(c), c.otherValue);
  }
  EXPECT_EQ(std::string(session.getXString(option(Messenger::kOutgoingEmail, Messenger::kServerName)).getConst()),
            "smtp.example.com");
  EXPECT_EQ(std::string(session.getXString(option(Messenger::kOutgoingEmail, Messenger::kPort)).getConst()), "2525");
  EXPECT_EQ(std::string(session.getXString(option(Messenger::kOutgoingEmail, Messenger::kSMTPlogin)).getConst()),
            "jö");
  EXPECT_EQ(session.getUint8(option(Messenger::kOutgoingEmail, Messenger::kUseSecureConnection)), 2);

  runSettings(
    [&](MsgrSettingsDlg& dialog) {
      for (OptionCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownValue(c.control(dialog), c.isRow), c.otherValue);
      }
      EXPECT_TRUE(dialog.mSendThruAltSMTP->isChecked());
      EXPECT_EQ(dialog.mUserName->text(), "jö");
      EXPECT_TRUE(dialog.mUseSecureConnectionAlways->isChecked());
      // Cancel stores nothing.
      for (OptionCase const& c : cases)
        showValue(c.control(dialog), c.isRow, c.defaultValue);
    },
    false);
  // The dialog showed the defaults when Cancel was pressed, yet the values of the second run
  // remain: StoreDeletedDays was put back to row 2 but still holds 29.
  for (OptionCase const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(storedValue(c), c.otherValue);
  }
}

TEST_F(MsgrSettingsDlgTest, TheSMTPPasswordIsStoredProtectedAndAClearOneStillReads)
{
  startOutbox();
  SmartPath const stored = option(Messenger::kOutgoingEmail, Messenger::kSMTPpassword);
  // Written past the dialog, so it lacks the protection. The dialog must show it as it is, and the
  // next OK replaces it with a protected one.
  session.set(stored, "written-in-the-clear");
  runSettings([](MsgrSettingsDlg& dialog) {
    EXPECT_EQ(dialog.mPassword->text(), "written-in-the-clear");
    EXPECT_EQ(dialog.mPassword->echoMode(), QLineEdit::Password);
    dialog.mPassword->setText(QStringLiteral("pässword"));
  });
  std::string const kept = session.getXString(stored).getConst();
  EXPECT_TRUE(ProtectedPassword::IsProtected(kept.c_str()));
  EXPECT_THAT(kept, testing::Not(HasSubstr("pässword")));
  // Reveal needs the member's name as well as the stored text.
  EXPECT_EQ(std::string(ProtectedPassword::Reveal(kept.c_str(), "jo").getConst()), "pässword");
  runSettings([](MsgrSettingsDlg& dialog) { EXPECT_EQ(dialog.mPassword->text(), "pässword"); }, false);
}

TEST_F(MsgrSettingsDlgTest, OkTellsThePostOfficeWhichWayMailGoes)
{
  startOutbox();
  runSettings([](MsgrSettingsDlg&) {});
  std::vector<ServiceStandIn::Request> updates = waitForUpdates(1);
  // An assertion that stops the test, since the next lines index the list.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].param("expert"), "PostOffice");
  EXPECT_EQ(updates[0].param("login"), "jo");
  EXPECT_EQ(updates[0].param("useVesk"), "1");

  runSettings([](MsgrSettingsDlg& dialog) { dialog.mSendThruAltSMTP->setChecked(true); });
  updates = waitForUpdates(2);
  ASSERT_EQ(updates.size(), 2u);
  // Searches the whole query because the parameter has to be absent, not just different from 1.
  EXPECT_THAT(updates[1].query, testing::Not(HasSubstr("useVesk")));
  EXPECT_EQ(updates[1].param("function"), "updateSMTP");

  // Cancel queues nothing.
  runSettings([](MsgrSettingsDlg&) {}, false);
  // A request set off by Cancel would either still wait in the outbox or have reached the post
  // office, so both places are checked.
  EXPECT_EQ(Outbox::Get().getOutboxRef()->getNumChildren(), 0u);
  EXPECT_EQ(postOffice.service().requestsFor("updateSMTP").size(), 2u);
}

TEST_F(MsgrSettingsDlgTest, ThePostOfficePagesOpenWithTheSessionNumber)
{
  MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  // The number in this answer has to turn up in the address: "SessionID=4711" here becomes
  // "sessionID=4711" in the prefix below.
  postOffice.service().on("none", "COM_GET_PAGE",
                          [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK SessionID=4711"); });
  NamedPipe& browser = recordBrowser();
  std::string const prefix = std::string(ServerComm::GetRemoteURLprefix().getConst()) + "/postOffice?page=session&sessionID=4711&function=";
  runSettings(
    [&](MsgrSettingsDlg& dialog) {
      dialog.mManageContactsPushButton->click();
      // Reads the first address before the second button is pressed, so the two cannot mix in the
      // pipe.
      EXPECT_EQ(browser.readAll(), prefix + "contactEditor&expert=PostOffice");
      dialog.mEmailPushButton->click();
      EXPECT_EQ(browser.readAll(), prefix + "emailManager&expert=PostOffice");
    },
    false);
}

TEST_F(MsgrSettingsDlgTest, ControlsAreEnabledByTheBoxesTheyDependOn)
{
  // These are stored before the dialog exists, because it takes its first state from them. The
  // rest keeps its defaults: deleted messages are stored, while signature and server login are
  // off.
  session.set(option(MsgrSettingsDlg::kNotification, MsgrSettingsDlg::kPopUp), false);
  session.set(option(Messenger::kOutgoingEmail, Messenger::kSendThroughVesk), false);
  session.set(option(Messenger::kOutgoingEmail, Messenger::kSMTPlogin), "jo-at-home");
  runSettings(
    [](MsgrSettingsDlg& dialog) {
      EXPECT_FALSE(dialog.mDisableSeconds->isEnabled());
      EXPECT_TRUE(dialog.mStoreDays->isEnabled());
      EXPECT_FALSE(dialog.mChangeSignatureButton->isEnabled());
      // Server name and port look like labels when they do not apply.
      EXPECT_FALSE(dialog.mServerName->isReadOnly());
      EXPECT_TRUE(dialog.mUseNamePassword->isEnabled());
      // Authentication unchecked: the name is kept but cannot be edited.
      EXPECT_FALSE(dialog.mUserName->isEnabled());
      EXPECT_FALSE(dialog.mPassword->isEnabled());
      EXPECT_EQ(dialog.mUserName->text(), "jo-at-home");

      // click() acts as a user would, and does nothing on a disabled button; mUseNamePassword can
      // be clicked further down because it was found enabled above.
      dialog.mPopUp->click();
      EXPECT_TRUE(dialog.mDisableSeconds->isEnabled());
      dialog.mStoreDeleted->click();
      EXPECT_FALSE(dialog.mStoreDays->isEnabled());
      dialog.mSignature->click();
      EXPECT_TRUE(dialog.mChangeSignatureButton->isEnabled());
      dialog.mUseNamePassword->click();
      EXPECT_TRUE(dialog.mUserName->isEnabled());
      EXPECT_TRUE(dialog.mPassword->isEnabled());
      dialog.mSendEmailThroughVesk->click();
      EXPECT_TRUE(dialog.mServerName->isReadOnly());
      EXPECT_TRUE(dialog.mPort->isReadOnly());
      // The login box is still checked from the click before, yet the user name is locked too: it
      // depends on the box and on the way the mail goes.
      EXPECT_FALSE(dialog.mUseNamePassword->isEnabled());
      EXPECT_FALSE(dialog.mUserName->isEnabled());
    },
    false, "msgrSettingsOwnServer");
}

TEST_F(MsgrSettingsDlgTest, TheMainWindowIsPutAwayOnlyWhenTheMemberChoseSo)
{
  QWidget main;
  // The name by which the main window is recognised; the list passed in below is two levels
  // beneath it.
  main.setObjectName(QStringLiteral("VeskofficeDlgBase"));
  QWidget* const page = new QWidget(&main);
  QWidget* const list = new QWidget(page);
  main.show();
  // Never set: the reader's default is false, though the dialog shows the box checked.
  MsgrSettingsDlg::HideIfMinimizeOnDelete(session, list, "jo");
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(main.isMinimized());

  session.set(option(MsgrSettingsDlg::kMinimizeOnDelete), true);
  // Has no parent and so no main window above it; the call has to cope with that.
  QWidget stray;
  MsgrSettingsDlg::HideIfMinimizeOnDelete(session, &stray, "jo");
  MsgrSettingsDlg::HideIfMinimizeOnDelete(session, list, "jo");
  // The offscreen desktop has no notification area: minimised, not hidden beyond reach.
  EXPECT_TRUE(main.isVisible());
  // A minimised window still counts as visible in Qt, so the two checks together tell minimising
  // from hiding.
  EXPECT_TRUE(main.isMinimized());
}

// The readers work from the database without a dialog, and see a newly set value on the next call.
// For these two options false agrees with the default the dialog shows, unlike for
// MinimizeOnDelete.
TEST_F(MsgrSettingsDlgTest, TheStaticReadersDefaultToFalse)
{
  EXPECT_FALSE(MsgrSettingsDlg::NeedAppendSignature(session, "jo"));
  EXPECT_FALSE(MsgrSettingsDlg::ShouldBringChatWindowToTop(session, "jo"));
  session.set(option(MsgrSettingsDlg::kSignature, MsgrSettingsDlg::kUse), true);
  session.set(option(MsgrSettingsDlg::kBringChatWindowToTop), true);
  EXPECT_TRUE(MsgrSettingsDlg::NeedAppendSignature(session, "jo"));
  EXPECT_TRUE(MsgrSettingsDlg::ShouldBringChatWindowToTop(session, "jo"));
}
