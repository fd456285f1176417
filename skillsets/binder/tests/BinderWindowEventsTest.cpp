// The binder window beside its binding: the events of the service's answers and of the dispatcher,
// the configurations and options, the in-folder scan over real folders, and the cover sheet printed
// into a PDF.
#include "skillsets/binder/tests/LanvierTestSupport.h"

#include "binder/data/BinderStatsMsg.h"
#include "binder/data/RecognitionProgressMsg.h"
#include "binder/window/OrganizerConfigDlg.h"
#include "binder/window/PDFprogressPopup.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtListView.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "tests/support/UntouchedFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimerEvent>

#include <unistd.h>

using testing::HasSubstr;
using testing::Not;

namespace {

// Works on the fixture's window without the skill set, so a test that needs the dispatcher's
// callbacks binds them itself. Events are mostly sent straight to the window, which makes their
// effects checkable on the next line.
class BinderWindowEventsTest : public BinderWindowTest
{
protected:
  // The callbacks and the default output file are static and would outlive the test, so they are
  // reset here before the base fixture takes its own parts down.
  void TearDown() override
  {
    RefreshCallBacks::Bind(AssemblerMsg::MassemblerCB, CallBack());
    RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, CallBack());
    RefreshCallBacks::Bind(RecognitionProgressMsg::MshowProgressCB, CallBack());
    MshtmlLibrary::MdefaultOutputFile = XString();
    BinderWindowTest::TearDown();
  }

  // sendEvent delivers before it returns and does not take ownership, so callers can pass events
  // that live on the stack.
  void send(QEvent& event) { QCoreApplication::sendEvent(window.get(), &event); }

  void sendObject(int type, xcptref<SmartObject> const& object)
  {
    SmartEvent event(type);
    event.setObjectRef(object);
    send(event);
  }

  // Builds a complete note as the service would send it; the seconds are the same for all because
  // no test here looks at them.
  xcptref<SmartObject> progressNote(uint32_t page, char const* bookmark, uint8_t certainty)
  {
    SmartTransaction making(session);
    xcptref<RecognitionProgressMsg> const note(new RecognitionProgressMsg());
    modify(note)->setValue(RecognitionProgressMsg::kPageNumber, page);
    modify(note)->setValue(RecognitionProgressMsg::kBookmark, bookmark);
    modify(note)->setValue(RecognitionProgressMsg::kCertainty, certainty);
    modify(note)->setValue(RecognitionProgressMsg::kSeconds, uint32_t(2));
    return xcptref<SmartObject>(note);
  }

  // A new object, linked nowhere, with value at name (none for a null value).
  xcptref<SmartObject> objectWith(char const* name, char const* value)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const object(new SmartObject());
    if (value)
      modify(object)->setValue(name, value);
    return object;
  }

  // Looks into the "in" folders as the timer does.
  void scan()
  {
    // The tick carries the id of the window's own timer, so a test starts that timer before it
    // scans.
    QTimerEvent tick(window->getTimerId());
    send(tick);
  }

  // Setting the text alone stores nothing; the focus-out event is what makes the window take the
  // value over. It is sent directly, so the field need not really have the focus.
  void typeInterval(QString const& text)
  {
    window->mSecondsIncrement->setText(text);
    QFocusEvent lost(QEvent::FocusOut);
    QCoreApplication::sendEvent(window->mSecondsIncrement, &lost);
  }

  // Tests pass a fallback that the option would not hold, such as 9 for a check box, so that an
  // option never stored cannot pass for a stored 0 or 1.
  uint32_t option(char const* key, uint32_t otherwise)
  {
    return BinderManager::GetUint32Option(session, key, otherwise);
  }

  std::string storedOrganizers()
  {
    return BinderManager::GetOption(session, BinderManager::kOrganizerList).getConst();
  }

  LegacyListViewItem* row(int index) { return window->mOrganizersList->getItemAtIndex(index); }
};

