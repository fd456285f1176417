#pragma once
// The invitation to share one of the member's calendars with the contacts dropped on it: a
// ready-made mail, filled with the calendar's name, that the member edits and sends to the
// calendar centre as a CalendarInviteMessage. It closes itself once the centre has taken the
// invitation; a failure hands the buttons back for another try.
#include "messenger/SendPanel.h"

#include "utility/XString.h"
#include "utility/XStringList.h"

class InvitationPanel : public SendPanel
{
  Q_OBJECT

public:
  static constexpr int kInvitedEvent = 1007;
  static char const* const kSubject;
  static char const* const kTemplate;

  // contacts: the dropped text; its first line (the kind of drag) is no identifier.
  InvitationPanel(char const* calendarName, QString const& contacts);
  ~InvitationPanel() override;

  // The template with the title and then the calendar's name (made safe for HTML) filled in.
  static XString FillTemplate(char const* calendarName);

public slots:
  bool event(QEvent* event) override;
  void okButtonClicked() override;

private:
  void setButtonsEnabled(bool enabled);

  XString mCalendarName;
  XStringList mContactIDs;
  // The queued invitation's name while it is being sent.
  XString mRequest;
};
