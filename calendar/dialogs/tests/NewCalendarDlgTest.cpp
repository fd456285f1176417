// The new calendar dialog, offscreen, queuing its request in jo's real outbox, carried out against
// the stand-in calendar centre.
#include "calendar/dialogs/NewCalendarDlg.h"

#include "session/tests/SessionTestSupport.h"
#include "skillsdk/tests/RequestMessageTestSupport.h"
#include "tests/support/CalendarCentreStandIn.h"
#include "tests/support/WidgetTestSupport.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The base fixture brings asked, service, start() and goOnline(). A test calls open() itself,
// after deciding whether jo is online, and the dialog deletes itself on closing, which turns the
// QPointer null.
class NewCalendarDlgTest : public RequestMessageTest
{
protected:
  void TearDown() override
  {
    // Deleting null does nothing, so this covers both a dialog left open and one already gone. It
    // goes first, while the outbox and the member state still stand.
    delete dialog.data();
    Outbox::Destroy();
    MemberProfileState::reset();
    RequestMessageTest::TearDown();
  }

  void open()
  {
    dialog = new NewCalendarDlg(nullptr);
    dialog->show();
  }

  template <class Widget>
  Widget* widget(char const* name) const
  {
    // A missing child is recorded as a failure and null is returned. ASSERT_NE cannot be used
    // here, because it needs a function that returns void.
    auto* const found = dialog->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QPushButton* button(char const* name) const { return widget<QPushButton>(name); }

  void typeName(char const* name) { widget<QLineEdit>("mNewCalendarName")->setText(QString::fromUtf8(name)); }

  // The colour dialog answers with the colour, or is cancelled after choosing it when `keep` is false.
  void chooseColor(char const* which, QColor const& colour, bool keep = true)
  {
    // The answerer must be in place before the click, since the chooser is answered while click()
    // is still running.
    ModalQuestion::SetDialogAnswerer([colour, keep](QDialog& shown) {
      auto* const chooser = qobject_cast<QColorDialog*>(&shown);
      ASSERT_NE(chooser, nullptr);
      // The colour is set in both cases, so that cancelling has a real change to discard.
      chooser->setCurrentColor(colour);
      if (keep)
        chooser->accept();
      else
        chooser->reject();
    });
    button(which)->click();
    // Removed again so that a later dialog is not answered with this colour.
    ModalQuestion::SetDialogAnswerer(nullptr);
  }

  bool closed()
  {
    // Closing only schedules the deletion, and a deferred delete waits for control to return to
    // its event loop. Each poll therefore delivers those events by hand; without that the pointer
    // might never turn null.
    return runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return dialog.isNull();
    });
  }

  CalendarCentreStandIn centre{service};
  QPointer<NewCalendarDlg> dialog;
};

