// The contact note editor against the contact centre's and the digital-file store's stand-ins:
// the author and label shown, the description's checks, a note stored with its values (a missing
// date and follow-up as 0) and shown again, the unlocking on close, printing, forwarding, the
// label's changes, and the opening of a stored note through the transfer dialog's note opener.
#include "documents/contactdialogs/ContactNoteDlg.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/QtComboBox.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendPanel.h"
#include "network/ServerComm.h"
#include "network/tests/RecordingBrowser.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactNote.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/PTime.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// 14 March 2025, 09:26:53 in the zone of the test.
uint32_t localSeconds(int year, int month, int day, int hour, int minute, int second)
{
  // Gives UTC seconds in 32 bits, the form in which the tests hand dates to a note and read them
  // back.
  PTime moment;
  moment.buildDateTime(uint32_t(year), uint32_t(month), uint32_t(day), uint32_t(hour), uint32_t(minute),
                       uint32_t(second));
  return uint32_t(moment.getUTC());
}

} // namespace

// Fixture for the note editor: member jo, a frozen clock and one item already in the store. A
// dialog sends its requests to the service of the inherited postOffice, and a test then reads them
// back with storeCalls or looks into store. Messages shown to the user are compared through the
// inherited asked.
class ContactNoteDlgTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    // The base is set up first here and torn down last below, because the steps in between work on
    // the session and the centre it provides.
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    // The dialog finds the author's display name through this identifier: jo leads to 303, and the
    // tests expect "Jones, Cy". A failing getContactID answer leaves the author field empty.
    centre.setContactID("jo", "303");
    // Freezing the clock makes the date and time of a new note exact: 14 March 2025, 09:26:53.
    PTime::SetClockOverride(localSeconds(2025, 3, 14, 9, 26, 53));
    store.putItem("101", "Letters~Plan", DigitalFileStandIn::ItemExport("old"));
  }

  void TearDown() override
  {
    // The answerer, the output file and the clock override are static and outlive a test. The
    // answerer of one test also captures its locals by reference, so it must be gone before
    // another dialog runs.
    ModalQuestion::SetDialogAnswerer(nullptr);
    MshtmlLibrary::MdefaultOutputFile = "";
    PTime::ClearClockOverride();
    // Forwarding leaves a send window open that no test closes itself, so it is closed here.
    for (QWidget* const window : QApplication::topLevelWidgets())
      if (qobject_cast<SendPanel*>(window))
        window->close();
    // Qt carries out deleteLater when control returns to an event loop. Sending the deferred
    // deletes here removes closed windows before the base is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ContactListTest::TearDown();
  }

  // Contact 101, shown as "Smith, Ann". A colour of 0 acts as none set: the dialog then shows its
  // default red (255, 0, 0).
  xcptref<Contact> ann(uint32_t colour = 0)
  {
    xcptref<Contact> const contact = sampleContact("101");
    modify(contact)->setColor(colour);
    return contact;
  }

  // A stored note of the values given (0: none).
  xcptref<ContactNote> storedNote(char const* description, char const* text, uint32_t created, uint32_t followup)
  {
    SmartTransaction making(session);
    xcptref<ContactNote> const note(new ContactNote());
    modify(note)->setValue(ContactNote::kShortDes, description);
    modify(note)->setValue(ContactNote::kLongDes, text);
    // The same member as in SetUp, so a stored note shows the same author name as a new one.
    modify(note)->setValue(ContactNote::kAuthor, "jo");
    modify(note)->setValue(ContactNote::kCreatedDateTime, created);
    modify(note)->setValue(ContactNote::kFollowupDate, followup);
    return note;
  }

  std::string noteValue(xcptref<ContactNote> const& note, char const* name)
  {
    SmartTransaction reading(session);
    return note->getXString(name, "<none>").getConst();
  }

  uint32_t noteNumber(xcptref<ContactNote> const& note, char const* name)
  {
    SmartTransaction reading(session);
    // The fallback 77 is a value no test expects, so a 0 read here was really stored and does not
    // stand for a missing value.
    return note->getUint32(name, 77);
  }

  // Gives the paths of the requests for one store function, in the order they were recorded. The
  // list covers the whole test so far, so a later check also counts earlier dialogs.
  std::vector<std::string> storeCalls(char const* function)
  {
    std::vector<std::string> paths;
    for (ServiceStandIn::Request const& request : postOffice.service().requests())
      if (request.param("expert") == DigitalFileStandIn::kExpert && request.param("function") == function)
        paths.push_back(request.param("path"));
    return paths;
  }

  // Built after the inherited postOffice and destroyed before it, as a derived class's members
  // are, so the service it refers to outlives it.
  DigitalFileStandIn store{postOffice.service()};
  QString itemPath;
};

