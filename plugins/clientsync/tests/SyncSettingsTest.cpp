// The set-up dialog and the schedule: the form's widgets, the settings it stores (the password
// protected, an old scrambled one still read), the period of every increment and interval, one
// schedule after two commits, "Synchronize Now" then OK, the plug-in in the import chooser, and no
// export or answer after the plug-in is gone.
#include "plugins/clientsync/CCHsyncSetupDlg.h"
#include "plugins/clientsync/tests/FrayneTestSupport.h"

#include "contacts/CMimportPlugins.h"
#include "platform/protection/DataProtection.h"
#include "skillsdk/OperationRequestMessage.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <filesystem>

// The set-up dialog is driven through its own widgets, and the stored settings, the timer and the
// exports that follow are checked. The fixture's helper hands the open dialog to a test's
// function, which fills it in and clicks a button; execute() comes back once the dialog has
// closed. OK and Synchronize Now both store the settings, make the schedule from them and start an
// export, while Cancel leaves the settings alone. Exports outlive the dialog, so tests that start
// one wait for the sync flag, and often the outbox, before they compare or end. Other tests skip
// the dialog, setting values directly and calling scheduleImport.
class SyncSettingsTest : public FrayneTest
{
protected:
  // Runs the plug-in's dialog; the answerer fills it in and presses a button.
  void runDialog(std::function<void(CCHsyncSetupDlg&)> const& answer)
  {
    // The cast holds because the dialog shown by execute() is the plug-in's own. The answerer
    // keeps a reference to answer, which is valid just during this call, so it is taken off again
    // as soon as execute() returns.
    ModalQuestion::SetDialogAnswerer([&answer](QDialog& shown) { answer(static_cast<CCHsyncSetupDlg&>(shown)); });
    plugin->execute();
    ModalQuestion::SetDialogAnswerer(nullptr);
  }
};