TEST_F(BinderWindowEventsTest, TheWindowShowsTheConfigurationsOptionsAndTheServicesOrganizers)
{
  // Waits until the first window's request for the names has been answered, so that the stored
  // list is known before the window is replaced.
  ASSERT_TRUE(runEventsUntil([&] { return storedOrganizers() == "1040 Organizer\nLoans"; })) << logText();
  window.reset();
  // The configuration and options are stored while no window exists, so the new window can show
  // them only by reading them as it is built.
  BinderManager::AddOrganizer(session, "Trust Organizer", "/trust/in", "/trust/out");
  BinderManager::SetOption(session, BinderManager::kCheckDirInterval, uint32_t(7));
  BinderManager::SetOption(session, BinderManager::kFilterBlankPages, uint32_t(1));
  // Set before the second window is made, since it is that window's request which gets the empty
  // list.
  answerOrganizerNames({});
  window = std::make_unique<VAZerazavDlg>(nullptr, nullptr);
  window->resize(1000, 700);
  window->show();
  // The rows are folder configurations, not the service's organizers: "1040 Organizer" is offered
  // by the service but has no folders yet, so it has no row.
  ASSERT_EQ(window->mOrganizersList->getCount(), 2u);
  EXPECT_EQ(row(0)->text(0), "Loans");
  EXPECT_EQ(row(0)->text(1), QString::fromStdString(in));
  EXPECT_EQ(row(0)->text(2), QString::fromStdString(out));
  EXPECT_EQ(row(1)->text(0), "Trust Organizer");
  EXPECT_EQ(window->mSecondsIncrement->text(), "7");
  EXPECT_TRUE(window->mFilterBlankPages->isChecked());
  EXPECT_FALSE(window->mAutoRotatePages->isChecked());
  EXPECT_FALSE(window->mScanFromThisWorkstation->isChecked());
  EXPECT_FALSE(window->mEditConfiguration->isEnabled()) << "nothing is selected";
  EXPECT_FALSE(window->mDeleteConfiguration->isEnabled());
  // No button is touched here; the selection change alone has to enable both.
  window->mOrganizersList->setSelected(row(1), true);
  EXPECT_TRUE(window->mEditConfiguration->isEnabled());
  EXPECT_TRUE(window->mDeleteConfiguration->isEnabled());

  // An empty list from the service keeps the organizers known before.
  ASSERT_TRUE(runEventsUntil([&] { return logText().find("offers no organizers") != std::string::npos; }));
  EXPECT_EQ(storedOrganizers(), "1040 Organizer\nLoans");
  saveScreenshot(*window, "VAZerazavDlg-configurations");

  // The boxes store their state at once.
  window->mAutoRotatePages->click();
  window->mFilterBlankPages->click();
  window->mScanFromThisWorkstation->click();
  EXPECT_EQ(option(BinderManager::kAutoRotatePages, 9), 1u);
  // Filtering was stored as 1 above, so its click turns it off, while the other two boxes go from
  // off to on.
  EXPECT_EQ(option(BinderManager::kFilterBlankPages, 9), 0u);
  EXPECT_EQ(option(BinderManager::kScanFromThisWorkstation, 9), 1u);
}

