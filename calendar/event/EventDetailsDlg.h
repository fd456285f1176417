#pragma once
// The event details window: one calendar event (a workflow task seen as a WorkflowEvent) on three
// pages, chosen by the toggle buttons at the left; Messages and Sharing show an empty frame. OK
// checks and saves the details and the participants into the working copy; a new event is then
// queued as a task-creation request for the outbox and the window closes at once, an existing one
// is sent to the workflow centre as a task update, which asks before overwriting another member's
// change. The window is modeless, deleted when it closes, and reopens where it was left.
#include "calendar/event/EventDetailsDlgBase.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QDate>
#include <QTime>

class DiscussionsPanel;
class EventDetailsPanel;
class ParticipantsPanel;

class EventDetailsDlg : public EventDetailsDlgBase
{
  Q_OBJECT

public:
  // The longest duration an event may have.
  static constexpr unsigned long kMaxDurationHours = 9999;

  // Makes and shows the window; date and time, when time is given, fill the start. An existing
  // event's window already open is brought to the front instead.
  static QWidget* OpenEventDetails(QWidget* parent, char const* calendarName, xcptref<SmartObject> event, bool isNew,
                                   QDate* date, QTime* time, char const* projectID);

  // parent is not used: the window stands alone.
  EventDetailsDlg(QWidget* parent, xcptref<SmartObject> event, bool isNew, char const* projectID);
  ~EventDetailsDlg() override;

  void setCalendarName(char const* calendarName);

  EventDetailsPanel* detailsPanel() const { return mDetailsPanel; }
  ParticipantsPanel* participantsPanel() const { return mParticipantsPanel; }
  DiscussionsPanel* discussionsPanel() const { return mDiscussionsPanel; }

public slots:
  void eventDetailsOKclicked() override;
  void eventDetailsCancelClicked() override;
  void enableViews() override;

private:
  // The open window of the existing event of that identifier; null for none or an empty one.
  static EventDetailsDlg* FindOpen(XString const& eventID);
  void initialize();
  bool saveData();
  bool saveDetails();
  bool saveParticipants();
  void queueNewEvent();
  // False when the member declines to overwrite another member's change or the centre refuses.
  bool updateEvent();
  // A warning box; focus, when given, gets the keyboard focus afterwards.
  static void Refuse(QString const& caption, QString const& text, QWidget* focus);

  XString mCalendarName;
  xcptref<SmartObject> mEvent;
  // The existing event's identifier; empty for a new one.
  XString mEventID;
  bool mIsNew;
  XString mProjectID;
  EventDetailsPanel* mDetailsPanel = nullptr;
  DiscussionsPanel* mDiscussionsPanel = nullptr;
  ParticipantsPanel* mParticipantsPanel = nullptr;
};