TEST_F(ContactNoteDlgTest, ANewNoteShowsItsAuthorAndLabelAndIsStoredWithItsValues)
{
  // A null note together with true opens the dialog for a new note; the tests that pass a stored
  // note pass false. getNote() stays null until a save gets past the field checks.
  ContactNoteDlg dialog("101", ann(), true, itemPath, "Letters", xcptref<ContactNote>(), nullptr);
  dialog.show();
  EXPECT_EQ(dialog.objectName(), "ContactNoteDlg");
  EXPECT_EQ(dialog.windowTitle(), "Contact Note");
  EXPECT_EQ(dialog.mAuthorLineEdit->text().toStdString(), "Jones, Cy");
  // This label text, line feed included, also heads the printed page and the forwarded message.
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText().toStdString(), "Smith, Ann\n555-0100 ext 12");
  EXPECT_EQ(dialog.mDateDateEdit->date(), QDate(2025, 3, 14));
  EXPECT_EQ(dialog.mTimeTimeEdit->time(), QTime(9, 26, 53));
  EXPECT_FALSE(dialog.mFollowupDateEdit->date().isValid());
  EXPECT_EQ(dialog.mStickyLabel->palette().color(QPalette::Base), QColor(255, 0, 0)) << "the default colour";
  EXPECT_TRUE(asked.empty());
  saveScreenshot(dialog, "new-note");

  // The blanks differ at the two ends on purpose: the trailing two are dropped on saving and the
  // leading two are kept, both in the value and in the name the note is stored under.
  dialog.mShortDesLineEdit->setText(QStringLiteral("  Call with Zoë  "));
  dialog.mLongDesTextEdit->setText(QStringLiteral("First <line>\nsecond & last"));
  dialog.mFollowupDateEdit->setDate(QDate(2025, 4, 1));
  // An unknown date is stored as 0 and does not fall back to the moment the dialog was opened.
  dialog.mDateDateEdit->setDateUnknown();
  // Moving the clock from 09:26:53 to 10:00:00 separates opening from saving:
  // DigitalItem::kCreated must hold the later moment.
  PTime::SetClockOverride(localSeconds(2025, 3, 14, 10, 0, 0));
  dialog.mOKPushButton->click();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  xcptref<ContactNote> const note = dialog.getNote();
  ASSERT_FALSE(note.isNull());
  EXPECT_EQ(noteValue(note, ContactNote::kShortDes), "  Call with Zoë");
  EXPECT_EQ(noteValue(note, ContactNote::kLongDes), "First <line>\nsecond & last");
  EXPECT_EQ(noteValue(note, ContactNote::kAuthor), "jo");
  EXPECT_EQ(noteNumber(note, ContactNote::kCreatedDateTime), 0u);
  EXPECT_EQ(noteNumber(note, DigitalItem::kCreated), localSeconds(2025, 3, 14, 10, 0, 0));
  PTime followup;
  followup.buildDate(2025, 4, 1);
  EXPECT_EQ(noteNumber(note, ContactNote::kFollowupDate), uint32_t(followup.getUTC()));
  // A stored path is folder, tilde, description. The new note lands in "Contact Notes" although
  // the dialog was given "Letters".
  EXPECT_FALSE(store.item("101", "Contact Notes~  Call with Zoë").empty());
  EXPECT_EQ(storeCalls("unlockDigitalItem"), std::vector<std::string>{});
}

