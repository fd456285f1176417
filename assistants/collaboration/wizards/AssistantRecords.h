#pragma once
// The records that the Meeting and Telephone Call assistants write as their project's description,
// read from their forms' fields at Finish.
#include "assistants/collaboration/wizards/HtmlRecord.h"

class MeetingWizardBase;
class TelephoneCallWizardBase;

// Date and time, location, attendees, topic and goals.
HtmlRecord meetingRecord(MeetingWizardBase const& form);

// The call in eleven pieces: date and time, whom, title, company (one break only), telephone number,
// e-mail address, attendees, topic, goals, whether a follow-up call is required and, only when it is,
// the follow-up's date and time.
HtmlRecord telephoneCallNotes(TelephoneCallWizardBase const& form);
