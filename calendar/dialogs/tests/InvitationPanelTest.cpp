// The invitation panel, offscreen, queuing its invitation in jo's real outbox, carried out
// against the stand-in calendar centre.
#include "calendar/dialogs/InvitationPanel.h"

#include "session/tests/SessionTestSupport.h"
#include "skillsdk/tests/RequestMessageTestSupport.h"
#include "tests/support/CalendarCentreStandIn.h"
#include "tests/support/WidgetTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
// Holds the panel through a QPointer, which turns null when the panel deletes itself. Tests can
// therefore ask whether it is gone, and TearDown can delete one left open.
class InvitationPanelTest : public RequestMessageTest
{
protected:
  void TearDown() override
  {
    // The panel goes before the outbox because its destructor may still cancel a request there.
    // Deleting null is fine when it has already closed itself.
    delete panel.data();
    Outbox::Destroy();
    MemberProfileState::reset();
    RequestMessageTest::TearDown();
  }

  void open(char const* calendar, QString const& contacts)
  {
    panel = new InvitationPanel(calendar, contacts);
    panel->show();
  }

  QPushButton* button(char const* name) const { return panel->findChild<QPushButton*>(QString::fromLatin1(name)); }

  // True once the panel has been deleted and not merely hidden. Deferred deletions are sent by
  // hand in each round, as processing events alone would leave them waiting.
  bool closed()
  {
    return runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return panel.isNull();
    });
  }

  CalendarCentreStandIn centre{service};
  QPointer<InvitationPanel> panel;
};

TEST_F(InvitationPanelTest, TheTemplateGetsTheTitleThenTheCalendarsNameMadeSafe)
{
  // The name contains both a token and HTML characters: the token must survive as text, the
  // characters must be escaped.
  std::string const page = InvitationPanel::FillTemplate("#Title# <Team> & Co").getConst();
  // The template has 37 lines, and filling it must neither add nor lose one.
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 37);
  EXPECT_THAT(page, HasSubstr("  <title>\n   Come and share my Marovant!\n  </title>\n"));
  EXPECT_THAT(page, HasSubstr("share my \"#Title# &lt;Team&gt; &amp; Co\" Marovant:\n"));
  for (char const* token : {"#Primary:FirstName#", "#VeskinstallerLink#", "#VeskcalendarLink#", "#Originator:FirstName#",
                            "#Originator:LastName#", "#Originator:PrimaryEmail#"})
    EXPECT_THAT(page, HasSubstr(token));
  EXPECT_EQ(page.rfind("<html>\n", 0), 0u);
  EXPECT_THAT(page, HasSubstr("\" anymore. &nbsp; &nbsp; ;)\n"));
}

TEST_F(InvitationPanelTest, TheDroppedContactsAreInvitedAndTheAnswerClosesThePanel)
{
  // The outbox stays offline until goOnline(), so the invitation waits and the disabled buttons
  // can be checked before an answer arrives.
  start(false);
  open("Team", "Contacts\nC1\nC2");
  EXPECT_EQ(panel->objectName(), "InvitationPanel");
  EXPECT_EQ(panel->windowTitle(), "Customize the invitation to share your calendar");
  EXPECT_FALSE(panel->findChild<QComboBox*>("mToEditableCombo")->isVisible());
  EXPECT_FALSE(panel->findChild<QLabel*>("mToText")->isVisible());
  EXPECT_EQ(panel->findChild<QLineEdit*>("mSubjectEdit")->text(), "Come and share my Marovant!");
  saveScreenshot(*panel, "editing");

  // The subject may change; the page title keeps what it was filled with.
  panel->findChild<QLineEdit*>("mSubjectEdit")->setText("Our schedules");
  // From here the panel closes itself on success, so its widgets are checked before going online.
  button("mOkButton")->click();
  EXPECT_FALSE(button("mOkButton")->isEnabled());
  EXPECT_FALSE(button("mCancelButton")->isEnabled());
  goOnline();
  ASSERT_TRUE(closed());
  ASSERT_EQ(centre.invitations().size(), 1u);
  std::string const sent = centre.invitations()[0];
  EXPECT_THAT(sent, HasSubstr("Our schedules"));
  EXPECT_THAT(sent, HasSubstr("Team"));
  EXPECT_THAT(sent, HasSubstr("C1"));
  EXPECT_THAT(sent, HasSubstr("C2"));
  // The first dropped line tells the kind of drag and must not be sent among the identifiers.
  EXPECT_THAT(sent, Not(HasSubstr("Contacts\n")));
}

TEST_F(InvitationPanelTest, AFailureHandsTheButtonsBackAndASecondTrySendsAgain)
{
  // The first request finds 1, is refused and leaves 0; the second finds 0 and is accepted.
  int refusals = 1;
  centre.answer("inviteToCalendar", [&](Request const&) {
    return refusals-- > 0 ? Answer::text("The calendar is not yours") : Answer::text("200 OK");
  });
  start();
  open("Team", "C9");
  button("mOkButton")->click();
  // The enabled OK button is the sign that the error event has been handled.
  ASSERT_TRUE(runEventsUntil([&] { return button("mOkButton")->isEnabled(); }));
  EXPECT_TRUE(button("mCancelButton")->isEnabled());
  EXPECT_FALSE(panel.isNull());
  button("mOkButton")->click();
  ASSERT_TRUE(closed());
  // The refused request and the second try make two, so the failed one was not repeated by itself.
  EXPECT_EQ(service.requestsFor("inviteToCalendar").size(), 2u);
}

TEST_F(InvitationPanelTest, APanelClosedWhileSendingWithdrawsItsInvitation)
{
  start(false);
  open("Team", "Contacts\nC1");
  button("mOkButton")->click();
  // Closed before going online: the request is still queued, and the panel's destructor has to
  // cancel it.
  panel->close();
  ASSERT_TRUE(closed());
  goOnline();
  // An empty outbox shows that nothing is left to send, so the check for no invitations is not
  // merely made too early.
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(centre.invitations(), IsEmpty());
}
} // namespace