TEST_F(BinderWindowEventsTest, ProgressNotesShowThePopupOverThePreviewAndOnlyTheLastIsKept)
{
  // Four pages, so that the note for page 3 can move the preview and the later one for page 99
  // cannot.
  source(folder + "/four.pdf", {"A", "B", "C", "D"});
  window->mPDFcreator->open((folder + "/four.pdf").c_str());
  // The angle brackets show that the bookmark appears as typed and is not taken as markup, either
  // in the log or on the popup.
  xcptref<SmartObject> const first = progressNote(3, "Deed <1>", 87);
  sendObject(VAZerazavDlg::kProgressEvent, first);
  EXPECT_THAT(logText(), HasSubstr("Recognized page 3 as Deed <1>, with a certainty of 87%"));
  PDFprogressPopup* const popup = window->mProgressPopup;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), "Progress");
  EXPECT_EQ(popup->parentWidget(), window->mPDFcreator);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->mBookmark->text(), "Deed <1>");
  // The card's certainty is the log's, while its bar still climbs.
  auto* const certainty = popup->findChild<QProgressBar*>(QStringLiteral("mCertaintyMeter"));
  ASSERT_NE(certainty, nullptr);
  EXPECT_EQ(certainty->text(), "87%");
  EXPECT_EQ(window->mPDFcreator->getCurrentPage(), 3);
  saveScreenshot(*window, "VAZerazavDlg-progress");
  saveScreenshot(*popup, "PDFprogressPopup-over-preview");
  // The member goes on working in another window while the popup shows: it takes no key or click.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QLineEdit elsewhere;
  elsewhere.show();
  QApplication::setActiveWindow(&elsewhere);
  elsewhere.setFocus();
  // The keys go to whichever widget has the focus, so the text arrives in the field only if the
  // popup has not taken it.
  QTest::keyClicks(QApplication::focusWidget(), "typed");
  EXPECT_EQ(elsewhere.text(), "typed");
  EXPECT_TRUE(popup->isVisible());

  // The page is far beyond the document's four, yet the note itself is still accepted and replaces
  // the first.
  sendObject(VAZerazavDlg::kProgressEvent, progressNote(99, "Invoice", 40));
  EXPECT_EQ(window->mProgressPopup, popup) << "the popup is reused";
  EXPECT_EQ(window->mPDFcreator->getCurrentPage(), 3) << "a page the document lacks leaves the view";
  {
    SmartTransaction reading(session);
    EXPECT_EQ(xcptref<RecognitionProgressMsg>(window->mProgressMsg)->getPageNumber(), 99u) << "the last is kept";
  }
  // Objects of another kind, or none, are logged and change nothing.
  sendObject(VAZerazavDlg::kProgressEvent, objectWith("Msg", "no note"));
  sendObject(VAZerazavDlg::kProgressEvent, xcptref<SmartObject>());
  EXPECT_THAT(logText(), HasSubstr("A progress note from the service could not be read."));
  EXPECT_EQ(window->mProgressPopup, popup);
}

TEST_F(BinderWindowEventsTest, StatisticsNamesAndErrorsOfTheRequestsReachTheLog)
{
  // The answer to the window's own request must be in first, or it could overwrite the names sent
  // further down.
  ASSERT_TRUE(runEventsUntil([&] { return storedOrganizers() == "1040 Organizer\nLoans"; }));
  xcptref<SmartObject> const stats = objectWith(BinderStatsMsg::kMsg, "Documents bound: 12");
  sendObject(VAZerazavDlg::kStatsEvent, stats);
  EXPECT_EQ(window->mStats->toPlainText(), "Documents bound: 12");
  {
    SmartTransaction reading(session);
    // The fallback text comes back only when the value is gone, so reading it proves the removal.
    EXPECT_STREQ(stats->getXString(BinderStatsMsg::kMsg, "<removed>").getConst(), "<removed>")
      << "shown, the statistics are removed";
  }
  // One object lacks the expected value and one reference is null; the statistics shown before
  // have to survive both.
  sendObject(VAZerazavDlg::kStatsEvent, objectWith("Other", "x"));
  sendObject(VAZerazavDlg::kStatsEvent, xcptref<SmartObject>());
  EXPECT_EQ(window->mStats->toPlainText(), "Documents bound: 12");
  EXPECT_THAT(logText(), HasSubstr("The binder statistics from the service hold no text."));

  xcptref<SmartObject> const names = objectWith("ignored", nullptr);
  {
    SmartTransaction making(session);
    // The names travel as child names, not as values. They are added with "Trust Organizer" first,
    // so the stored order shows that the list is sorted, and the missing "Loans" shows that it is
    // replaced, not extended.
    for (char const* name : {"Trust Organizer", "1040 Organizer"})
      modify(names)->addChild(name, xcptref<SmartObject>(new SmartObject()));
  }
  sendObject(VAZerazavDlg::kOrganizerNamesEvent, names);
  EXPECT_EQ(storedOrganizers(), "1040 Organizer\nTrust Organizer");

  // The title tells a failed statistics request from any other; the second error has none and is
  // logged as a refused request.
  QtErrorEvent statsError("Statistics are <resting>", VAZerazavDlg::kErrorEvent, VAZerazavDlg::kStatsErrorTitle);
  send(statsError);
  QtErrorEvent other("Refused", VAZerazavDlg::kErrorEvent);
  send(other);
  EXPECT_THAT(logText(), HasSubstr("The binder statistics could not be fetched: Statistics are <resting>"));
  EXPECT_THAT(logText(), HasSubstr("The service refused a request: Refused"));
  // Errors that arrive while nothing is being bound must not leave the window busy.
  EXPECT_FALSE(window->mBusy);
}