TEST_F(SyncSettingsTest, TheFormHasItsWidgetsTextsAndKeyboardOrder)
{
  CCHsyncSetupDlg dialog(plugin.get());
  EXPECT_EQ(dialog.objectName(), "CCHsyncSetupDlgBase");
  EXPECT_STREQ(dialog.metaObject()->className(), "CCHsyncSetupDlg");
  EXPECT_STREQ(dialog.metaObject()->superClass()->className(), "CCHsyncSetupDlgBase");
  EXPECT_EQ(dialog.windowTitle(), "Setup CCH database synchronization");
  // A layout may make the dialog larger for the fonts in use, so the size is a lower bound.
  EXPECT_GE(dialog.width(), 376);
  EXPECT_GE(dialog.height(), 243);
  EXPECT_EQ(dialog.mExportIncrement->text(), "15");
  EXPECT_EQ(dialog.mExportIncrement->minimumWidth(), 30);
  EXPECT_EQ(dialog.mExportIncrement->maximumWidth(), 30);
  EXPECT_EQ(dialog.mPassword->echoMode(), QLineEdit::Password);
  ASSERT_EQ(dialog.mExportInterval->count(), 2);
  EXPECT_EQ(dialog.mExportInterval->itemText(0), "Minutes");
  EXPECT_EQ(dialog.mExportInterval->itemText(1), "Hours");
  EXPECT_FALSE(dialog.mExportInterval->isEditable());
  EXPECT_EQ(dialog.tabWidget3->tabText(0), "Settings");
  EXPECT_EQ(dialog.tabWidget3->tabText(1), "Log");
  EXPECT_TRUE(dialog.textEdit2->isReadOnly());
  EXPECT_TRUE(dialog.textEdit2->toPlainText().isEmpty());
  EXPECT_EQ(dialog.lineEdit10->text(), "10000");
  EXPECT_TRUE(dialog.mOK->isDefault());
  EXPECT_FALSE(dialog.mSynchronizeNow->isDefault());
  EXPECT_EQ(dialog.mSynchronizeNow->text(), "&Synchronize Now");
  // The ampersand in the button's text makes the letter after it the shortcut, so a new label can
  // change the key without notice.
  EXPECT_EQ(dialog.mSynchronizeNow->shortcut(), QKeySequence("Alt+S"));
  EXPECT_EQ(dialog.mHelp->shortcut(), QKeySequence("Alt+H"));
  EXPECT_EQ(dialog.mOK->maximumWidth(), 60);
  EXPECT_EQ(dialog.mCancel->maximumWidth(), 75);

  // The help texts end in their example after the same filler of empty lines.
  QString const increment = dialog.mExportIncrement->whatsThis();
  QString const interval = dialog.mExportInterval->whatsThis();
  EXPECT_TRUE(increment.startsWith("Enter the desired length of time in numbers"));
  EXPECT_TRUE(increment.endsWith(" For example, enter \"10\" for 10 minutes."));
  EXPECT_TRUE(interval.endsWith(" For example, select \"minutes\" for 10 minutes."));
  EXPECT_EQ(increment.count('\n'), 386);
  EXPECT_EQ(interval.count('\n'), 386);
  int const fillerStart = increment.indexOf('\n');
  // From the first line feed to the last, both counted, the filler is 453 characters long: 386
  // line feeds and 67 others between them.
  EXPECT_EQ(increment.lastIndexOf('\n') - fillerStart + 1, 453);

  // Tab walks the seven in this order; the other widgets follow.
  std::vector<QWidget*> const expected{dialog.mDBname, dialog.mUsername, dialog.mPassword, dialog.mHostname,
                                       dialog.mOK,     dialog.mCancel,   dialog.mHelp};
  std::vector<QWidget*> order;
  // The focus chain is a ring through all widgets of the window, including inner ones. The walk
  // starts at the first field, notes the seven it looks for and passes over the rest; the limit of
  // 200 steps ends it if one of them is not in the ring.
  QWidget* widget = dialog.mDBname;
  for (int step = 0; step < 200 && order.size() < expected.size(); ++step, widget = widget->nextInFocusChain())
    if (std::find(expected.begin(), expected.end(), widget) != expected.end())
      order.push_back(widget);
  EXPECT_EQ(order, expected);

  dialog.mDBname->setText("Practice");
  dialog.mUsername->setText("frontdesk");
  dialog.mPassword->setText("secret");
  dialog.mHostname->setText("db.firm.example");
  dialog.show();
  saveScreenshot(dialog, "settings");
  dialog.tabWidget3->setCurrentIndex(1);
  saveScreenshot(dialog, "log");
  // Help does nothing.
  dialog.mHelp->click();
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SyncSettingsTest, OKStoresTheSettingsSchedulesAndExportsAtOnce)
{
  addClient({{"ClientID", "1001"}, {"Name1", "Acme"}});
  runDialog([](CCHsyncSetupDlg& dialog) {
    EXPECT_EQ(dialog.mExportIncrement->text(), "15");
    EXPECT_EQ(dialog.mExportInterval->currentText(), "Minutes");
    dialog.mDBname->setText("Practice");
    dialog.mUsername->setText("frontdesk");
    // The quote and the semicolon are characters that a settings store or a connection string
    // could trip over; the password has to come back unchanged.
    dialog.mPassword->setText("pa\"ss;word");
    dialog.mHostname->setText("localhost");
    dialog.mOK->click();
  });
  // The dialog is gone after OK, so the export that goes on has no log tab to write to.
  EXPECT_EQ(plugin->getSetupDlg(), nullptr);
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0], "Database synchronization: Your database synchronization has been scheduled.");
  EXPECT_EQ(sentImports().size(), 1u);
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kDatabaseName), "Practice");
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kUserName), "frontdesk");
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kHostName), "localhost");
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kExportIncrement), "15");
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kExportInterval), "Minutes");
  std::string const password = storedSetting(CCHdbSlavePlugin::kPassword);
  // The store holds the protected form, in which not even a part of the password can be read,
  // while getSetting gives the plain text back to the plug-in.
  EXPECT_TRUE(DataProtection::IsProtected(password)) << password;
  EXPECT_EQ(password.find("word"), std::string::npos);
  EXPECT_EQ(std::string(plugin->getSetting(CCHdbSlavePlugin::kPassword)), "pa\"ss;word");
  // 15 minutes are 15 * 60000 = 900000 milliseconds.
  EXPECT_EQ(plugin->getTimerHost()->getTimer()->interval(), 900000);

  // Opened again, it shows them; an emptied increment is stored empty and shows "15" next time.
  runDialog([](CCHsyncSetupDlg& dialog) {
    EXPECT_EQ(dialog.mDBname->text(), "Practice");
    EXPECT_EQ(dialog.mPassword->text(), "pa\"ss;word");
    dialog.mExportInterval->setCurrentText("Hours");
    // The \"15\" is a default of the form, not of the store: an empty increment is kept as empty,
    // and opening the dialog again fills the field with 15.
    dialog.mExportIncrement->clear();
    dialog.mOK->click();
  });
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kExportIncrement), "");
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kExportInterval), "Hours");
  runDialog([](CCHsyncSetupDlg& dialog) {
    EXPECT_EQ(dialog.mExportIncrement->text(), "15");
    EXPECT_EQ(dialog.mExportInterval->currentText(), "Hours");
    dialog.mDBname->setText("Changed");
    dialog.mCancel->click();
  });
  // Cancel discards what was typed: the name stored by the last OK is still there.
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kDatabaseName), "Practice");
}