TEST_F(ContactNoteDlgTest, TheDescriptionMustHoldTextWithoutTildeSlashOrLineFeed)
{
  ContactNoteDlg dialog("101", ann(), true, itemPath, "Letters", xcptref<ContactNote>(), nullptr);
  std::string const empty = "Invalid fields: Description field should NOT be empty\n";
  std::string const characters = "Invalid fields: Description field should NOT contain charactors: '~' or '/'.\n";
  // Blanks and a tab alone count as empty, since nothing is left after trimming. The tilde is
  // refused because it separates folder and name in a path such as "Letters~Plan".
  std::pair<QString, std::string> const cases[] = {
    {"", empty}, {"   \t", empty}, {"a/b", characters}, {"a~b", characters}, {"a\nb", characters}};
  for (auto const& [text, message] : cases) {
    // Cleared for each case, so the comparison below proves exactly one message per refused save.
    asked.clear();
    dialog.mShortDesLineEdit->setText(text);
    EXPECT_FALSE(dialog.save()) << text.toStdString();
    EXPECT_EQ(asked, std::vector<std::string>{message});
  }
  // The checks come before the note is made and before the store is called, so a refused
  // description leaves no trace in either.
  EXPECT_TRUE(dialog.getNote().isNull());
  EXPECT_TRUE(storeCalls("addDigitalItem").empty());
}

TEST_F(ContactNoteDlgTest, AStoredNoteIsShownAndAMissingDateShowsNoDateAtMidnight)
{
  // Two seconds before the year ends, so a small shift in the conversion to UTC and back would
  // change the day and the year shown.
  uint32_t const created = localSeconds(2024, 12, 31, 23, 59, 58);
  QString path = "Letters~Plan";
  // The low 24 bits of the colour are its red, green and blue: 0x1000080 leaves 0x000080, which is
  // (0, 0, 128). The follow-up of 0 must show as no date.
  ContactNoteDlg dated("101", ann(0x1000080), false, path, "Letters", storedNote("Plan", "We met.", created, 0),
                       nullptr);
  EXPECT_EQ(dated.mShortDesLineEdit->text(), "Plan");
  EXPECT_EQ(dated.mLongDesTextEdit->text(), "We met.");
  EXPECT_EQ(dated.mDateDateEdit->date(), QDate(2024, 12, 31));
  EXPECT_EQ(dated.mTimeTimeEdit->time(), QTime(23, 59, 58));
  EXPECT_FALSE(dated.mFollowupDateEdit->date().isValid());
  EXPECT_EQ(dated.mStickyLabel->palette().color(QPalette::Base), QColor(0, 0, 128));
  EXPECT_EQ(dated.mAuthorLineEdit->text(), "Jones, Cy");
  saveScreenshot(dated, "stored-note");

  // The reverse case: a created value of 0 shows no date and midnight, while the follow-up keeps
  // just the day of its moment, 31 December, and drops 23:59:58.
  ContactNoteDlg undated("101", ann(), false, path, "Letters", storedNote("Plan", "", 0, created), nullptr);
  EXPECT_FALSE(undated.mDateDateEdit->date().isValid());
  EXPECT_EQ(undated.mTimeTimeEdit->time(), QTime(0, 0, 0));
  EXPECT_EQ(undated.mFollowupDateEdit->date(), QDate(2024, 12, 31));
}