TEST_F(BinderWindowEventsTest, TheStatisticsReadNoFileThatTheirBackgroundsName)
{
  UntouchedFiles untouched;
  std::string const page = untouched.backgroundsPage(TestFolder::make("named"));
  sendObject(VAZerazavDlg::kStatsEvent, objectWith(BinderStatsMsg::kMsg, page.c_str()));
  // Rendering the window gives the backgrounds their chance to be loaded before the opened files
  // are compared.
  saveScreenshot(*window, "VAZerazavDlg-backgrounds");
  // Proves that the page was really shown; without it an empty list of opened files could simply
  // mean that nothing was displayed.
  EXPECT_TRUE(window->mStats->toPlainText().contains(QStringLiteral("cell")));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(BinderWindowEventsTest, AFailedOrganizerListIsLoggedAndTheStoredOneStays)
{
  // The names are requested by a new window, so the old one goes first and the failing answer is
  // in place before the next is made.
  window.reset();
  // Differs from the list the service normally offers, so a stored value that stays "Loans" cannot
  // have come from an answer.
  BinderManager::SetOption(session, BinderManager::kOrganizerList, "Loans");
  postOffice.service().on("Organizer", "getOrganizerNames", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("No organizers <today>", "404 Not Found");
  });
  window = std::make_unique<VAZerazavDlg>(nullptr, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return logText().find("could not be fetched") != std::string::npos; }));
  EXPECT_THAT(logText(), HasSubstr("The organizer names could not be fetched: No organizers <today>"));
  EXPECT_EQ(storedOrganizers(), "Loans");
}

TEST_F(BinderWindowEventsTest, TheDispatchersMessagesReachTheWindowThroughItsCallbacks)
{
  // The same two bindings as in addTabbedPage, which does not run here.
  RefreshCallBacks::Bind(AssemblerMsg::MassemblerCB, CallBack(&VAZerazavDlg::assemblerCB, nullptr));
  RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, CallBack(&VAZerazavDlg::binderStatsCB, nullptr));
  std::string const stats = exportOf([] {
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setValue(BinderStatsMsg::kMsg, "Pages recognised: 40");
    return root;
  });
  // The mailed statistics message holds no text itself; it makes the window ask for the
  // statistics, and this answer supplies what is shown.
  postOffice.on("getStats", [stats](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(stats); });
  auto const mailed = [&](xcptref<Message> const& message) {
    return exportOf([&] {
      modify(message)->setSender("jo");
      modify(message)->setRecipient("jo");
      return xcptref<SmartObject>(message);
    });
  };
  postOffice.queue("jo", mailed(xcptref<Message>(progressNote(1, "W-2", 91))));
  postOffice.queue("jo", mailed(xcptref<Message>(new BinderStatsMsg())));
  // No binding is running, so the assembler's message can only produce the log line awaited below.
  postOffice.queue("jo", mailed(xcptref<Message>(new AssemblerMsg())));
  ASSERT_TRUE(runEventsUntil([&] {
    return window->mStats->toPlainText() == "Pages recognised: 40" &&
           logText().find("No document is being bound") != std::string::npos;
  })) << logText();
  EXPECT_THAT(logText(), HasSubstr("Recognized page 1 as W-2, with a certainty of 91%"));
  std::vector<ServiceStandIn::Request> const asked = postOffice.service().requestsFor("getStats");
  // One mailed message must lead to exactly one request.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].param("vendor"), "Tormix");
  EXPECT_EQ(asked[0].param("expert"), "Organizer");

  // A refused statistics request is logged; the window no longer there receives nothing.
  postOffice.on("getStats", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Statistics unavailable", "500 Internal Server Error");
  });
  postOffice.queue("jo", mailed(xcptref<Message>(new BinderStatsMsg())));
  ASSERT_TRUE(runEventsUntil([&] { return logText().find("could not be fetched") != std::string::npos; }));
  EXPECT_THAT(logText(), HasSubstr("The binder statistics could not be fetched: "));
  window.reset();
  // The note is delivered after the window has gone; the test passes if the synchronization still
  // succeeds with nobody there to receive it.
  postOffice.queue("jo", mailed(xcptref<Message>(progressNote(2, "W-2", 91))));
  EXPECT_TRUE(sync());
}