TEST_F(SyncSettingsTest, APasswordStoredScrambledIsStillReadAndProtectedAtTheNextStore)
{
  XString scrambled("old pass");
  PInOut::Obfuscate(scrambled.get(), 0);
  // If scrambling left the text as it was, the rest of the test would pass without showing that an
  // old password can be read.
  ASSERT_NE(std::string(scrambled), "old pass");
  setSetting(CCHdbSlavePlugin::kPassword, scrambled);
  EXPECT_EQ(std::string(plugin->getSetting(CCHdbSlavePlugin::kPassword)), "old pass");
  runDialog([](CCHsyncSetupDlg& dialog) {
    EXPECT_EQ(dialog.mPassword->text(), "old pass");
    dialog.mCancel->click();
  });
  // Opening the dialog and cancelling it reads the old form without converting it. The stored
  // value changes with the next OK.
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kPassword), std::string(scrambled));
  runDialog([](CCHsyncSetupDlg& dialog) {
    // The cleared increment lets OK store the settings without making a schedule or starting an
    // export.
    dialog.mExportIncrement->clear();
    dialog.mOK->click();
  });
  EXPECT_TRUE(DataProtection::IsProtected(storedSetting(CCHdbSlavePlugin::kPassword)));
  EXPECT_EQ(std::string(plugin->getSetting(CCHdbSlavePlugin::kPassword)), "old pass");
  // No increment, no schedule: no export was started.
  EXPECT_EQ(plugin->getTimerHost(), nullptr);
  // An empty password is stored empty.
  runDialog([](CCHsyncSetupDlg& dialog) {
    dialog.mDBname->setText("Practice");
    dialog.mPassword->clear();
    dialog.mOK->click();
  });
  EXPECT_EQ(storedSetting(CCHdbSlavePlugin::kPassword), "");
  // The stored increment was empty, so the form showed \"15\" again and this OK did make a
  // schedule. Its export has to end before the test does.
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress(); }));
}