TEST_F(ContactNoteDlgTest, OnlyAnEditableStoredNoteClosedUnsavedIsUnlocked)
{
  QString path = "Letters~Plan";
  {
    // Both dialogs are destroyed unsaved at the end of the block, so an unlock sent on destruction
    // would be counted below. None is due: the first has no stored note and the second is
    // read-only.
    ContactNoteDlg fresh("101", ann(), true, path, "Letters", xcptref<ContactNote>(), nullptr);
    ContactNoteDlg readOnly("101", ann(), false, path, "Letters", storedNote("Plan", "", 0, 0), nullptr);
    readOnly.setReadOnly(true);
    EXPECT_FALSE(readOnly.mOKPushButton->isEnabled());
    EXPECT_TRUE(readOnly.mPrintPushButton->isEnabled() && readOnly.mForwardPushButton->isEnabled());
  }
  EXPECT_TRUE(storeCalls("unlockDigitalItem").empty());
  {
    // A successful save must not be followed by an unlock when the dialog goes.
    ContactNoteDlg saved("101", ann(), false, path, "Letters", storedNote("Plan", "", 0, 0), nullptr);
    ASSERT_TRUE(saved.save());
  }
  EXPECT_TRUE(storeCalls("unlockDigitalItem").empty());
  {
    ContactNoteDlg edited("101", ann(), false, path, "Letters", storedNote("Plan", "", 0, 0), nullptr);
    // A refused store that renamed the note locally still unlocks the name it is stored under.
    edited.mShortDesLineEdit->setText("Plan B");
    edited.mCancelPushButton->click();
    EXPECT_EQ(edited.result(), QDialog::Rejected);
  }
  // storeCalls looks back to the start of the test, so this single entry also shows that the three
  // earlier dialogs sent no unlock.
  EXPECT_EQ(storeCalls("unlockDigitalItem"), std::vector<std::string>{"Letters~Plan"});
}

TEST_F(ContactNoteDlgTest, PrintTurnsEveryLineFeedIntoABreakAndForwardFillsASendWindow)
{
  ContactNoteDlg dialog("101", ann(), true, itemPath, "Letters", xcptref<ContactNote>(), nullptr);
  dialog.mShortDesLineEdit->setText("Call <1>");
  dialog.mLongDesTextEdit->setText("a\nb & c");
  dialog.mFollowupDateEdit->setDate(QDate(2025, 4, 1));
  // The frozen clock makes the date known. It is formatted with Qt::TextDate, as the page is, so
  // the test need not spell out Qt's text.
  QString const moment = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)).toString(Qt::TextDate);
  // The line feeds of both label and note become <br>, and the characters special to HTML are
  // escaped: "Call <1>" turns into "Call &lt;1&gt;" and "b & c" into "b &amp; c".
  EXPECT_EQ(dialog.printPage().toStdString(),
            "<TABLE><TR> <TD> <B> Contact: </B></TD> <TD>Smith, Ann<br>555-0100 ext 12</TD></TR> <TR> <TD> <B> Date: </B></TD><TD>" +
              moment.toStdString() + "</TD></TR><TR><TD> <B> Followup Date: </B></TD><TD>" +
              QDate(2025, 4, 1).toString(Qt::TextDate).toStdString() +
              "</TD></TR><TR><TD> <B> Author:</B></TD><TD>Jones, Cy</TD></TR><TR><TD> <B>Description:</B></TD></TR>"
              "<TD>Call &lt;1&gt;</TD></TR></TABLE><br>a<br>b &amp; c");
  std::string const printed = TestFolder::make("printer") + "/note.pdf";
  // With an output file set, printing writes there, so the test needs no printer.
  MshtmlLibrary::MdefaultOutputFile = printed.c_str();
  dialog.mPrintPushButton->click();
  EXPECT_GT(fs::file_size(printed), 0u);
  EXPECT_TRUE(asked.empty());
  // The folder "note.pdf.missing" does not exist, so the file cannot be created and the failure
  // must reach the user as a message.
  MshtmlLibrary::MdefaultOutputFile = (printed + ".missing/x.pdf").c_str();
  dialog.mPrintPushButton->click();
  EXPECT_EQ(asked, std::vector<std::string>{"Error: The document could not be printed."});

  // Forwarding does not need the description that save() insists on; the subject is then the bare
  // prefix.
  dialog.mShortDesLineEdit->clear();
  dialog.mForwardPushButton->click();
  SendPanel* sender = nullptr;
  // The dialog does not hand out the window it opens, so the test looks for it among the
  // application's top-level windows.
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (auto* const panel = qobject_cast<SendPanel*>(window))
      sender = panel;
  ASSERT_NE(sender, nullptr);
  EXPECT_TRUE(sender->isVisible());
  EXPECT_EQ(sender->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(sender->mSubjectEdit->text(), "Fwd:  ");
  EXPECT_TRUE(sender->mToEditableCombo->currentText().isEmpty());
  // The body is the label, an empty line and the note's text. It reads back as plain text, so the
  // ampersand appears unescaped, unlike on the printed page.
  EXPECT_EQ(sender->mSendBody->toPlainText().toStdString(), "Smith, Ann\n555-0100 ext 12\n\na\nb & c");
  saveScreenshot(*sender, "forward");
}