TEST_F(BinderWindowEventsTest, TheIntervalIsAtLeastASecondAndRestartsTheTimerOnlyWhenItChanges)
{
  window->startCheckTimer(5);
  int const first = window->getTimerId();
  EXPECT_NE(first, 0);
  // Equal to the interval in force, so the handler returns before it stores anything or touches
  // the timer.
  typeInterval("5");
  EXPECT_EQ(window->getTimerId(), first) << "the stored interval restarts nothing";
  typeInterval("10");
  EXPECT_EQ(option(BinderManager::kCheckDirInterval, 0), 10u);
  EXPECT_NE(window->getTimerId(), 0);
  EXPECT_NE(window->getTimerId(), first) << "restarted";
  int const second = window->getTimerId();
  // "0" and "-3" are numbers below one second, the others are no whole numbers. In each case the
  // field goes back to 10 and the timer keeps its id.
  for (char const* refused : {"0", "-3", "soon", "", "2x"}) {
    typeInterval(refused);
    EXPECT_EQ(window->mSecondsIncrement->text(), "10") << refused;
    EXPECT_EQ(option(BinderManager::kCheckDirInterval, 0), 10u) << refused;
    EXPECT_EQ(window->getTimerId(), second) << refused;
  }
}

TEST_F(BinderWindowEventsTest, TheScanLogsEachFolderProblemOnceAndGoesOn)
{
  // A minute is long enough that the real timer should not fire in between; the looks come from
  // scan().
  window->startCheckTimer(60);
  BinderManager::AddOrganizer(session, "Gone", (folder + "/nowhere").c_str(), out.c_str());
  TestFolder::writeFile(folder + "/plain", "a file");
  BinderManager::AddOrganizer(session, "File <x>", (folder + "/plain").c_str(), out.c_str());
  {
    SmartTransaction damaging(session);
    // A plain value takes the place of the child object that would hold the two folders, so this
    // configuration exists by name only.
    modify(BinderManager::GetOrganizers(session))->setValue("Half", "/only/in");
  }
  TestFolder::writeFile(in + "/notes.txt", "notes");
  // Two looks serve two purposes: notes.txt is moved only once it has looked the same twice, and
  // the folder problems get a second chance to be logged again.
  scan();
  scan();
  std::string const log = logText();
  for (std::string const& line : std::vector<std::string>{
         "The folder configuration of Half names no \"in\" and \"out\" folder; it is not looked into.",
        "The \"in\" folder " + folder + "/nowhere of Gone does not exist.",
        "The \"in\" folder " + folder + "/plain of File <x> is no folder.",
        std::string("notes.txt is not a PDF file. Moving to output folder.")}) {
    EXPECT_THAT(log, HasSubstr(line));
    // The first and last occurrence coincide only when the line appears exactly once.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once: " << line;
  }
  EXPECT_EQ(TestFolder::readFile(out + "/notes.txt"), "notes") << "the good folder is still looked into";
  // Root reads a folder whatever its permission bits say, so the check would fail there and is
  // skipped.
  if (geteuid() != 0) {
    QDir().mkpath(QString::fromStdString(folder + "/locked"));
    chmod((folder + "/locked").c_str(), 0);
    BinderManager::AddOrganizer(session, "Locked", (folder + "/locked").c_str(), out.c_str());
    scan();
    EXPECT_THAT(logText(), HasSubstr("of Locked cannot be read."));
    // Access is given back so that the test folder can be cleaned up afterwards.
    chmod((folder + "/locked").c_str(), 0700);
  }
  EXPECT_NE(window->getTimerId(), 0);

  // Without configurations the scan does nothing.
  for (char const* name : {"Gone", "File <x>", "Half", "Loans", "Locked"})
    BinderManager::DeleteOrganizer(session, name);
  window->mLog->clear();
  scan();
  EXPECT_EQ(logText(), "");
}