TEST_F(SyncSettingsTest, ThePeriodFollowsTheIncrementAndIntervalWithinTimerBounds)
{
  struct Case
  {
    char const* increment;
    char const* interval;
    int period;
  };
  // Just the exact word \"Minutes\" means minutes; other texts count as hours, so 2 gives 2 *
  // 3600000 = 7200000. A leading number is enough (\"10 min\"), and zero, negative or unreadable
  // increments become one minute. QTimer takes an int: 35791 minutes are 2147460000 and still fit,
  // 35792 would be 2147520000 and are held at INT_MAX, 2147483647.
  for (Case const& c : std::vector<Case>{{"15", "Minutes", 900000},
                                         {"2", "Hours", 7200000},
                                         {"2", "", 7200000},
                                         {"2", "minutes", 7200000},
                                         {"2", "Minuets", 7200000},
                                         {"10 min", "Minutes", 600000},
                                         {"0", "Minutes", 60000},
                                         {"abc", "Minutes", 60000},
                                         {"-5", "Hours", 60000},
                                         {"35791", "Minutes", 35791 * 60000},
                                         {"35792", "Minutes", INT_MAX},
                                         {"99999999999999999999", "Hours", INT_MAX}})
    EXPECT_EQ(CCHdbSlavePlugin::GetSchedulePeriod(c.increment, c.interval), c.period)
      << c.increment << " " << c.interval;
}

TEST_F(SyncSettingsTest, TwoCommitsLeaveOneScheduleWithTheNewPeriod)
{
  setSetting(CCHdbSlavePlugin::kExportIncrement, "15");
  setSetting(CCHdbSlavePlugin::kExportInterval, "Minutes");
  plugin->scheduleImport();
  CCHdbTimerHost* const host = plugin->getTimerHost();
  ASSERT_NE(host, nullptr);
  EXPECT_STREQ(host->metaObject()->className(), "CCHdbTimerHost");
  // The cast by name must give the address of the XObject part. With several base classes that can
  // differ from the address of the host, so the expected pointer goes through static_cast before
  // it becomes void*.
  EXPECT_EQ(host->qt_metacast("XObject"), static_cast<void*>(static_cast<XObject*>(host)));
  // A QPointer becomes null when its object is deleted. It shows below that the first timer is
  // really gone and does not go on firing beside the new one.
  QPointer<QTimer> const first = host->getTimer();
  EXPECT_EQ(first->interval(), 900000);
  setSetting(CCHdbSlavePlugin::kExportIncrement, "2");
  setSetting(CCHdbSlavePlugin::kExportInterval, "Hours");
  plugin->scheduleImport();
  EXPECT_EQ(plugin->getTimerHost(), host);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(host->getTimer()->isActive());
  EXPECT_EQ(host->getTimer()->interval(), 7200000);
  // An empty increment leaves the schedule as it was.
  setSetting(CCHdbSlavePlugin::kExportIncrement, "");
  plugin->scheduleImport();
  EXPECT_EQ(host->getTimer()->interval(), 7200000);
}

TEST_F(SyncSettingsTest, SynchronizeNowThenOKCommitsTwiceAndExportsOnceMore)
{
  addClient({{"ClientID", "1001"}, {"Name1", "Acme"}});
  int exportsSeen = 0;
  runDialog([&](CCHsyncSetupDlg& dialog) {
    dialog.mDBname->setText("Practice");
    dialog.mSynchronizeNow->click();
    EXPECT_FALSE(dialog.mSynchronizeNow->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    // The wait runs inside the answerer, with the dialog still open. The first export must be over
    // before the row changes, or it might already send the new phone number.
    ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
    exportsSeen = int(sentImports().size());
    // Without a change the export started by OK would send nothing, and the count could not show
    // that it ran.
    practice->set("1001", "Phone", "555-9999");
    dialog.mOK->click();
  });
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
  EXPECT_EQ(exportsSeen, 1);
  std::vector<SentImport> const sent = sentImports();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].value("WorkPhoneNumber"), "555-9999");
  // One message for each button: the export itself adds no box when it succeeds.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Database synchronization: Synchronization has begun.\n\n You can track the sychronization "
                      "process from the 'Log' tab.\n\nClosing the Setup dialog will not interrupt the synchronization.");
  EXPECT_EQ(asked[1], "Database synchronization: Your database synchronization has been scheduled.");
}