TEST_F(ContactNoteDlgTest, LabelChangesRefreshTheLabelAndReachTheOpener)
{
  ContactNoteDlg dialog("101", ann(), true, itemPath, "Letters", xcptref<ContactNote>(), nullptr);
  std::vector<std::pair<QColor, bool>> signalled;
  QObject::connect(&dialog, &ContactNoteDlg::stickyLabelChanged,
                   [&](QColor colour, bool changed) { signalled.emplace_back(colour, changed); });
  // Names between # signs are replaced by the contact's values, so this format gives "Ann!" for
  // Ann Smith. The options are static and are set back to empty at the end of the test.
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kStickyLabelFormat, "#FirstName#!");
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kTooltipFormat, "<#LastName#>");
  RuzizorEdezivu::MstickyLabelUpdatedCBs.execute();
  // The callbacks' effect is waited for, not assumed to be there when execute() returns.
  ASSERT_TRUE(eventually([&] { return !signalled.empty(); }));
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText(), "Ann!");
  EXPECT_TRUE(dialog.mStickyTextEdit->toolTip().contains("<Smith>"));
  // A change of format alone is signalled with an invalid colour and false, which leaves the
  // label's colour as it was.
  EXPECT_FALSE(signalled[0].first.isValid());
  EXPECT_FALSE(signalled[0].second);
  EXPECT_EQ(dialog.mStickyLabel->palette().color(QPalette::Base), QColor(255, 0, 0)) << "the colour stays";

  // Here the signal is emitted within the call, so the count is checked without waiting.
  dialog.updateStickyLabelAndColor(QColor(0, 128, 0), true);
  ASSERT_EQ(signalled.size(), 2u);
  EXPECT_EQ(signalled[1], std::make_pair(QColor(0, 128, 0), true));
  EXPECT_EQ(dialog.mEditStickyLabel->palette().color(QPalette::Button), QColor(0, 128, 0));

  // The label editor's OK passes its colour on.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    // The answerer is handed whichever dialog is run, so the cast makes sure that OK is pressed in
    // the label editor only.
    if (auto* const editor = qobject_cast<StickyLabelEditorDlg*>(&shown))
      editor->mOKPushButton->click();
  });
  // Emptied first, so that "Ann!" below can only come from the refresh after the editor's OK.
  dialog.mStickyTextEdit->clear();
  dialog.onEditStickyLabelClicked();
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText(), "Ann!");
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kStickyLabelFormat, "");
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kTooltipFormat, "");
}