TEST_F(BinderWindowEventsTest, ConfigurationsAreAddedEditedAndDeletedThroughTheirDialogs)
{
  std::vector<std::string> captions;
  // Acts as the user in each modal dialog that opens. A failed ASSERT inside leaves only this
  // function, not the test.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const config = dynamic_cast<OrganizerConfigDlg*>(&dialog);
    ASSERT_NE(config, nullptr);
    captions.push_back(config->windowTitle().toStdString() + ": " + config->mOrganizerSelect->currentText().toStdString());
    saveScreenshot(dialog, "OrganizerConfigDlg-from-window");
    // The organizer can be chosen only when adding; when editing the selector is disabled and
    // keeps the row's organizer.
    if (config->mOrganizerSelect->isEnabled())
      config->mOrganizerSelect->setCurrentIndex(config->mOrganizerSelect->findText("1040 Organizer"));
    config->mInFolderPath->setText("/new/in");
    config->mOutFolderPath->setText("/new/out");
    config->mOKbutton->click();
  });
  // The dialog can offer "1040 Organizer" only after the service's names have been stored.
  ASSERT_TRUE(runEventsUntil([&] { return storedOrganizers() == "1040 Organizer\nLoans"; }));
  window->mNewConfiguration->click();
  ASSERT_EQ(window->mOrganizersList->getCount(), 2u);
  // The new entry comes before "Loans", so it takes row 0 and "Loans" moves to row 1.
  EXPECT_EQ(row(0)->text(0), "1040 Organizer");
  EXPECT_EQ(row(0)->text(1), "/new/in");

  // A double click (which selects the row) edits the row's organizer.
  window->mOrganizersList->setSelected(row(1), true);
  window->organizersListDoubleClicked(row(1));
  EXPECT_EQ(captions, (std::vector<std::string>{"Add a new folder configuration: 1040 Organizer",
                                                "Modify folder configuration: Loans"}));
  // The row is fetched again by its index, because the accepted dialog rebuilt the list and the
  // earlier row pointers are no longer valid.
  EXPECT_EQ(row(1)->text(1), "/new/in");

  // Deleting asks first; only Yes deletes, and only with a row selected.
  window->mOrganizersList->clearSelection();
  // Called directly, since the button is disabled without a selection and a click on it would do
  // nothing.
  window->deleteConfigurationClicked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().caption + ": " + asked.back().text,
            "Cannot delete organizer: You haven't selected an organizer to delete.");
  window->mOrganizersList->setSelected(row(1), true);
  window->mDeleteConfiguration->click();
  EXPECT_EQ(asked.back().caption, "Delete Configuration ");
  EXPECT_EQ(window->mOrganizersList->getCount(), 2u) << "the answer was not Yes";
  ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::Yes, 0, {}}; });
  // The refused deletion did not rebuild the list, so "Loans" is still selected and the button
  // still enabled.
  window->mDeleteConfiguration->click();
  ASSERT_EQ(window->mOrganizersList->getCount(), 1u);
  EXPECT_EQ(row(0)->text(0), "1040 Organizer");
}

TEST_F(BinderWindowEventsTest, TheCoverSheetIsPrintedThroughThePrintDialog)
{
  std::string const pdf = folder + "/cover.pdf";
  // Sends the printout to a file, so that its text can be read back without a printer.
  MshtmlLibrary::MdefaultOutputFile = pdf.c_str();
  bool offered = false;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    // Recorded because accepting any other dialog would also let the printing go on; the test
    // wants the print dialog in particular.
    offered = dynamic_cast<QPrintDialog*>(&dialog) != nullptr;
    dialog.accept();
  });
  window->printMultiPageCoverLetter();
  EXPECT_TRUE(offered);
  QStringList const pages = PdfTestFiles::PageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  // The sheet repeats its heading four times. The same words in the HTML title are not part of the
  // page's text and do not count.
  EXPECT_EQ(pages.join(' ').count("VAZErazav Multi-Page Cover Sheet"), 4);
  EXPECT_THAT(logText(), Not(HasSubstr("not printed")));
}

} // namespace