TEST_F(NewCalendarDlgTest, TheFormCarriesItsNamesTextsAndTheCreamExample)
{
  open();
  EXPECT_EQ(dialog->objectName(), "NewCalendarDlgBase");
  EXPECT_EQ(dialog->windowTitle(), "New Calendar");
  EXPECT_TRUE(dialog->isModal());
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  // Lower bounds only, since fonts and style may make the form larger.
  EXPECT_GE(dialog->width(), 274);
  EXPECT_GE(dialog->height(), 212);
  EXPECT_EQ(widget<QLabel>("mNewCalendarNameText")->text(), "Name:");
  EXPECT_EQ(widget<QGroupBox>("groupBox2")->title(), "Calendar's event colors");
  EXPECT_EQ(widget<QLabel>("mColorExample")->text(), "Example event");
  struct Case
  {
    char const* name;
    char const* text;
    char const* whatsThis;
  };
  for (Case const& c : {Case{"mFontColor", "Font ...", ""}, Case{"mBackColor", "Background ...", ""},
                        Case{"mNewCalendarAvatar", "Avatar...", ""},
                        Case{"mNewCalendarOK", "&OK", "Click here to close this screen and apply any changes."},
                        Case{"mNewCalendarCancel", "&Cancel", "Click here to close this screen and discard any changes."},
                        Case{"mNewCalendarHelp", "&Help", "Click here to view on-line help for this screen."}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(button(c.name)->text(), c.text);
    EXPECT_EQ(button(c.name)->whatsThis(), c.whatsThis);
  }
  EXPECT_TRUE(button("mNewCalendarOK")->isDefault());
  EXPECT_EQ(button("mNewCalendarOK")->maximumSize(), QSize(70, 25));
  EXPECT_EQ(button("mNewCalendarOK")->shortcut(), QKeySequence("Alt+O"));
  EXPECT_EQ(dialog->backColor(), 0xfff7e5u);
  // rgb() carries the alpha in its top byte, which the mask drops: opaque black, 0xff000000,
  // compares as 0.
  EXPECT_EQ(dialog->fontColor(), (unsigned long)(widget<QLabel>("mColorExample")->palette().color(QPalette::WindowText).rgb() & 0xffffff));
  saveScreenshot(*dialog, "idle");
}

TEST_F(NewCalendarDlgTest, ABlankNameIsRefusedAndNothingIsQueued)
{
  start();
  open();
  // Empty, blanks only, and a tab with a blank all count as no name. The questions are cleared on
  // each pass so that exactly one belongs to each name, and OK must stay usable for a correction.
  for (char const* name : {"", "   ", "\t "}) {
    SCOPED_TRACE(name);
    asked.clear();
    typeName(name);
    button("mNewCalendarOK")->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Incomplete Data");
    EXPECT_EQ(asked[0].text, "You must enter a name for the new calendar.");
    EXPECT_TRUE(button("mNewCalendarOK")->isEnabled());
  }
  // Both ends are checked: nothing waits in the outbox and nothing has reached the centre.
  EXPECT_EQ(Outbox::Get().getOutboxRef()->getNumChildren(), 0u);
  EXPECT_THAT(centre.queriesFor("createCalendar"), IsEmpty());
}

TEST_F(NewCalendarDlgTest, TheTrimmedNameGoesWithTheChosenColoursAndTheAnswerClosesTheDialog)
{
  // Starting offline keeps the request waiting in the outbox, so the busy state can be examined
  // before goOnline() lets it through.
  start(false);
  open();
  chooseColor("mFontColor", QColor(0x12, 0x34, 0x56));
  chooseColor("mBackColor", QColor(0xff, 0x00, 0x00));
  // A colour picked and then cancelled changes nothing.
  chooseColor("mBackColor", QColor(0x00, 0xff, 0x00), false);
  EXPECT_EQ(dialog->fontColor(), 0x123456u);
  EXPECT_EQ(dialog->backColor(), 0xff0000u);

  typeName("  Team & Co  ");
  button("mNewCalendarOK")->click();
  // While the request waits, OK and the name are locked against a second or changed request, but
  // Cancel stays enabled to withdraw it.
  EXPECT_FALSE(button("mNewCalendarOK")->isEnabled());
  EXPECT_FALSE(widget<QLineEdit>("mNewCalendarName")->isEnabled());
  EXPECT_TRUE(button("mNewCalendarCancel")->isEnabled());
  EXPECT_THAT(asked, IsEmpty());
  saveScreenshot(*dialog, "busy");

  goOnline();
  ASSERT_TRUE(closed());
  // The outer blanks are trimmed, the inner ones become "+" and the ampersand "%26", so it cannot
  // start a new parameter. Colours go as eight hex digits padded with zeros: 0x123456 becomes
  // 00123456.
  EXPECT_THAT(centre.queriesFor("createCalendar"),
              ElementsAre("&function=createCalendar&name=Team+%26+Co&fontColor=00123456&backColor=00ff0000"));
  EXPECT_THAT(centre.calendars(), ElementsAre("jo~Team & Co"));
}

TEST_F(NewCalendarDlgTest, ARefusalShowsTheCentresTextAndLeavesTheInputForAnotherTry)
{
  // The name is taken beforehand, which makes the centre refuse the first try.
  centre.putCalendar("jo", "Red");
  start();
  open();
  typeName("Red");
  button("mNewCalendarOK")->click();
  // The refusal arrives through the outbox and the dispatcher, so the test has to run events until
  // the message has been shown.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "A calendar of that name exists already");
  EXPECT_TRUE(button("mNewCalendarOK")->isEnabled());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(widget<QLineEdit>("mNewCalendarName")->text(), "Red");

  typeName("Blue");
  button("mNewCalendarOK")->click();
  ASSERT_TRUE(closed());
  // Blue stands before Red although Red was there first, so the expected order is by name and not
  // by creation.
  EXPECT_THAT(centre.calendars(), ElementsAre("jo~Blue", "jo~Red"));
}

TEST_F(NewCalendarDlgTest, CancelEscapeAndCloseWithdrawAWaitingRequest)
{
  // Offline throughout the loop, so no request can leave before it is withdrawn.
  start(false);
  for (char const* how : {"Cancel", "Escape", "close"}) {
    SCOPED_TRACE(how);
    open();
    typeName(how);
    button("mNewCalendarOK")->click();
    // A disabled OK shows that a request is under way; otherwise there would be nothing to
    // withdraw.
    ASSERT_FALSE(button("mNewCalendarOK")->isEnabled());
    // Converting one side to std::string compares the text; two plain char pointers would compare
    // addresses.
    if (how == std::string("Cancel"))
      button("mNewCalendarCancel")->click();
    else if (how == std::string("Escape"))
      QTest::keyClick(dialog, Qt::Key_Escape);
    else
      dialog->close();
    // The dialog must be gone before the next pass, because open() overwrites the pointer without
    // deleting the old one.
    ASSERT_TRUE(closed());
  }
  // Going online is the real check: a request still in the outbox would now be sent and show up at
  // the centre.
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(centre.queriesFor("createCalendar"), IsEmpty());
}
} // namespace