TEST_F(ContactNoteDlgTest, AStoredNoteOpensThroughTheOpenerAndPassesLabelChangesToItsWindow)
{
  // Stands in for the window that opens the note: the opener must pass the note dialog's
  // stickyLabelChanged on to this object's signal of the same name.
  StickyLabelEditorDlg owner;
  std::vector<bool> relayed;
  QObject::connect(&owner, &StickyLabelEditorDlg::stickyLabelChanged,
                   [&](QColor, bool changed) { relayed.push_back(changed); });
  QString path = "Letters~Plan";
  std::vector<std::string> seen;
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto* const note = qobject_cast<ContactNoteDlg*>(&shown);
    // ASSERT_NE returns from this lambda only, not from the test; it keeps the lines below from
    // using a null pointer.
    ASSERT_NE(note, nullptr);
    seen.push_back(note->mShortDesLineEdit->text().toStdString() + (note->mOKPushButton->isEnabled() ? "" : " RO"));
    note->updateStickyLabelAndColor(QColor(1, 2, 3), true);
    note->mShortDesLineEdit->setText("Plan");
    // Qt ignores click() on a disabled button, so the read-only round stores nothing. That is why
    // a single changeDigitalItem is expected after two rounds.
    note->mOKPushButton->click();
  });
  for (bool readOnly : {true, false})
    DigitalItemAccessDlg::OpenContactNote({"101", xcptref<SmartObject>(ann()), &path, "Letters",
                                           storedNote("Plan", "We met.", 0, 0), nullptr, &owner, readOnly});
  EXPECT_EQ(seen, (std::vector<std::string>{"Plan RO", "Plan"}));
  EXPECT_EQ(relayed, (std::vector<bool>{true, true}));
  EXPECT_EQ(storeCalls("changeDigitalItem"), std::vector<std::string>{"Letters~Plan"});
  EXPECT_TRUE(storeCalls("unlockDigitalItem").empty()) << "read-only and saved: the lock stays";
}

TEST_F(ContactNoteDlgTest, AFailedLookUpOfTheAuthorIsShownAndLeavesTheFieldsEmpty)
{
  // Replaces the answer for this one function with a refusal; it must be in place before the
  // dialog is built, because the look-up happens in the constructor.
  centre.answer("getContactID", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Not available", "403 Forbidden");
  });
  ContactNoteDlg dialog("101", ann(), false, itemPath, "Letters", storedNote("Plan", "We met.", 0, 0), nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Error: ", 0), 0u);
  EXPECT_TRUE(dialog.mAuthorLineEdit->text().isEmpty());
  // The note does hold "Plan": the failed look-up stops the filling before the stored description
  // is shown.
  EXPECT_TRUE(dialog.mShortDesLineEdit->text().isEmpty());
  // The stored date of 0 would show no date. The clock's day shows that the fields still hold what
  // they had before the note's values were put in.
  EXPECT_EQ(dialog.mDateDateEdit->date(), QDate(2025, 3, 14));

  // Must exist before the click, so that it receives the address the help button opens.
  RecordingBrowser browser;
  ServerComm::OverrideRemoteServerPort("help.example:8443");
  dialog.mHelpPushButton->click();
  EXPECT_EQ(browser.readAll(), "http://help.example:8443/Vesk/help/RuzizorEdezivu/digitalFile.html");
}

TEST_F(ContactNoteDlgTest, AFailedStoreKeepsTheDialogOpenAndTheNextTryReusesTheNote)
{
  bool refuse = true;
  // Refuses just the adding of an item and passes other requests to the store's usual handler. The
  // flag is captured by reference, so clearing it later lets the second try through.
  postOffice.service().on(DigitalFileStandIn::kExpert, "", [&](ServiceStandIn::Request const& request) {
    if (refuse && request.param("function") == "addDigitalItem")
      return ServiceStandIn::Answer::text("Not allowed", "403 Forbidden");
    return store.handler()(request);
  });
  ContactNoteDlg dialog("101", ann(), true, itemPath, "Contact Notes", xcptref<ContactNote>(), nullptr);
  dialog.show();
  dialog.mShortDesLineEdit->setText("Call");
  dialog.mOKPushButton->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Error: ", 0), 0u);
  EXPECT_TRUE(dialog.isVisible());
  // Unlike a description that fails the checks, a refusal by the store comes after the note is
  // made, so getNote() already gives it.
  xcptref<ContactNote> const first = dialog.getNote();
  ASSERT_FALSE(first.isNull());
  refuse = false;
  dialog.mOKPushButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The second try stores the same object; a new note for each try would fail here.
  EXPECT_TRUE(dialog.getNote() == first);
  EXPECT_FALSE(store.item("101", "Contact Notes~Call").empty());
}
