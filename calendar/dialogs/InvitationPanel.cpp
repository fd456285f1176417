/*
 * Fills a ready-made HTML mail with a calendar's name, lets the member edit it in the inherited
 * send panel and queues it in the outbox as an invitation for the dropped contacts. The answer
 * comes back as an event: success closes the panel, an error enables the buttons again. The queued
 * request's name links these steps: it is set after queuing, emptied by either answer, and
 * whatever is left when the panel is destroyed is cancelled.
 */
#include "calendar/dialogs/InvitationPanel.h"

#include "calendar/requests/CalendarRequestMessages.h"
#include "controls/QtComboBox.h"
#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "session/Message.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

char const* const InvitationPanel::kSubject = "Come and share my Marovant!";
// FillTemplate replaces #Title# and #CalendarName#; the other tokens between # signs stay in the
// text it returns.
char const* const InvitationPanel::kTemplate =
  "<html>\n"
  " <head>\n"
  "  <title>\n"
  "   #Title#\n"
  "  </title>\n"
  " </head>\n"
  " <body bgcolor=\"#FFFFFF\">\n"
  "  Hi #Primary:FirstName# !\n"
  "  <p>\n"
  "  I found this great tool that's going to make it REALLY easy to coordinate\n"
  "  our schedules!!!  Using this \"Vesk Marovant\" thing, we'll be able to\n"
  "  synchronize our schedules INSTANTLY - you'll never have to hear me say\n"
  "  \"4:15 ?!?  I thought you said 4:50\" anymore. &nbsp; &nbsp; ;)\n"
  "  <p>\n"
  "  What's more, we can use Vesk to share photos, documents, and, well, just\n"
  "  about anything we need.  Vesk eliminates the problems we'd otherwise have\n"
  "  keeping track of who has the \"master\" copy - because we BOTH have LIVE\n"
  "  access to the \"master\"!\n"
  "  <p>\n"
  "  <b>WE'VE GOTTA TRY THIS!!!</b>\n"
  "  <p>\n"
  "  Click on one of these links to share my \"#CalendarName#\" Marovant:\n"
  "  <p>\n"
  "  <ul>\n"
  "  <li><a href=\"#VeskinstallerLink#\">Click here</a>\n"
  "   if you don't have Vesk yet.\n"
  "  <li><a href=\"#VeskcalendarLink#\">Click here</a>\n"
  "   if you already have Vesk (it's in your system tray if you do).\n"
  "  </ul>\n"
  "  <p>\n"
  "  &nbsp;\n"
  "  <p>\n"
  "  #Originator:FirstName# #Originator:LastName#\n"
  "  <br>\n"
  "  #Originator:PrimaryEmail#\n"
  " </body>\n"
  "</html>\n";

namespace
{
// A free function, because the constructor needs the name for its base class's arguments, before
// member functions can be called.
XString currentMember()
{
  return MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
}
} // namespace

// A null name counts as empty. The name is escaped because it lands in HTML: "<Team> & Co" becomes
// "&lt;Team&gt; &amp; Co".
XString InvitationPanel::FillTemplate(char const* calendarName)
{
  QString page = QString::fromUtf8(kTemplate);
  page.replace(QStringLiteral("#Title#"), QString::fromUtf8(kSubject));
  // Filled after the title, so a name holding "#Title#" stays as it is.
  page.replace(QStringLiteral("#CalendarName#"), QString::fromUtf8(calendarName ? calendarName : "").toHtmlEscaped());
  return XString(page.toUtf8().constData());
}

InvitationPanel::InvitationPanel(char const* calendarName, QString const& contacts)
  : SendPanel(currentMember().getConst(), kSubject, FillTemplate(calendarName).getConst(), false, nullptr, nullptr,
              "InvitationPanel", 0)
  , mCalendarName(calendarName ? calendarName : "")
{
  // The panel deletes itself on closing, so it has to be created with new and its creator must not
  // delete it after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  // "Contacts\nC1\nC2" yields the identifiers C1 and C2. Text without a line break, such as "C9",
  // is taken whole as identifiers.
  int const firstBreak = contacts.indexOf(QLatin1Char('\n'));
  QString const ids = firstBreak < 0 ? contacts : contacts.mid(firstBreak + 1);
  mContactIDs.split(ids.toUtf8().constData(), '\n');
  setWindowTitle(tr("Customize the invitation to share your calendar"));
  // The recipients are the dropped contacts, so the inherited fields for choosing them are hidden.
  mToEditableCombo->hide();
  mToText->hide();
}

InvitationPanel::~InvitationPanel()
{
  // A name still held means that no answer has come. The request names this panel as the receiver
  // of its answer, so it is withdrawn before the panel is gone.
  if (!mRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mRequest.getConst());
}

void InvitationPanel::setButtonsEnabled(bool enabled)
{
  mCancelButton->setEnabled(enabled);
  mOkButton->setEnabled(enabled);
}

void InvitationPanel::okButtonClicked()
{
  XString const member = memberName();
  xcptref<Message> const mail = createMessage();
  // Without a mail nothing is queued, and the buttons stay enabled for another click.
  if (mail.isNull())
    return;
  // Disabled until an answer arrives, so a second click cannot queue the invitation twice.
  setButtonsEnabled(false);
  // Declared outside the block so that it survives it: write access and transaction end at the
  // closing brace, before the outbox gets the message.
  xcptref<Message> request;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<CalendarInviteMessage> const invite(new CalendarInviteMessage(this, kInvitedEvent));
    typename xcptref<CalendarInviteMessage>::WriteAccess const write(invite);
    // The member is both recipient and sender; the people invited travel as contact identifiers.
    write->setRecipient(member.getConst());
    write->setSender(member.getConst());
    write->takeMessage(mail);
    write->setCalendarName(mCalendarName.getConst());
    write->setContactIDs(mContactIDs);
    request = xcptref<Message>(invite);
  }
  mRequest = Outbox::Get().saveMessageToOutbox(request);
}

bool InvitationPanel::event(QEvent* event)
{
  if (event->type() == QEvent::Type(kInvitedEvent)) {
    // Emptied before closing, so that the destructor does not cancel an invitation that has been
    // answered.
    mRequest = XString();
    close();
    return true;
  }
  if (dynamic_cast<QtErrorEvent*>(event)) {
    // The failed request is forgotten and the buttons return; the event then still goes on to
    // SendPanel.
    mRequest = XString();
    setButtonsEnabled(true);
  }
  return SendPanel::event(event);
}