TEST_F(SyncSettingsTest, SynchronizeNowIsGreyedWhileARunGoesOnAndEnabledOnceItEndsFailedOrNot)
{
  addClient({{"ClientID", "1001"}, {"Name1", "Acme"}});
  runDialog([&](CCHsyncSetupDlg& dialog) {
    // The failing source comes first, so the second round also proves that a failed run gives the
    // button back in a state that works.
    for (char const* database : {"NoSuchSource", "Practice"}) {
      SCOPED_TRACE(database);
      dialog.mDBname->setText(QString::fromLatin1(database));
      dialog.mSynchronizeNow->click();
      // The button is waited for together with the flag, since it may be enabled a little after
      // the run has ended.
      ASSERT_TRUE(eventually([&] { return !plugin->isSyncInProgress() && dialog.mSynchronizeNow->isEnabled(); }));
    }
    dialog.mOK->click();
  });
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
  // The box of the failure stands among the dialog's own messages, so it is searched for by its
  // start and not by its position.
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](std::string const& box) {
    return box.rfind("CCH database connection failed: ", 0) == 0;
  })) << "the first run failed";
}

TEST_F(SyncSettingsTest, NoExportOrAnswerReachesTheHostAfterThePluginIsGone)
{
  practice->addClients(1, 30);
  // Without a connection the operations stay in the outbox, so there are still unanswered messages
  // when the plug-in is destroyed.
  Outbox::Get().setInternetConnection(false);
  exportWithoutDelivery();
  XStringList names;
  Outbox::Get().getOutboxRef()->getChildNames(names);
  ASSERT_GT(names.getLength(), 0u);
  QPointer<QTimer> const timer = plugin->getTimerHost()->getTimer();
  // Destroyed while a second export may run: it waits for it and stops the schedule.
  plugin->getTimerHost()->launchImport();
  // Each pointer to the plug-in or its timer host is invalid from here on; the QPointer taken
  // before tells whether the timer went with them.
  plugin.reset();
  EXPECT_TRUE(timer.isNull());
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    xcptref<SmartObject> const message = Outbox::Get().getOutboxRef()->getChildWithName(names.getAtIndex(i));
    ASSERT_FALSE(message.isNull());
    // The messages stay queued but no longer name a receiver, so an answer that arrives later is
    // not handed to a destroyed object.
    EXPECT_FALSE(xcptref<OperationRequestMessage>(message)->hasTarget());
  }
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  // What was queued is still delivered. Thirty clients give 40 operations when ten of them are
  // individuals with two each: 20 + 2 * 10. The second export adds none for an unchanged table.
  EXPECT_EQ(centre.requestsFor("handleOperation").size(), 40u);
}

TEST_F(SyncSettingsTest, ThePluginIsOfferedInTheImportChooser)
{
  // The folder holds nothing but the copied library, so the chooser's list can be compared as a
  // whole.
  std::string const plugins = TestFolder::make("importPlugins");
  std::filesystem::copy_file(Frayne_PATH, plugins + "/libFrayne.so");
  CMimportPlugins host;
  host.loadPlugins(plugins.c_str(), FileFP::GetAppPath());
  EXPECT_TRUE(asked.empty()) << asked.front();
  EXPECT_EQ(host.getPluginNames(), QStringList{"Frayne"});
  // The name is found in small letters although the list shows it with a capital: the lookup does
  // not depend on case.
  CMimportPlugin* const frayne = host.getPluginWithName("frayne");
  ASSERT_NE(frayne, nullptr);
  EXPECT_STREQ(frayne->getDescription(), "CCH Database Slave Plugin");
  EXPECT_STREQ(frayne->getVendor(), "Brantomere Systems, Inc.");
}
