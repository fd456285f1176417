#include "assistants/collaboration/wizards/AssistantRecords.h"

#include "assistants/collaboration/wizards/MeetingWizardBase.h"
#include "assistants/collaboration/wizards/TelephoneCallWizardBase.h"

#include <QLineEdit>
#include <QRadioButton>

HtmlRecord meetingRecord(MeetingWizardBase const& form)
{
  HtmlRecord record;
  record.addText(QStringLiteral("Date and Time:  "),
                 HtmlRecord::Moment(*form.mDueDateProjectDesc, *form.mDueDateTimeProjectDesc), HtmlRecord::kLineBreaks)
    .addText(QStringLiteral("Location:  "), form.mtextEditLocation->text(), HtmlRecord::kLineBreaks)
    .addRichText(QStringLiteral("Attendees:"), *form.mtextEditAttendees)
    .addRichText(QStringLiteral("Topic:"), *form.mtextEditTopic)
    .addRichText(QStringLiteral("Goals:"), *form.mtextEditGoals);
  return record;
}

HtmlRecord telephoneCallNotes(TelephoneCallWizardBase const& form)
{
  char const* const breaks = HtmlRecord::kLineBreaks;
  bool const followUp = form.mRadioButtonYes->isChecked();
  HtmlRecord notes;
  notes
    .addText(QStringLiteral("Date and Time:  "),
             HtmlRecord::Moment(*form.mDueDateProjectDesc, *form.mDueDateTimeProjectDesc), breaks)
    .addText(QStringLiteral("To whom did you speak?  "), form.mtextEditWhom->text(), breaks)
    .addText(QStringLiteral("Title:  "), form.mEditTitle->text(), breaks)
    .addRichText(QStringLiteral("Company Information:  "), *form.mtextEditCompany, HtmlRecord::kLineBreak)
    .addText(QStringLiteral("Telephone Number:  "), form.mEditPhone->text(), breaks)
    .addText(QStringLiteral("Email Address:  "), form.mEditAddress->text(), breaks)
    .addRichText(QStringLiteral("Attendees:"), *form.mtextEditAttendees)
    .addRichText(QStringLiteral("Topic:"), *form.mtextEditTopic)
    .addRichText(QStringLiteral("Goals:"), *form.mtextEditGoals)
    .addText(QStringLiteral("Follow up call required?"),
             followUp ? QStringLiteral("  Yes  ") : QStringLiteral("  No  "), breaks);
  if (followUp)
    notes.addText(QStringLiteral("Date and Time:  "),
                  HtmlRecord::Moment(*form.mDueDateFollowUp, *form.mDueDateTimeFollowUp), breaks);
  return notes;
}
